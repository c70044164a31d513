// The graph window's caption: the isoelectric point, and for a residue its name and pKa.
#pragma once

#include <string>

#include "engine/workspace.h"

namespace solvane {

// An unset pHi (no sign change ever found) shows as "--.--".
std::string graph_caption(const Workspace& ws, const std::string& decimal_separator);

}  // namespace solvane
