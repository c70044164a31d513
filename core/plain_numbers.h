// Numbers as the program prints them: "." as the decimal point whatever the locale, so scripts
// read the same text everywhere.
#pragma once

#include <cstdint>
#include <string>

namespace solvane {

// The shortest text that reads back as the same double: the value to the last bit, "0" for -0.0.
// A pH of 0.001 to 14 that is not whole gets the very text Python's repr() gives it
// ("9.244999999999848"): both take the fewest digits, and neither an exponent there.
void append_exact(std::string& out, double x);

// x rounded to `decimals` places; a number whose text is then zero has no sign: -0.0001 to three
// decimals is "0.000", not "-0.000".
void append_fixed(std::string& out, double x, int decimals);

// x rounded to 1 + `decimals` significant digits, written d.ddde+XX.
void append_scientific(std::string& out, double x, int decimals);

void append_count(std::string& out, std::uint64_t n);

}  // namespace solvane
