// A stretch of a file's bytes: a record of a file that holds several is read as a file of its
// own.
#pragma once

#include <cstdint>

namespace solvane {

// Bytes [begin, begin + length) of a file; the whole file by default.
struct FilePart {
  std::uint64_t begin = 0;
  std::uint64_t length = UINT64_MAX;
  bool operator==(const FilePart&) const = default;
};

}  // namespace solvane
