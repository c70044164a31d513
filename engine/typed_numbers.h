// Numbers as the user types them into the program's questions: what reads as one, and what is
// refused rather than guessed.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace solvane {

// A pH from 0 to 14: digits with at most one "." or "," as the decimal point, and blanks around
// them ("7", "7.4", " 7,40 ", ".5"). Nothing for any other text: signs, exponents, "nan" and
// numbers outside 0 to 14 included.
std::optional<double> read_typed_ph(std::string_view typed);

// A residue number: digits, and blanks around them. Nothing for any other text, or for a number
// of more than 18 digits, which no sequence holds.
std::optional<std::int64_t> read_residue_number(std::string_view typed);

}  // namespace solvane
