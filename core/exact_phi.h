// The isoelectric point on the continuous curve, between the grid's points.
#pragma once

#include <optional>

#include "core/charge_terms.h"
#include "core/curve.h"

namespace solvane {

// The pH from 0 to 14 where the Henderson-Hasselbalch sum of `terms` is zero, with h = 10^-pH
// taken continuously; found within 1e-9 pH. Nothing when the sum does not change sign
// over that range.
//
// One answer, to the last bit, for the same terms: the root is always polished from the same
// bracket, the two points of the grid between which the continuous charge changes sign. `hint`
// only saves work: a grid point i where the charge is thought to go from positive at i to
// negative at i + 1 (the sweep's crossing, as GridPhi finds it) is taken as that bracket when
// the signs there are certain; any other hint, or none, makes the bracket be searched for.
std::optional<double> exact_phi(const ChargeTerms& terms, Crossing hint = 0);

}  // namespace solvane
