// What the graph window's "Predicted pI" tells: the last run's predicted measured pI, the
// intervals that hold the measured pI of most chains like it, and what they mean.
#pragma once

#include <string>

#include "engine/workspace.h"

namespace solvane {

// UTF-8, lines joined by CR LF.
std::string prediction_message(const Workspace& ws);

}  // namespace solvane
