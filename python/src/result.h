// A titration as the module hands it out. Most callers read a pI or two and drop the result, so
// what every one of them needs (the terms, the grid pHi and the exact one) is computed at once,
// in a few points of the curve; the curve itself, every pHi on it, a free amino acid's species
// and the predicted pI wait until they are asked for. The numbers are run_titration()'s, to the
// last bit.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/titration.h"

namespace solvane::python {

class Titration {
 public:
  // Throws TitrationRefused, as run_titration() does.
  explicit Titration(TitrationRequest request);

  const TitrationRequest& request() const { return request_; }
  bool is_residue() const { return request_.residue != 0; }
  // The grid pHi: the last change of sign; nothing when the charge keeps one sign.
  std::optional<double> phi() const;
  const std::optional<double>& phi_exact() const { return phi_exact_; }
  double charge_at(double ph) const { return charge_at_ph(start_.terms, ph); }

  // Computed on first use; the curve, once built, stays where it is for the arrays that view it.
  const TitrationCurve& curve() const;
  const std::vector<double>& phis() const;
  const std::optional<Prediction>& prediction() const;
  std::span<const std::string_view> species_labels() const;

 private:
  TitrationRequest request_;
  TitrationTerms start_;
  Crossing crossing_ = 0;
  std::optional<double> phi_exact_;
  mutable std::unique_ptr<TitrationCurve> curve_;
  mutable std::optional<std::vector<double>> phis_;
  mutable std::optional<std::optional<Prediction>> prediction_;
};

}  // namespace solvane::python
