// What the user hands the desktop program as text: the clipboard's text for File > Paste
// sequence, and the texts typed for "Go to pH..." and "Select residues...". Any bytes at all give
// a sequence file of a fixed shape or a refusal, and a typed number is read as the plain reading
// here reads it or refused.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/encoding.h"
#include "engine/messages.h"
#include "engine/pasted_sequence.h"
#include "engine/residue_range.h"
#include "engine/typed_numbers.h"
#include "property.h"

namespace solvane::fuzz {
namespace {

bool is_upper(char c) {
  return c >= 'A' && c <= 'Z';
}

std::string upper_letters(std::string_view text) {
  std::string letters;
  for (char c : text) {
    if (is_upper(c)) letters.push_back(c);
    if (c >= 'a' && c <= 'z') letters.push_back(static_cast<char>(c - 'a' + 'A'));
  }
  return letters;
}

// ">" and the title in the code page, then lines of 60 letters (the last one shorter), every
// line ended by CR LF, the letters being the residues.
void check_file_text(const PastedRecord& record) {
  const std::string file = sequence_file_text(record);
  const std::string title = ">" + utf8_to_cp1252(record.title) + "\r\n";
  if (file.compare(0, title.size(), title) != 0) fail("the file begins with its title line", file);
  std::string letters;
  std::size_t at = title.size();
  while (at < file.size()) {
    const std::size_t end = file.find("\r\n", at);
    if (end == std::string::npos) fail("every line of the file ends with CR LF", file);
    const std::string_view line(file.data() + at, end - at);
    const bool last = end + 2 == file.size();
    if (line.empty() || line.size() > 60 || (!last && line.size() != 60)) {
      fail("the body's lines hold 60 letters, the last one 1 to 60", file);
    }
    letters.append(line);
    at = end + 2;
  }
  if (letters != record.residues) fail("the body's lines hold the residues", file);
}

// Letters, digits, ".", "-" and "_", beginning and ending with a letter or a digit, then ".SEQ".
void check_file_name(const PastedRecord& record) {
  const std::string name = sequence_file_name(record);
  const std::size_t stem = name.size() - 4;
  if (name.size() < 5 || name.compare(stem, 4, ".SEQ") != 0 || stem > 64) {
    fail("a file name is a stem of 1 to 64 characters and .SEQ", name);
  }
  for (std::size_t i = 0; i < stem; ++i) {
    const char c = name[i];
    const bool alnum = is_upper(c) || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!alnum && ((c != '.' && c != '-' && c != '_') || i == 0 || i + 1 == stem)) {
      fail("a file name holds only safe characters, and none at its ends but a letter or digit",
           name);
    }
  }
}

void check_pasted(std::string_view text) {
  const PastedSequence pasted = read_pasted_text(text);
  if (pasted.records.empty() == pasted.refusal.empty()) {
    fail("a text gives records or a refusal, never both or neither", printable(text));
  }
  if (!pasted.records.empty()) {
    std::string residues;
    for (const PastedRecord& record : pasted.records) {
      if (record.residues.empty()) fail("a record holds residues", printable(text));
      for (char c : record.residues) {
        if (!is_upper(c)) fail("residues are upper-case letters", record.residues);
      }
      residues += record.residues;
      check_file_text(record);
      check_file_name(record);
    }
    // Without a title line or a name (after a tab or a comma), every letter of the text is a
    // residue, in its order; with names, the residues are some of its letters.
    if (text.find('>') == std::string_view::npos) {
      const bool named = text.find_first_of("\t,") != std::string_view::npos;
      if (!named && residues != upper_letters(text)) {
        fail("bare codes keep every letter of the text and nothing else", printable(text));
      }
      std::string sorted = residues;
      std::string letters = upper_letters(text);
      std::sort(sorted.begin(), sorted.end());
      std::sort(letters.begin(), letters.end());
      if (!std::includes(letters.begin(), letters.end(), sorted.begin(), sorted.end())) {
        fail("a list's residues are letters of the text", printable(text));
      }
    }
    return;
  }
  const std::string_view what = texts::kPasteWhat;
  if (pasted.refusal.size() <= what.size() ||
      pasted.refusal.compare(pasted.refusal.size() - what.size(), what.size(), what) != 0) {
    fail("a refusal says what to copy", pasted.refusal);
  }
}

// A pH read is from 0 to 14 and is what strtod makes of the text with "," as ".".
void check_typed_ph(std::string_view text) {
  const std::optional<double> ph = read_typed_ph(text);
  if (!ph) return;
  if (!(*ph >= 0 && *ph <= 14)) fail("a pH read lies from 0 to 14", printable(text));
  std::string plain(text);
  for (char& c : plain) {
    if (c == ',') c = '.';
    if (!(c == '.' || (c >= '0' && c <= '9') || c == ' ' || c == '\t' || c == '\r' || c == '\n' ||
          c == '\v' || c == '\f')) {
      fail("a pH read holds digits, one decimal mark and blanks alone", printable(text));
    }
  }
  if (std::strtod(plain.c_str(), nullptr) != *ph) fail("a pH reads as strtod reads it", plain);
}

// Residue numbers from the text's first two bytes select residues of the text as UTF-16 code
// units widened from its bytes.
void check_residue_span(std::string_view text) {
  if (text.size() < 2) return;
  const auto first = static_cast<unsigned char>(text[0]);
  const auto last = static_cast<unsigned char>(text[1]);
  const std::u16string wide(text.begin() + 2, text.end());
  const auto is_residue = [](char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
  };
  const std::optional<TextSpan> span = residue_span(wide, first, last);
  const std::size_t count = residue_count(wide);
  if (span.has_value() != (first >= 1 && first <= last && last <= count)) {
    fail("a span is given exactly for numbers within the residues", printable(text));
  }
  if (!span) return;
  if (span->end > wide.size() || !is_residue(wide[span->begin]) ||
      !is_residue(wide[span->end - 1])) {
    fail("a span begins and ends at residues", printable(text));
  }
  std::size_t held = 0;
  for (std::size_t i = span->begin; i < span->end; ++i) held += is_residue(wide[i]);
  if (held != static_cast<std::size_t>(last - first + 1)) {
    fail("a span holds the residues asked for", printable(text));
  }
}

}  // namespace
}  // namespace solvane::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  solvane::fuzz::check_pasted(text);
  solvane::fuzz::check_typed_ph(text);
  solvane::fuzz::check_residue_span(text);
  return 0;
}
