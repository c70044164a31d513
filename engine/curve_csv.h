// The last run's curve as a table for a spreadsheet: its pH and net charge at the 1401 points,
// and for a free amino acid the share of each species.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/workspace.h"

namespace solvane {

// "# " lines of `notes`, a row naming the columns, then a row per point: the pH of the grid
// (0.00 to 14.00), the net charge and the species' shares, as the shortest texts that read back
// as the same doubles, "." as the decimal point whatever the locale. Lines end with LF.
std::string curve_csv(const Workspace& ws, const std::vector<std::string>& notes);

// What the table comes from: the sequence file and stretch, or the residue; the pKa set and the
// chain settings; the pHi; and a protein's predicted measured pI. UTF-8.
std::vector<std::string> curve_notes(const Workspace& ws);

// The pH of grid point n (1..1401) as tables and command lines write it: "7.00" for point 701.
std::string grid_label(int n);

// A species' column name: its label without the padding and the closing ":".
std::string species_column(std::string_view label);

// The text of a number as the tables write it: the shortest that reads back as the same double.
std::string shortest_text(double x);

}  // namespace solvane
