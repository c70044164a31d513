// The engine as the windows see it: the program-wide workspace and open-file table, and every
// shared procedure that works on them.
#pragma once

#include "engine/desktop.h"
#include "engine/encoding.h"
#include "engine/engine.h"
#include "engine/open_files.h"
#include "engine/pka_table.h"
#include "engine/region.h"
#include "engine/report.h"
#include "engine/residues.h"
#include "engine/sequence_file.h"
#include "engine/text_format.h"
#include "engine/texts.h"
#include "engine/titrate.h"
#include "engine/titrate_residue.h"
#include "engine/workspace.h"

namespace solvane {

// The one workspace and the one open-file table of the running program.
Workspace& program_workspace();
OpenFiles& program_files();

}  // namespace solvane
