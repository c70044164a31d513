/*
 * Builds a titration's terms, grid crossing and exact root once, in the constructor. The curve,
 * every pHi and the prediction are filled on first call into mutable members and kept there.
 * phis() builds the curve first if no earlier call has.
 */
#include "result.h"

#include "core/exact_phi.h"
#include "core/mode.h"
#include "core/residues.h"
#include "core/sweep_crossing.h"

namespace solvane::python {

Titration::Titration(TitrationRequest request)
    : request_(std::move(request)),
      start_(titration_terms(request_)),
      crossing_(sweep_crossing(start_.terms)),
      // From the same two points of the grid as a proteome's record takes it: the same root.
      phi_exact_(exact_phi(start_.terms, crossing_)) {}

std::optional<double> Titration::phi() const {
  // A crossing of 0 means the grid charge never changed sign, so there is no grid pHi to give.
  if (crossing_ == 0) return std::nullopt;
  return crossing_ph(crossing_);
}

const TitrationCurve& Titration::curve() const {
  if (!curve_) {
    curve_ = std::make_unique<TitrationCurve>(titration_curve(start_.terms, start_.species));
  }
  return *curve_;
}

const std::vector<double>& Titration::phis() const {
  if (!phis_) phis_ = isoelectric_points(curve());
  return *phis_;
}

const std::optional<Prediction>& Titration::prediction() const {
  if (!prediction_) prediction_ = predict_pi(request_.content);
  return *prediction_;
}

std::span<const std::string_view> Titration::species_labels() const {
  if (!is_residue()) return {};
  const ResidueRow& row = residue_row(request_.residue);
  return std::span(row.labels.data(), static_cast<std::size_t>(species_count(row.mode)));
}

}  // namespace solvane::python
