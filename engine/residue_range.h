// Residues of the editor's text by number, as the user counts them: the letters after the title
// line. Line ends, blanks, digits and signs are no residues. Positions are those of the text as
// the editor holds it, in UTF-16 code units, so that they select the very characters counted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace solvane {

// Characters [begin, end) of a text.
struct TextSpan {
  std::size_t begin = 0;
  std::size_t end = 0;
  bool operator==(const TextSpan&) const = default;
};

// The residues of the text: its letters A to Z in either case, after a first line that begins
// with ">".
std::size_t residue_count(std::u16string_view text);

// From residue `first`'s character to residue `last`'s, numbered from 1; nothing unless
// 1 <= first <= last <= residue_count(text).
std::optional<TextSpan> residue_span(std::u16string_view text, std::int64_t first,
                                     std::int64_t last);

// The span of the residues whose numbers the user typed (see read_residue_number); nothing for
// numbers that are not numbers or do not fit the text.
std::optional<TextSpan> typed_residue_span(std::u16string_view text, std::string_view first,
                                           std::string_view last);

// How many characters of the sequence (the text after a first line that begins with ">", line
// ends left out) come before position `at`; nothing when `at` lies in that first line. A
// character outside the Basic Multilingual Plane counts once, as the 8-bit text has it.
std::optional<std::int64_t> sequence_offset(std::u16string_view text, std::size_t at);

// What to give instead, naming how many residues the text holds.
std::string residue_range_refusal(std::size_t count);

}  // namespace solvane
