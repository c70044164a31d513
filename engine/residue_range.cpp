/*
 * Counts and locates residues in the editor's UTF-16 text. A leading ">" line is skipped, and only
 * ASCII letters are residues. residue_span numbers the letters from 1 in one pass, and
 * typed_residue_span parses the user's numbers before calling it. sequence_offset maps an editor
 * position to a position in the sequence with line ends removed.
 */
#include "engine/residue_range.h"

#include "engine/messages.h"
#include "engine/typed_numbers.h"

namespace solvane {
namespace {

bool is_residue(char16_t c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool is_line_end(char16_t c) {
  return c == u'\n' || c == u'\r' || c == u'\u2028' || c == u'\u2029';
}

// Where the sequence starts: after the title line, when the text has one.
std::size_t sequence_start(std::u16string_view text) {
  // ">" must be the very first character; a blank before it makes the whole text sequence.
  if (text.empty() || text.front() != u'>') return 0;
  std::size_t at = 0;
  while (at < text.size() && !is_line_end(text[at])) ++at;
  return at;
}

}  // namespace

std::size_t residue_count(std::u16string_view text) {
  std::size_t count = 0;
  for (std::size_t at = sequence_start(text); at < text.size(); ++at) count += is_residue(text[at]);
  return count;
}

std::optional<std::int64_t> sequence_offset(std::u16string_view text, std::size_t at) {
  const std::size_t start = sequence_start(text);
  // A position inside the title gives nothing; the title's own line end gives offset 0.
  if (at < start) return std::nullopt;
  std::int64_t offset = 0;
  for (std::size_t i = start; i < at && i < text.size(); ++i) {
    // Only the high half of a surrogate pair adds, so the pair counts once. E.g. "A", a pair, "C":
    // before index 4 the offset is 3.
    const bool low_surrogate = text[i] >= 0xDC00 && text[i] <= 0xDFFF;
    offset += !is_line_end(text[i]) && !low_surrogate;
  }
  return offset;
}

std::optional<TextSpan> residue_span(std::u16string_view text, std::int64_t first,
                                     std::int64_t last) {
  // A first below 1 or a last before first is refused without a scan.
  if (first < 1 || last < first) return std::nullopt;
  std::optional<std::size_t> begin;
  std::int64_t number = 0;
  for (std::size_t at = sequence_start(text); at < text.size(); ++at) {
    if (!is_residue(text[at])) continue;
    ++number;
    // When first equals last, begin is set on the same letter that returns, so *begin is always
    // set when read. E.g. "AC-D" with 2 to 3 gives {1, 4}.
    if (number == first) begin = at;
    if (number == last) return TextSpan{*begin, at + 1};
  }
  // Letters ran out before `last`, so `last` is beyond the count.
  return std::nullopt;
}

std::optional<TextSpan> typed_residue_span(std::u16string_view text, std::string_view first,
                                           std::string_view last) {
  const std::optional<std::int64_t> from = read_residue_number(first);
  const std::optional<std::int64_t> to = read_residue_number(last);
  if (!from || !to) return std::nullopt;
  return residue_span(text, *from, *to);
}

std::string residue_range_refusal(std::size_t count) {
  const std::string n = std::to_string(count);
  std::string text = std::string(texts::kResidueRangeLead) + n;
  text.append(texts::kResidueRangeMiddle).append(n);
  // The singular ending is used only for exactly one residue.
  return text.append(count == 1 ? texts::kResidueRangeEndOne : texts::kResidueRangeEnd);
}

}  // namespace solvane
