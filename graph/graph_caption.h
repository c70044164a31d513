// The graph window's caption: the isoelectric point, and for a residue its name and pKa.
#pragma once

#include <string>

#include "engine/workspace.h"

namespace solvane {

// An unset pHi (no sign change ever found) shows as "--.--". A curve drawn with another pKa set
// than the start-up one, or other chain settings, names the set.
std::string graph_caption(const Workspace& ws, const std::string& decimal_separator);

}  // namespace solvane
