// The 8-bit code page of texts and reports (Windows-1252) against the file system's UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace solvane {

// Re-encodes UTF-8 as Windows-1252. Characters the code page lacks become "?"; bytes that are
// not valid UTF-8 are kept as they are, since a Linux file name may hold any byte.
std::string utf8_to_cp1252(std::string_view utf8);

// Decodes Windows-1252 as UTF-8; the five bytes the code page leaves unassigned become the
// control characters of the same number, so every byte comes back from utf8_to_cp1252.
std::string cp1252_to_utf8(std::string_view cp1252);

// Upper-cases every letter of the code page that has an upper-case form in it: a-z, the accented
// letters, and s, z, oe and y with their marks. Everything else is kept.
std::string cp1252_upper(std::string_view cp1252);

// The same for one character: no string for a caller that looks at a few.
char cp1252_upper(char c);

// The UTF-8 byte-order mark that text editors on some systems put first: every reader of the
// programs passes over it at the start of a file.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
std::string_view without_byte_order_mark(std::string_view text);

}  // namespace solvane
