#include "engine/pasted_sequence.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "core/encoding.h"
#include "core/line_records.h"
#include "engine/messages.h"

namespace solvane {
namespace {

constexpr std::size_t kLetterLine = 60;
constexpr std::size_t kLongestFileStem = 64;
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kFileExtension = ".SEQ";

// The code point that starts at `at`, which moves past it; nothing where the bytes are not
// UTF-8 (overlong forms, surrogates and values past U+10FFFF included).
std::optional<char32_t> next_code_point(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) {
    ++at;
    return lead;
  }
  const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || at + length > text.size()) return std::nullopt;
  char32_t code = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return std::nullopt;
    code = (code << 6) | (byte(at + i) & 0x3F);
  }
  constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    return std::nullopt;
  }
  at += length;
  return code;
}

bool is_line_end(char32_t c) {
  return c == '\n' || c == '\r' || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// Blanks, the invisible ones of copied web pages and documents among them.
bool is_blank(char32_t c) {
  return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200B) || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

// Control characters, the replacement character and non-characters are what binary data
// decoded as text is made of; no copied sequence holds them.
bool is_binary(char32_t c) {
  if (is_line_end(c) || is_blank(c)) return false;
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xFFFD || c == 0xFFFE || c == 0xFFFF;
}

bool is_text(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::optional<char32_t> c = next_code_point(text, at);
    if (!c || is_binary(*c)) return false;
  }
  return true;
}

bool is_letter(char32_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool is_passed_over(char32_t c) {
  return is_blank(c) || (c >= '0' && c <= '9') || c == '*' || c == '-';
}

// Calls `visit(line, number)` for each line of a text known to be UTF-8, numbered from 1; CR LF
// ends one line. Stops when `visit` returns false.
template <class Visit>
void for_each_line(std::string_view text, Visit visit) {
  std::size_t start = 0;
  std::size_t number = 1;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = at;
    const char32_t c = *next_code_point(text, at);
    if (!is_line_end(c)) continue;
    if (c == '\r' && at < text.size() && text[at] == '\n') ++at;
    if (!visit(text.substr(start, end - start), number++)) return;
    start = at;
  }
  if (start < text.size()) visit(text.substr(start), number);
}

// The text after the leading blanks.
std::string_view after_blanks(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t next = at;
    if (!is_blank(*next_code_point(text, next))) break;
    at = next;
  }
  return text.substr(at);
}

std::string_view without_trailing_blanks(std::string_view text) {
  std::size_t end = 0;
  for (std::size_t at = 0; at < text.size();) {
    if (!is_blank(*next_code_point(text, at))) end = at;
  }
  return text.substr(0, end);
}

std::string refused(std::string_view why) {
  return std::string(why).append(texts::kPasteWhat);
}

// "Line 3 of the clipboard's text holds "," (U+002C), which is no one-letter code: ..."
std::string not_a_code(std::string_view character, char32_t code, std::size_t line) {
  char number[16];
  std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(code));
  std::string why = std::string(texts::kPasteLine) + std::to_string(line);
  why.append(texts::kPasteHolds).append("\"").append(character).append("\" (").append(number);
  return why.append(")").append(texts::kPasteNoCode);
}

// Appends the residues of a body line; why the line is no body, or nothing.
std::optional<std::string> read_body(std::string_view line, std::size_t number,
                                     std::string& residues) {
  for (std::size_t at = 0; at < line.size();) {
    const std::size_t start = at;
    const char32_t c = *next_code_point(line, at);
    if (is_letter(c)) {
      residues.push_back(static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c));
    } else if (!is_passed_over(c)) {
      return not_a_code(line.substr(start, at - start), c, number);
    }
  }
  return std::nullopt;
}

// A line of text before any title, with every blank but a tab, which may part a name from its
// sequence, made a plain one: the characters a list's line is read by.
std::string with_plain_blanks(std::string_view line) {
  std::string plain;
  plain.reserve(line.size());
  for (std::size_t at = 0; at < line.size();) {
    const std::size_t start = at;
    const char32_t c = *next_code_point(line, at);
    if (is_blank(c) && c != '\t') {
      plain.push_back(' ');
    } else {
      plain.append(line.substr(start, at - start));
    }
  }
  return plain;
}

