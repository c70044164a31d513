// The analysis run: region, composition, report, charge curve and isoelectric point.
#pragma once

#include "engine/engine.h"

namespace solvane {

// Analyses the editor selection (or the whole text) in protein mode, or the picked residue,
// writes the report and ends by showing it (protein) or closing the report viewer (residue).
void titrate(Engine& e);

}  // namespace solvane
