/*
 * Keeps the desktop installed at start, and pairs it with the program's workspace and files in
 * each Engine built.
 */
#include "editor/gui_engine.h"

#include <cassert>

#include "engine/TEXEDIT.h"

namespace solvane {
namespace {
Desktop* installed = nullptr;
}

void install_desktop(Desktop& desktop) {
  installed = &desktop;
}

Engine gui_engine() {
  assert(installed != nullptr && "the program installs its desktop before any window runs");
  return Engine{program_workspace(), program_files(), *installed};
}

}  // namespace solvane
