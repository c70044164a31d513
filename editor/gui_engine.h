// The engine as the windows reach it: the program's workspace and open files, and the desktop
// that carries the engine's requests back to the windows.
#pragma once

#include "engine/engine.h"

namespace solvane {

void install_desktop(Desktop& desktop);
Engine gui_engine();

}  // namespace solvane
