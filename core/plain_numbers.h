// Numbers as the program prints them: "." as the decimal point whatever the locale, so scripts
// read the same text everywhere.
#pragma once

#include <cstdint>
#include <string>

namespace solvane {

// The shortest text that reads back as the same double: the value to the last bit.
void append_exact(std::string& out, double x);

// x rounded to `decimals` places.
void append_fixed(std::string& out, double x, int decimals);

// x rounded to 1 + `decimals` significant digits, written d.ddde+XX.
void append_scientific(std::string& out, double x, int decimals);

// The decimals of a pH found as a root: it is known to the millionth, no further.
inline constexpr int kRootDecimals = 6;

// A pH to six decimals, by whole millionths: a root known to far better than that needs no
// exact decimal rounding of the double, and this is several times faster.
void append_ph(std::string& out, double ph);

void append_count(std::string& out, std::uint64_t n);

}  // namespace solvane
