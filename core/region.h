// Which stretch of a text a run analyses, and its residue counts.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace solvane {

struct Region {
  int64_t start = 1;  // 1-based position in the analysed text
  std::string text;
};

// Residue counts by letter index. Entries 0 and 24 to 26 are never counted; the record has
// room for them because the workspace's composition always had 27 entries.
inline constexpr int kCompositionSlots = 27;
using Composition = std::array<int64_t, kCompositionSlots>;

// Keeps the characters of a selection whose 8-bit code lies in 65..154: letters and a few signs
// pass; line ends, blanks, digits and everything below "A" are dropped.
std::string filter_selection(std::string_view selection);

// 1-based position in `sequence` of the stretch the user selected, 0 when the selection is no
// stretch of it. `selection` is the selected text, `offset` how many characters of the sequence
// come before it (nothing when it begins in the title line), `region` its filtered letters. The
// stretch begins at the selection's first kept character and must hold exactly `region`: a
// selection across a blank or a digit of the sequence is not one. An empty region lies at
// position 1 of a non-empty sequence; nothing lies in an empty one.
int64_t locate_selection(std::string_view sequence, std::string_view selection,
                         std::optional<int64_t> offset, std::string_view region);

// The characters of `text` at the region's positions; positions past its end hold nothing.
std::string_view region_letters(std::string_view text, const Region& region);

// The letters of `text` at the region's positions, counted by letter index; positions past the
// end of the text count nothing.
Composition composition_of(std::string_view text, const Region& region);

// The letters of a stretch counted by letter index (upper case; other characters count nothing).
Composition letter_counts(std::string_view letters);

}  // namespace solvane
