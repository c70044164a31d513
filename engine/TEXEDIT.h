// The desktop program's shared state: its one workspace and its one table of open files, which
// every procedure of the engine and every window works on.
#pragma once

#include "engine/open_files.h"
#include "engine/workspace.h"

namespace solvane {

// The one workspace and the one open-file table of the running program.
Workspace& program_workspace();
OpenFiles& program_files();

}  // namespace solvane
