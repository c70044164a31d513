/*
 * Function-local statics make each object on first call and share it thereafter.
 */
#include "engine/TEXEDIT.h"

namespace solvane {

Workspace& program_workspace() {
  static Workspace instance;
  return instance;
}

OpenFiles& program_files() {
  static OpenFiles instance;
  return instance;
}

}  // namespace solvane
