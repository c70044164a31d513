// A titration curve as a table for a spreadsheet: its pH and net charge at the 1401 points, and
// for a free amino acid the share of each species.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/curve.h"

namespace solvane {

// A row naming the columns, then a row for each of the first `npoints` points: the pH of the
// grid (0.00 to 14.00), the net charge and the shares of the species `species_labels` names
// (columns named as species_column_name names them, which every program reads as names), as
// the shortest texts that read back as the same doubles, "." as the decimal point whatever the
// locale. Lines end with LF.
std::string curve_table(int npoints, const CurveValues& charge, const SpeciesFractions& fractions,
                        std::span<const std::string_view> species_labels);

// A species' label without the padding and the closing ":" ("+ Asp -"), as people read it.
std::string species_column(std::string_view label);

// The pH of grid point n (1..1401) as tables and command lines write it: "7.00" for point 701.
std::string grid_label(int n);

}  // namespace solvane
