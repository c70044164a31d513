// A prediction of the pI a protein or a peptide shows in a gel or a column, with an interval that
// says how far to trust it, made and judged on proteins and peptides of measured pI
// (bench/accuracy holds the data, the fits, their cross-validation and the measurement on records
// held out of every fit). It is a number shown next to the curve's pHi; the curve itself stays
// the titration of the pKa set in use.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/chain_content.h"
#include "core/pka_set.h"
#include "core/region.h"

namespace solvane {

// Which side predicts: peptides or proteins. Each side gives its fitted model's pI (the peptide
// model reads the sequence around each charged group, the protein model the composition) where
// that model beat its reference set on the held-out records, and otherwise the set's exact pI
// (kPeptideReferenceSet, kProteinReferenceSet): bench/accuracy/model_choice.txt says which.
enum class PiModel { Peptide, Protein };

// The residue count from which the protein side predicts; shorter chains take the peptide side.
// Chosen on the parts of both training files that the held-out measurement did not read.
std::int64_t protein_from_residues();
PiModel model_for(std::int64_t residues);

// What gives a side's prediction, in words: "peptide model", "protein model", or the reference
// set's exact pI ("exact pI of ipc2_protein") for a side whose model does not ship.
std::string prediction_source(PiModel side);

// The peptides the peptide model was fitted on had at least this many residues: for shorter
// chains its answer is an extrapolation, and the programs say so.
inline constexpr std::int64_t kShortestFittedPeptide = 5;

struct Prediction {
  double pi = 0;
  double buffering = 0;  // -dq/dpH of the model's charge at its pI: a flat curve, a loose pI
  PiModel model = PiModel::Protein;
};

// The predicted measured pI of a chain, by the side for its length or the `forced` one.
// Nothing when the charge keeps one sign from pH 0 to 14, or when the peptide model is asked for
// a chain whose letters were not kept.
std::optional<Prediction> predict_pi(const ChainContent& content,
                                     std::optional<PiModel> forced = std::nullopt);

// Bounds that hold the measured pI for a share of the chains like those of the training data.
struct PiInterval {
  double low = 0;
  double high = 0;
};

// The shares an interval is calibrated for: above 0, up to 0.99.
inline constexpr double kMostIntervalShare = 0.99;
bool is_interval_share(double share);

// The interval for `share` around a prediction, calibrated by split-conformal prediction on the
// errors of what its side gives (a model's out-of-fold ones), wider where the charge curve is
// flatter, within pH 0 to 14. Nothing for a share outside (0, kMostIntervalShare].
std::optional<PiInterval> predicted_interval(const Prediction& prediction, double share);

// Why an interval may span the whole pH range, in one line: "0.000 to 14.000 means ...".
inline constexpr std::string_view kWholeRangeInterval =
    "the chain's charge hardly changes with the pH near its predicted pI: the measured pI could "
    "lie anywhere from 0 to 14";
// Said where chain settings are in use: the prediction reads the chain as written.
inline constexpr std::string_view kPredictionAsWritten =
    "the predicted pI is for the chain as written: the chain settings change the curve and its "
    "pHi, not the prediction";

// Whether an interval spans the whole pH range.
bool spans_whole_range(const PiInterval& interval);

// The protein model weighs a chain's first residues apart: how many, and their counts.
int leading_residues();
Composition leading_composition(std::string_view text, int residues);

// The protein model's pI of a chain of composition `whole` whose first residues have the
// composition `leading`.
std::optional<double> predicted_pi(const Composition& whole, const Composition& leading);

}  // namespace solvane
