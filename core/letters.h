// The one-letter amino-acid codes by which residues are counted and side-chain pKa values are
// looked up.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace solvane {

// One-letter codes in letter-index order (1-based); J, O and U have no index.
inline constexpr std::string_view kAlphabet = "ABCDEFGHIKLMNPQRSTVWXYZ";

// Letter indices of the ionisable side chains.
inline constexpr int LETTER_C = 3;
inline constexpr int LETTER_D = 4;
inline constexpr int LETTER_E = 5;
inline constexpr int LETTER_H = 8;
inline constexpr int LETTER_K = 10;
inline constexpr int LETTER_R = 16;
inline constexpr int LETTER_Y = 22;

// Side-chain pKa values are kept by letter index: 0 and the 23 letters.
inline constexpr int kLetterSlots = 24;

// The letter index of every byte: a lookup rather than a search of the alphabet, since counts
// of residues ask for it once per letter.
inline constexpr std::array<unsigned char, 256> kLetterIndex = [] {
  std::array<unsigned char, 256> table{};
  for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
    table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<unsigned char>(i + 1);
  }
  return table;
}();

// 1-based letter index of an upper-case one-letter code, 0 for any other byte.
constexpr int letter_index(char code) {
  return kLetterIndex[static_cast<unsigned char>(code)];
}

}  // namespace solvane
