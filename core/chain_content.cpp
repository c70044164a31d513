/*
 * Gathers in one pass over a stretch of characters the letter counts, the two ends and the leading
 * counts a titration needs, and counts the residues as the letters of either case. The upper-cased
 * letters themselves are copied out only for short stretches or when asked.
 */
#include "core/chain_content.h"

#include "core/predicted_pi.h"

namespace solvane {
namespace {

// A residue's letter upper-cased, or 0 for a character that is no residue.
char residue_letter(char c) {
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  return c >= 'A' && c <= 'Z' ? c : 0;
}

}  // namespace

ChainContent chain_content(std::string_view text, bool keep_letters) {
  ChainContent content;
  content.composition = letter_counts(text);
  content.ends = termini_of(text);
  content.leading = leading_composition(text, leading_residues());
  // Length counts every character, residues only letters: "AB-c" has length 4 and 3 residues.
  content.length = static_cast<std::int64_t>(text.size());
  for (char c : text) content.residues += residue_letter(c) != 0;
  // A stretch of 63 residues keeps its letters; one of 64 keeps them only when keep_letters asks.
  if (keep_letters || content.residues < kKeptLetters) {
    // Reserving the counted residues lets the pushes below fill the string without growing it
    // again.
    content.letters.reserve(static_cast<std::size_t>(content.residues));
    for (char c : text) {
      if (const char letter = residue_letter(c)) content.letters.push_back(letter);
    }
  }
  return content;
}

}  // namespace solvane
