// Which stretch of the sequence a run analyses, and its residue counts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/workspace.h"

namespace solvane {

struct Region {
  int32_t start = 1;  // 1-based position in the analysed text
  std::string text;
};

// Keeps the characters of a selection whose 8-bit code lies in 65..154: letters and a few signs
// pass; line ends, blanks, digits and everything below "A" are dropped.
std::string filter_selection(std::string_view selection);

// 1-based position of the first occurrence of `region` in `sequence`, 0 when there is none.
// An empty region occurs at position 1 of a non-empty sequence. Linear in time whatever the text.
int32_t find_region(std::string_view sequence, std::string_view region);

// Counts the letters of `ws.analysed_text` at the region's positions into `ws.composition`.
void count_composition(Workspace& ws, const Region& region);

}  // namespace solvane
