// File > Save: the sequence as the user edited it in the editor, written back to the file it was
// loaded from.
#pragma once

#include <string>
#include <string_view>

#include "engine/engine.h"

namespace solvane {

// Writes the editor's text (8-bit, line ends included) over the loaded file, whole or not at
// all, with the file's own line ends; a title line the user left as shown keeps its case. A
// record picked from a file that holds several replaces that record alone. Afterwards the
// sequence is the saved one. False, after telling the user why, when nothing is loaded, the
// record is no longer in the file, or the file cannot be written.
bool save_edited_sequence(Engine& e, std::string_view editor_text);

}  // namespace solvane
