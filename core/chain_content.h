// What a titration and a prediction need of a chain's letters, gathered in one pass: a reader that
// streams a proteome fills it without keeping the letters of long chains.
#pragma once

#include <cstdint>
#include <string>

#include "core/chain.h"
#include "core/region.h"

namespace solvane {

struct ChainContent {
  Composition composition{};  // residue counts by letter index
  Termini ends;               // the residues at its two ends
  Composition leading{};      // the counts among its first residues, for the protein model
  std::int64_t length = 0;    // characters, as a report's range counts them
  std::int64_t residues = 0;  // letters of either case: the residues
  // The residues, upper-cased, for models that read the sequence itself; kept for chains shorter
  // than kKeptLetters residues, or all of them when a caller asks.
  std::string letters;
};

// Chains up to this many residues keep their letters: every chain the peptide model predicts.
inline constexpr std::int64_t kKeptLetters = 64;

// The content of a stretch of characters, counted as the desktop program counts a region; the
// letters are kept when the stretch is short or when `keep_letters` asks.
ChainContent chain_content(std::string_view text, bool keep_letters = false);

}  // namespace solvane
