// The titration curve as CSV: one row per grid point, pH 0.00 to 14.00.
#pragma once

#include <string>

#include "engine/grid_phi.h"
#include "engine/residues.h"

namespace solvane::cli {

// pH and net charge of a protein record, the charge being the sweep's own at each point.
void write_protein_curve(const std::string& path, const GridPhi& grid, const ChargeTerms& terms);

// pH, net charge and the species fractions of a free amino acid's curve.
void write_residue_curve(const std::string& path, const TitrationCurve& curve,
                         const ResidueRow& residue);

}  // namespace solvane::cli
