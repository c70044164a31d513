// The analysis run: region, composition, report, charge curve and isoelectric point.
#pragma once

#include "engine/engine.h"

namespace solvane {

// How a run ended: refused by a warning (nothing changed), or stored with its report written or
// not (a report that cannot be written is told of, and the run stands).
enum class Run { Refused, Reported, Unreported };

// The run of the editor selection (or the whole text) in protein mode, or of the picked residue:
// the core's titration stored into the workspace, and its report written.
Run titrate_run(Engine& e);

// Ends a run as the user sees it: the report viewer shown anew on a protein's report, or closed
// (a residue's run, or a report that could not be written). A refused run changes no window.
void show_run_report(Engine& e, Run run);

// titrate_run(), then show_run_report(). False when a warning refused the run.
bool titrate(Engine& e);

// "Titration curve": the protein run, then its graph shown anew once there is a text to titrate.
void titrate_protein(Engine& e);

}  // namespace solvane
