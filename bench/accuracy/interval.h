// A calibrated interval around a predicted pI, and the choice between the peptide and the
// protein side, each of which gives its fitted model's pI or, where the model did not beat it
// on the held-out records, the exact pI of its reference set. Pure and stateless; standard C++
// only.
//
// The interval is split-conformal: the cross-validation's out-of-fold errors, each divided by a
// scale s that grows as the model's charge curve flattens at its pI, give a table of quantiles
// of |measured - predicted| / s. For a share P the interval is the predicted pI ± q(P) s.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>

#include "peptide_model.h"
#include "pi_model.h"
#include "pka_sets.h"

namespace solvane::accuracy {

// Shares whose quantile the calibration holds: 0.01, 0.02, ..., 0.99.
inline constexpr int kCalibratedShares = 99;
inline constexpr double kShareStep = 0.01;
inline constexpr double kHighestCalibratedShare = kCalibratedShares * kShareStep;

// s = max(scale_constant + scale_per_inverse_root_buffering / sqrt(buffering), scale_floor),
// buffering being the model's -dq/dpH at its pI in charges per pH unit.
struct IntervalCalibration {
  double scale_constant = 0;
  double scale_per_inverse_root_buffering = 0;
  double scale_floor = 0;
  std::array<double, kCalibratedShares> score_quantile{};  // at share (k + 1) * kShareStep
};

inline double interval_scale(const IntervalCalibration& calibration, double buffering) {
  const double s = calibration.scale_constant +
                   calibration.scale_per_inverse_root_buffering / std::sqrt(buffering);
  return std::max(s, calibration.scale_floor);
}

// The quantile of the scores for a share P, linear between the calibrated shares and from 0 at
// P = 0 to the first one; nothing above the highest calibrated share or outside (0, 1).
inline std::optional<double> score_quantile(const IntervalCalibration& calibration, double share) {
  if (!(share > 0) || share > kHighestCalibratedShare + 1e-12) return std::nullopt;
  const double position = share / kShareStep;  // k at the k-th calibrated share
  const int below = std::min(static_cast<int>(position), kCalibratedShares);
  const auto at = [&](int k) { return k == 0 ? 0.0 : calibration.score_quantile[k - 1]; };
  if (below == kCalibratedShares) return at(below);
  return at(below) + (at(below + 1) - at(below)) * (position - below);
}

struct Interval {
  double low = 0;
  double high = 0;
};

// The interval for share P around a prediction, within pH 0 to 14; nothing where P is not
// calibrated.
inline std::optional<Interval> predicted_interval(const IntervalCalibration& calibration,
                                                  const Prediction& prediction, double share) {
  const auto quantile = score_quantile(calibration, share);
  if (!quantile) return std::nullopt;
  const double half_width = *quantile * interval_scale(calibration, prediction.buffering);
  return Interval{std::max(prediction.pi - half_width, kLowestPh),
                  std::min(prediction.pi + half_width, kHighestPh)};
}

// The set each model has to beat on the held-out records to ship, fixed before any fit: the
// published set fitted to the same kind of chains. A side whose model does not beat it gives
// that set's exact pI instead.
inline constexpr std::string_view kPeptideReferenceSet = "ipc2_peptide";
inline constexpr std::string_view kProteinReferenceSet = "ipc2_protein";

// Both sides, what each gives, and the residue count from which the protein side takes over.
// Each interval is calibrated on the errors of what its side gives.
struct PredictedPiModels {
  PeptideModel peptide;
  PredictionModel protein;
  bool peptide_model_ships = true;
  bool protein_model_ships = true;
  IntervalCalibration peptide_interval;
  IntervalCalibration protein_interval;
  int protein_from_residues = 0;
};

inline int residue_count(std::string_view record) {
  return static_cast<int>(
      std::count_if(record.begin(), record.end(), [](char c) { return letter_index(c) >= 0; }));
}

inline bool is_peptide(const PredictedPiModels& models, std::string_view record) {
  return residue_count(record) < models.protein_from_residues;
}

inline std::optional<Prediction> predict(const PredictedPiModels& models, std::string_view record) {
  if (is_peptide(models, record)) {
    if (models.peptide_model_ships) return predict_peptide(models.peptide, record);
    return predict_exact(published_set(kPeptideReferenceSet), residue_letters(record));
  }
  if (models.protein_model_ships) return predict_protein(models.protein, record);
  return predict_exact(published_set(kProteinReferenceSet), residue_letters(record));
}

inline std::optional<Interval> predicted_interval(const PredictedPiModels& models,
                                                  std::string_view record,
                                                  const Prediction& prediction, double share) {
  return predicted_interval(
      is_peptide(models, record) ? models.peptide_interval : models.protein_interval, prediction,
      share);
}

}  // namespace solvane::accuracy
