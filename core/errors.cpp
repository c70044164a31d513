/*
 * Gives the text of a C error number, and shows one byte of input in a form safe to put in a
 * message.
 */
#include "core/errors.h"

#include <cstring>

namespace solvane {

std::string system_error_text(int error_number) {
  return std::strerror(error_number);
}

std::string printable(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 0x20 && byte != 0x7F) return std::string(1, c);
  if (byte == 0) return "\\0";
  if (byte == '\t') return "\\t";
  static constexpr char kHex[] = "0123456789ABCDEF";
  // Other controls and DEL become two hex digits, so 0x1B gives \x1B; bytes from 0x80 up pass
  // through unchanged.
  return std::string("\\x") + kHex[byte >> 4] + kHex[byte & 0xF];
}

}  // namespace solvane
