// The run of a single free amino acid, as the residue picker and the pKa dialog start it.
#pragma once

#include <cstdint>

#include "engine/engine.h"

namespace solvane {

// Species band place and charge axis of a residue class, then the Ka of the termini. False, and
// nothing changed, when a power of ten leaves the double range (an absurd pKa).
bool set_class_constants(Workspace& ws);

// Titrates residue `number` (1 to 20) as a free amino acid and shows its graph; any other
// number repeats the current run when there is one. A pKa out of range gets a warning instead,
// and nothing in the workspace changes. False when nothing was titrated.
bool titrate_residue(Engine& e, int16_t number);

// The pKa dialog's "Valid": the current run again with the values in the workspace, once; its
// graph shown anew, then its report viewer above it (a protein), or closed (a residue). Nothing
// before the first run.
void titrate_again(Engine& e);

}  // namespace solvane
