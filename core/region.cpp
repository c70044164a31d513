#include "core/region.h"

#include <algorithm>
#include <vector>

#include "core/letters.h"

namespace solvane {
namespace {

// Letter index of every byte, so counting costs one look-up per character.
constexpr std::array<uint8_t, 256> make_letter_table() {
  std::array<uint8_t, 256> table{};
  for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
    table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<uint8_t>(i + 1);
  }
  return table;
}
constexpr auto kLetterTable = make_letter_table();

}  // namespace

std::string filter_selection(std::string_view selection) {
  std::string kept;
  kept.reserve(selection.size());
  for (char c : selection) {
    const int k = static_cast<unsigned char>(c);
    if (k - 64 > 0 && k - 64 < 91) kept.push_back(c);
  }
  return kept;
}

int64_t find_region(std::string_view sequence, std::string_view region) {
  if (sequence.empty()) return 0;
  if (region.empty()) return 1;
  // Knuth-Morris-Pratt: never steps back in the sequence, so a selection of near-repeats costs
  // no more than any other. border[i] is the length of the longest proper prefix of
  // region[0..i] that is also its suffix.
  std::vector<std::size_t> border(region.size(), 0);
  for (std::size_t i = 1, k = 0; i < region.size(); ++i) {
    while (k > 0 && region[i] != region[k]) k = border[k - 1];
    if (region[i] == region[k]) ++k;
    border[i] = k;
  }
  for (std::size_t i = 0, k = 0; i < sequence.size(); ++i) {
    while (k > 0 && sequence[i] != region[k]) k = border[k - 1];
    if (sequence[i] == region[k]) ++k;
    if (k == region.size()) return static_cast<int64_t>(i + 2 - k);
  }
  return 0;
}

std::string_view region_letters(std::string_view text, const Region& region) {
  const std::size_t first = static_cast<std::size_t>(region.start) - 1;
  if (first >= text.size()) return {};
  return text.substr(first, region.text.size());
}

Composition composition_of(std::string_view text, const Region& region) {
  return letter_counts(region_letters(text, region));
}

Composition letter_counts(std::string_view letters) {
  Composition counts{};
  for (char c : letters) {
    const int index = kLetterTable[static_cast<unsigned char>(c)];
    if (index != 0) ++counts[index];
  }
  return counts;
}

}  // namespace solvane
