// Taking a sequence file into the program: the title check, the editor text and the body.
#pragma once

#include <optional>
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

// The sequence of the editor's text as the user may have edited it: the lines after a first line
// that begins with ">" (all of them when none does), upper-cased and joined with nothing between
// them, as read_sequence_body() reads them from the file. Lines end at CR LF, CR or LF.
std::string editor_sequence(std::string_view cp1252);

struct SequenceToCompare {
  std::string name;  // the file's path, or the title of the record picked from several (UTF-8)
  std::string body;  // the lines after the title, upper-cased and joined
};

// A sequence file read beside the one loaded, to compare with it: the record the user picks when
// it holds several. The workspace and the editor are left alone. Nothing, after a message where
// one is due, when the file cannot be read, does not begin with ">", or the user cancels.
std::optional<SequenceToCompare> sequence_to_compare(Engine& e, const std::string& path);

}  // namespace solvane