// The residue letters of a list's sequence field, upper-cased.
std::string list_residues(std::string_view sequence) {
  std::string residues;
  for (char c : sequence) {
    if (is_letter(static_cast<unsigned char>(c))) {
      residues.push_back(c >= 'a' ? static_cast<char>(c - 'a' + 'A') : c);
    }
  }
  return residues;
}

// A line before any title: a sequence, or a name and its sequence, as solvane-titrate --lines
// reads a list's line. Its residues go to a record of its name, or join the bare sequence's.
std::optional<std::string> read_bare_line(std::string_view line, std::size_t number,
                                          std::vector<PastedRecord>& records) {
  const std::string plain = with_plain_blanks(line);
  const ListFields fields = list_fields(plain);
  if (const std::optional<ListFault> fault = list_sequence_fault(fields.sequence)) {
    return std::string(texts::kPasteLine)
        .append(std::to_string(number))
        .append(texts::kPasteOfText)
        .append(fault->why)
        .append(kListLineHolds)
        .append(".");
  }
  if (fields.name.empty()) {
    records.front().residues += list_residues(fields.sequence);
  } else {
    records.push_back({std::string(fields.name), list_residues(fields.sequence)});
  }
  return std::nullopt;
}

// A file name's stem without the dots, dashes and underscores that would begin or end it.
std::string trimmed_stem(const std::string& stem) {
  const std::size_t first = stem.find_first_not_of("._-");
  if (first == std::string::npos) return {};
  return stem.substr(first, stem.find_last_not_of("._-") - first + 1);
}

}  // namespace

PastedSequence read_pasted_text(std::string_view utf8) {
  PastedSequence pasted;
  if (!is_text(utf8)) {
    pasted.refusal = refused(texts::kPasteNotText);
    return pasted;
  }
  std::vector<PastedRecord> records{{std::string(texts::kPastedTitle), {}}};
  bool any_text = false;
  bool titled = false;  // a title line has come: what follows is FASTA
  std::optional<std::string> why;
  for_each_line(utf8, [&](std::string_view line, std::size_t number) {
    const std::string_view shown = after_blanks(line);
    any_text = any_text || !shown.empty();
    if (!shown.empty() && shown.front() == '>') {
      titled = true;
      records.push_back({std::string(without_trailing_blanks(shown.substr(1))), {}});
    } else if (titled) {
      why = read_body(line, number, records.back().residues);
    } else if (!shown.empty()) {
      why = read_bare_line(line, number, records);
    }
    return !why;
  });
  if (why) {
    pasted.refusal = refused(*why);
    return pasted;
  }
  for (PastedRecord& record : records) {
    if (!record.residues.empty()) pasted.records.push_back(std::move(record));
  }
  if (pasted.records.empty()) {
    pasted.refusal = refused(any_text ? texts::kPasteNoResidue : texts::kPasteNoText);
  }
  return pasted;
}

std::string sequence_file_text(const PastedRecord& record) {
  std::string text = ">" + utf8_to_cp1252(record.title);
  text.reserve(text.size() + record.residues.size() * (kLetterLine + 2) / kLetterLine + 4);
  text.append(kLineEnd);
  for (std::size_t at = 0; at < record.residues.size(); at += kLetterLine) {
    text.append(record.residues, at, kLetterLine).append(kLineEnd);
  }
  return text;
}

std::string sequence_file_name(const PastedRecord& record) {
  std::string_view title = record.title;
  title.remove_prefix(std::min(title.find_first_not_of(" \t"), title.size()));
  const std::string_view word = title.substr(0, title.find_first_of(" \t"));
  std::string stem;
  for (const char c : word) {
    const bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '.' || c == '-';
    // Runs of other characters, such as the bars of a database's title, become one "_".
    if (kept) {
      stem.push_back(c);
    } else if (stem.empty() || stem.back() != '_') {
      stem.push_back('_');
    }
  }
  // No hidden file, nothing an option could be taken for, and a name any file system takes.
  stem = trimmed_stem(stem);
  if (stem.size() > kLongestFileStem) stem = trimmed_stem(stem.substr(0, kLongestFileStem));
  if (stem.empty()) stem = texts::kPastedTitle;
  return stem.append(kFileExtension);
}

}  // namespace solvane
