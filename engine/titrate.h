// The analysis run: region, composition, report, charge curve and isoelectric point.
#pragma once

#include "engine/engine.h"

namespace solvane {

// Analyses the editor selection (or the whole text) in protein mode, or the picked residue,
// writes the report and ends by showing it (protein) or closing the report viewer (residue, or a
// report that could not be written). False when a warning refused the run: nothing changed.
bool titrate(Engine& e);

}  // namespace solvane
