// The 8-bit code page of texts and reports (Windows-1252) against the file system's UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace solvane {

// Re-encodes UTF-8 as Windows-1252. Characters the code page lacks become "?"; bytes that are
// not valid UTF-8 are kept as they are, since a Linux file name may hold any byte.
std::string utf8_to_cp1252(std::string_view utf8);

}  // namespace solvane
