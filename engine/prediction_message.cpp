/*
 * Composes the predicted-pI message from the workspace's last titration. It gives the predicted pI
 * and its model's source, an interval for each share in kShares the model yields, and the curve's
 * pHi. Notes on what the intervals mean and when to trust the prediction less follow, then a fixed
 * closing line. Numbers print with two decimals and a point; a missing value prints as "none".
 */
#include "engine/prediction_message.h"

#include <array>
#include <cctype>
#include <cmath>

#include "core/predicted_pi.h"
#include "core/text_format.h"

namespace solvane {
namespace {

// The interval shares the message gives.
constexpr std::array<double, 2> kShares = {0.8, 0.95};

std::string two_decimals(std::optional<double> x) {
  // The separator is fixed to "." whatever the user's regional setting.
  return x ? format_pattern(*x, "0.00", ".") : std::string("none");
}

std::string percent(double share) {
  // Rounds to whole percents: 0.8 gives "80 %" and 0.95 gives "95 %".
  return std::to_string(static_cast<int>(std::lround(share * 100))) + " %";
}

// A clause of the core as a line of the message: "The chain's charge ... 14.\r\n".
std::string sentence(std::string_view clause) {
  std::string line(clause);
  // Casting through unsigned char keeps toupper defined for bytes above 127. Only the first byte
  // is raised, so a clause that starts with a multi-byte UTF-8 character is left as it is.
  if (!line.empty()) line[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(line[0])));
  return line + ".\r\n";
}

}  // namespace

std::string prediction_message(const Workspace& ws) {
  // Having no titration and having a titration without a prediction read the same: "none", and
  // every note below is skipped.
  const std::optional<Prediction> prediction =
      ws.titration ? ws.titration->prediction : std::nullopt;
  std::string text = "Predicted measured pI: " +
                     two_decimals(prediction ? std::optional(prediction->pi) : std::nullopt);
  if (prediction) {
    text += " (" + prediction_source(prediction->model) + ")";
    for (double share : kShares) {
      // A share the model gives no interval for is left out rather than printed as "none".
      if (const auto interval = predicted_interval(*prediction, share)) {
        text += "\r\n" + percent(share) + " interval: " + two_decimals(interval->low) + " to " +
                two_decimals(interval->high);
      }
    }
  }
  text += "\r\nThe curve's pHi: " + two_decimals(ws.phi) + "\r\n\r\n";
  if (prediction) {
    text += "Of chains like those the models were fitted on, " + percent(kShares[0]) +
            " have their measured pI inside the first interval and " + percent(kShares[1]) +
            " inside the second.\r\n";
    // Only the widest interval, the last share, is tested for spanning the whole range.
    const auto widest = predicted_interval(*prediction, kShares.back());
    if (widest && spans_whole_range(*widest)) text += sentence(kWholeRangeInterval);
    // ws.titration is set here, since the prediction was taken from it.
    if (!ws.titration->request.chain.is_default()) text += sentence(kPredictionAsWritten);
    // A peptide model and a chain below kShortestFittedPeptide residues together add the warning;
    // a protein model never does.
    const bool short_chain = ws.titration->request.content.residues < kShortestFittedPeptide;
    if (prediction->model == PiModel::Peptide && short_chain) {
      text +=
          "This chain is shorter than the peptides the model was fitted on: trust the "
          "prediction less.\r\n";
    }
  }
  return text +
         "The prediction and its intervals were chosen and calibrated on 1,743 proteins and "
         "89,319 peptides of measured pI, and measured on a part of them held out of every "
         "choice; the curve is the titration of the pKa set in use.";
}

}  // namespace solvane
