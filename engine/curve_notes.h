// The last run's curve as a table for a spreadsheet, under notes of where it comes from.
#pragma once

#include <string>
#include <vector>

#include "engine/workspace.h"

namespace solvane {

// The last run's curve_table() under "# " lines of `notes`.
std::string curve_csv(const Workspace& ws, const std::vector<std::string>& notes);

// What the table comes from: the sequence file and stretch, or the residue; the pKa set and the
// chain settings; the pHi; and a protein's predicted measured pI. UTF-8.
std::vector<std::string> curve_notes(const Workspace& ws);

}  // namespace solvane
