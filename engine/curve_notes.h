// What an exported table of the last run's curve does not say in its columns, as notes beside it.
#pragma once

#include <string>
#include <vector>

#include "engine/workspace.h"

namespace solvane {

// What the table comes from: the sequence file and stretch, or the residue; the pKa set and the
// chain settings; the pHi; and a protein's predicted measured pI. UTF-8.
std::vector<std::string> curve_notes(const Workspace& ws);

}  // namespace solvane
