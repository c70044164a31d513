// The net charge curve from pH 0 to 14 and the isoelectric points where it changes sign.
#pragma once

#include <functional>

#include "engine/workspace.h"

namespace solvane {

// Clears the curve and fills ph, charge and (in residue modes) the species fractions at the
// 1401 points, from the composition and the pKa values of the workspace.
void charge_sweep(Workspace& ws);

// Every change of the charge from strictly positive to strictly negative sets `phi` to the
// midpoint of its two points and is handed to `found`, in increasing pH.
void scan_isoelectric(Workspace& ws, const std::function<void(double phi)>& found);

// x at curve point n (1..1401): 0 with 0.01 added n - 1 times, in double precision.
double grid_ph(int n);

}  // namespace solvane
