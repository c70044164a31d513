// Taking a sequence file into the program: the title check, the editor text and the body.
#pragma once

#include <string>

#include "engine/engine.h"

namespace solvane {

// Checks that the file's first line begins with ">", then shows the file in the editor and reads
// its body into `sequence`. A file that holds several records loads the one the user chooses,
// as if it were the whole file. A refused file, or a choice cancelled, changes nothing but
// `seq_path`, which the caller set.
void open_sequence(Engine& e, const std::string& path);

// The file (or that part of it), upper-cased, as the editor's text; the caption names the file.
void load_into_editor(Engine& e, const std::string& path, const FilePart& part = {});

// The lines after the title, upper-cased and joined with nothing between them, into `sequence`.
void read_sequence_body(Engine& e, const std::string& path, const FilePart& part = {});

}  // namespace solvane
