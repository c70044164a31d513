#include "core/region.h"

#include <algorithm>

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

// Whether the selection filter keeps a character: 8-bit codes 65 to 154.
bool is_kept(char c) {
  const int k = static_cast<unsigned char>(c);
  return k - 64 > 0 && k - 64 < 91;
}

}  // namespace

std::string filter_selection(std::string_view selection) {
  std::string kept;
  kept.reserve(selection.size());
  for (char c : selection) {
    if (is_kept(c)) kept.push_back(c);
  }
  return kept;
}

int64_t locate_selection(std::string_view sequence, std::string_view selection,
                         std::optional<int64_t> offset, std::string_view region) {
  if (sequence.empty()) return 0;
  if (region.empty()) return 1;
  if (!offset || *offset < 0) return 0;
  // The characters the filter dropped before the first one it kept stand in the sequence too,
  // but for line ends, which it does not hold.
  int64_t start = *offset + 1;
  for (char c : selection) {
    if (is_kept(c)) break;
    if (c != '\r' && c != '\n') ++start;
  }
  const auto first = static_cast<std::size_t>(start - 1);
  if (first > sequence.size() || sequence.substr(first, region.size()) != region) return 0;
  return start;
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
