// The records of a sequence file that holds several, as a proteome or a database download does:
// where each one lies in the file, its title and how many residues its body holds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/file_part.h"

namespace solvane {

struct SequenceRecord {
  FilePart part;               // from its ">" to the next record's, or to the end of the file
  std::string title;           // the title line without ">", 8-bit, cut after kShownTitle bytes
  std::uint64_t residues = 0;  // letters of its body, in either case
};

// Titles are shown in a list: a longer one is cut.
inline constexpr std::size_t kShownTitle = 200;

// Every record of the file at `path`, one per line that begins with ">" (after a CR, a LF or at
// the start of the file); a file that does not begin with ">" gives its first record from byte 0.
// Nothing when the file cannot be read.
std::optional<std::vector<SequenceRecord>> sequence_records(const std::string& path);

// Whether the file at `path` holds a line beginning with ">" after its first line: one pass
// that stops at the first such line, so a single-record file of any size is read once, fast.
bool holds_several_records(const std::string& path);

}  // namespace solvane
