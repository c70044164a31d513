/*
 * Converts text between Windows-1252 and UTF-8, and upper-cases Windows-1252 through a 256-entry
 * table built at compile time. A single 32-entry table of the code points of bytes 0x80 to 0x9F
 * serves both directions: unicode_of reads it forward, and cp1252_of searches it backward. UTF-8
 * is decoded with full checks, and a byte that starts no valid sequence is copied through
 * unchanged, so any byte string survives.
 */
#include "core/encoding.h"

#include <array>
#include <cstdint>

namespace solvane {
namespace {

// Unicode code points of the bytes 0x80 to 0x9F; 0 marks the five unassigned bytes.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char32_t unicode_of(unsigned char byte) {
  // Bytes below 0x80 and from 0xA0 to 0xFF keep their value as code point, as in Latin-1; only the
  // 0x80 to 0x9F block differs.
  if (byte < 0x80 || byte >= 0xA0) return byte;
  const char32_t code = kHighControls[byte - 0x80];
  return code == 0 ? byte : code;
}

char cp1252_of(char32_t code) {
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<char>(code);
  // The control code point of an unassigned byte maps back to that byte, so a byte decoded by
  // cp1252_to_utf8 returns unchanged.
  if (code < 0xA0 && kHighControls[code - 0x80] == 0) return static_cast<char>(code);
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == code) return static_cast<char>(0x80 + i);
  }
  return '?';
}

void append_utf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

constexpr std::array<unsigned char, 256> make_upper_table() {
  std::array<unsigned char, 256> table{};
  for (int i = 0; i < 256; ++i) table[i] = static_cast<unsigned char>(i);
  for (int c = 'a'; c <= 'z'; ++c) table[c] = static_cast<unsigned char>(c - 32);
  for (int c = 0xE0; c <= 0xFE; ++c) {
    if (c != 0xF7) table[c] = static_cast<unsigned char>(c - 32);  // 0xF7 is the division sign
  }
  table[0x9A] = 0x8A;  // s caron
  table[0x9C] = 0x8C;  // oe
  table[0x9E] = 0x8E;  // z caron
  table[0xFF] = 0x9F;  // y diaeresis
  return table;
}
constexpr auto kUpper = make_upper_table();

// Length of the UTF-8 sequence starting at s[i] and its code point; 0 when it is not valid.
std::size_t decode(std::string_view s, std::size_t i, char32_t& code) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  // Leads 0xC2 to 0xDF give 2, 0xE0 to 0xEF give 3 and 0xF0 to 0xF4 give 4. Continuation bytes and
  // the overlong leads 0xC0 and 0xC1 give 0; leads from 0xF5 are rejected next.
  std::size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (lead >= 0xF5 || length == 0 || i + length > s.size()) return 0;
  // 0x7F >> length masks the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
  // four.
  code = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i + k) & 0x3F);
  }
  const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  // Rejects overlong forms (E0 80 80 decodes to 0, below 0x800), values past U+10FFFF, and
  // surrogates.
  if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::string utf8_to_cp1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    if (static_cast<unsigned char>(utf8[i]) < 0x80) {
      out.push_back(utf8[i++]);
      continue;
    }
    char32_t code = 0;
    const std::size_t length = decode(utf8, i, code);
    if (length == 0) {
      out.push_back(utf8[i++]);
    } else {
      out.push_back(cp1252_of(code));
      i += length;
    }
  }
  return out;
}

std::string cp1252_to_utf8(std::string_view cp1252) {
  std::string out;
  out.reserve(cp1252.size());
  for (char c : cp1252) append_utf8(out, unicode_of(static_cast<unsigned char>(c)));
  return out;
}

std::string cp1252_upper(std::string_view cp1252) {
  std::string out(cp1252);
  for (char& c : out) c = static_cast<char>(kUpper[static_cast<unsigned char>(c)]);
  return out;
}

char cp1252_upper(char c) {
  return static_cast<char>(kUpper[static_cast<unsigned char>(c)]);
}

std::string_view without_byte_order_mark(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  return text;
}

}  // namespace solvane
