// How a fuzz target reports a broken property: it says which property and what it saw, then
// aborts, so that libFuzzer keeps the input and a replayed test fails with the same words.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace solvane::fuzz {

[[noreturn]] inline void fail(std::string_view property, std::string_view seen = {}) {
  std::fprintf(stderr, "\nbroken property: %.*s\n", static_cast<int>(property.size()),
               property.data());
  if (!seen.empty()) {
    std::fprintf(stderr, "  seen: %.*s\n", static_cast<int>(seen.size()), seen.data());
  }
  std::fflush(stderr);
  std::abort();
}

inline void require(bool holds, std::string_view property) {
  if (!holds) fail(property);
}

// Bytes as a C string literal would write them, cut after `longest` bytes: messages must stay
// readable whatever the input holds.
inline std::string printable(std::string_view bytes, std::size_t longest = 200) {
  std::string out = "\"";
  for (std::size_t i = 0; i < bytes.size() && i < longest; ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(static_cast<char>(c));
    } else if (c >= 0x20 && c < 0x7F) {
      out.push_back(static_cast<char>(c));
    } else {
      static constexpr char kHex[] = "0123456789ABCDEF";
      out.append("\\x").append(1, kHex[c >> 4]).append(1, kHex[c & 15]);
    }
  }
  if (bytes.size() > longest) out.append("...");
  return out + "\"";
}

}  // namespace solvane::fuzz
