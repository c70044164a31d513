// The isoelectric point on the continuous curve, between the grid's points.
#pragma once

#include <optional>

#include "core/charge_terms.h"

namespace solvane {

// The pH from 0 to 14 where the Henderson-Hasselbalch sum of `terms` is zero, with h = 10^-pH
// taken continuously; found to well below 1e-6 pH. Nothing when the sum does not change sign
// over that range. `grid_crossing`, when known, is the grid point i where the sweep's charge
// goes from positive at i to negative at i + 1 (as GridPhi finds it): the root is then sought
// between those two points first, in a few steps.
std::optional<double> exact_phi(const ChargeTerms& terms, int grid_crossing = 0);

}  // namespace solvane
