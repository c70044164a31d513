// What every procedure of the engine works on: the workspace, the open-file table and the windows.
#pragma once

#include "engine/desktop.h"
#include "engine/open_files.h"
#include "engine/workspace.h"

namespace solvane {

struct Engine {
  Workspace& ws;
  OpenFiles& files;
  Desktop& desktop;
};

}  // namespace solvane
