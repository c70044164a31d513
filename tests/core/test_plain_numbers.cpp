// The numbers the core writes and reads must be those of the C++ library's own std::to_chars and
// std::from_chars, which the browser's build lacks: the native library is the independent
// reference here.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/number_reading.h"
#include "core/plain_numbers.h"

namespace solvane {
namespace {

// With no format, std::to_chars writes the shortest text that reads back to the same double, such
// as "0.1" for 0.1. The string runs from the buffer start to the returned end pointer, so the 400
// bytes must hold the longest text asked for.
std::string library_shortest(double x) {
  char text[400];
  return {text, std::to_chars(text, text + sizeof text, x).ptr};
}

// Fixed text with `decimals` digits after the point, rounded from the double's exact binary value.
// FixedTextIsTheLibrarys skips magnitudes above 1e30, so even at 17 decimals the text stays near
// 50 characters.
std::string library_fixed(double x, int decimals) {
  char text[400];
  return {text, std::to_chars(text, text + sizeof text, x, std::chars_format::fixed, decimals).ptr};
}

// With 16 decimals this gives 17 significant digits, which is enough to read any double back
// exactly.
std::string library_scientific(double x, int decimals) {
  char text[400];
  const auto end =
      std::to_chars(text, text + sizeof text, x, std::chars_format::scientific, decimals);
  return {text, end.ptr};
}

// A family of doubles the programs meet, or that tell one writing rule from another.
struct Family {
  // Becomes the instantiated test's name suffix, so it may hold only letters, digits and
  // underscores.
  const char* name;
  // Called afresh by every test. A capture-free lambda converts to this pointer, and the fixed
  // seeds make each call give the same values.
  std::vector<double> (*values)();
};

std::vector<double> random_in(double low, double high) {
  std::mt19937_64 random(20261218);
  std::uniform_real_distribution<double> uniform(low, high);
  std::vector<double> values;
  for (int i = 0; i < 20000; ++i) values.push_back(uniform(random));
  return values;
}

// Random 64-bit patterns read as doubles spread evenly over every exponent, subnormals and huge
// magnitudes included. Patterns with an all-ones exponent (infinities and NaNs) are dropped, so
// the loop keeps drawing until it has 20000 finite values.
std::vector<double> any_bits() {
  std::mt19937_64 random(7);
  std::vector<double> values;
  while (values.size() < 20000) {
    const std::uint64_t bits = random();
    double x = 0;
    std::memcpy(&x, &bits, sizeof x);
    if (std::isfinite(x)) values.push_back(x);
  }
  return values;
}

std::vector<double> grid_points() {
  std::vector<double> values;
  // n / 100.0 gives the double nearest each step 0.00, 0.01, ... 14.00. That is 1401 values, most
  // of them not exactly the decimal they print as.
  for (int n = 0; n <= 1400; ++n) values.push_back(n / 100.0);
  return values;
}

std::vector<double> halves_and_ties() {
  // Exact binary fractions sit on a rounding tie for fixed decimals.
  std::vector<double> values;
  // Eighths run from -250 to 250 and 1024ths from -1.953125 to 1.953125. For example, 0.125
  // written to 2 decimals lies exactly halfway between 0.12 and 0.13, so both writers must break
  // the tie alike.
  for (int n = -2000; n <= 2000; ++n) values.push_back(n / 8.0), values.push_back(n / 1024.0);
  return values;
}

std::vector<double> powers_of_ten() {
  std::vector<double> values;
  for (int e = -320; e <= 308; ++e) {
    const double x = std::pow(10.0, e);
    // Five values per exponent, starting from the subnormal 1e-320. At e = 308, 9.999 * x
    // overflows to infinity, so the family also compares how infinities are written and read.
    values.insert(values.end(), {x, -x, std::nextafter(x, 0.0), 1.5 * x, 9.999 * x});
  }
  return values;
}

std::vector<double> edges() {
  constexpr auto limits = std::numeric_limits<double>{};
  // Signed zeros, the smallest normal and subnormal, the largest finite value in both signs,
  // epsilon, and decimal literals, several of which no double holds exactly.
  return {0.0,
          -0.0,
          limits.min(),
          limits.denorm_min(),
          limits.max(),
          -limits.max(),
          limits.epsilon(),
          9007199254740993.0,
          123456789012345680000.0,
          1e22,
          1e23,
          0.1,
          0.3,
          13.999999999999746,
          -0.0004999};
}

const Family kFamilies[] = {
    {"charges", [] { return random_in(-3000, 3000); }},
    {"ph", [] { return random_in(0, 14); }},
    {"fractions", [] { return random_in(0, 1); }},
    {"grid_points", grid_points},
    {"halves_and_ties", halves_and_ties},
    {"powers_of_ten", powers_of_ten},
    {"any_bits", any_bits},
    {"edges", edges},
};

class PlainNumbersTest : public ::testing::TestWithParam<Family> {};

TEST_P(PlainNumbersTest, ShortestTextIsTheLibrarys) {
  // values() runs again for each test and rebuilds the family. ASSERT stops at the first mismatch
  // and prints the value.
  for (double x : GetParam().values()) {
    std::string written;
    append_exact(written, x);
    ASSERT_EQ(written, library_shortest(x)) << x;
  }
}

TEST_P(PlainNumbersTest, FixedTextIsTheLibrarys) {
  for (double x : GetParam().values()) {
    if (std::abs(x) > 1e30) continue;  // no column holds such numbers to fixed decimals
    for (int decimals : {0, 1, 2, 3, 6, 17}) {
      std::string written;
      append_fixed(written, x, decimals);
      ASSERT_EQ(written, library_fixed(x, decimals)) << x << " to " << decimals;
    }
  }
}

TEST_P(PlainNumbersTest, ScientificTextIsTheLibrarys) {
  for (double x : GetParam().values()) {
    for (int decimals : {0, 5, 14}) {
      std::string written;
      append_scientific(written, x, decimals);
      ASSERT_EQ(written, library_scientific(x, decimals)) << x << " to " << decimals;
    }
  }
}

TEST_P(PlainNumbersTest, ReadingGivesTheLibrarysDouble) {
  for (double x : GetParam().values()) {
    // Two texts per value: the shortest one and the 17-significant-digit scientific one. The
    // reader thus meets short digit runs, long digit runs and exponents.
    for (const std::string& text : {library_shortest(x), library_scientific(x, 16)}) {
      // The two start out different, so the bit comparison passes only if both readers store a
      // value.
      double ours = -1, theirs = -2;
      const auto read = read_number(text.data(), text.data() + text.size(), ours);
      const auto expected = std::from_chars(text.data(), text.data() + text.size(), theirs);
      ASSERT_EQ(read.ec, expected.ec) << text;
      ASSERT_EQ(read.ptr, expected.ptr) << text;
      // Compares bits rather than values, so the sign of a zero must match as well.
      ASSERT_EQ(std::memcmp(&ours, &theirs, sizeof ours), 0) << text;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Families, PlainNumbersTest, ::testing::ValuesIn(kFamilies),
                         [](const auto& info) { return std::string(info.param.name); });

struct ReadCase {
  const char* name;
  const char* text;
  NumberForm form;
};

class NumberReadingTest : public ::testing::TestWithParam<ReadCase> {};

// What is refused, where reading stops and what is left untouched must match too: the callers
// tell a number from junk by them.
TEST_P(NumberReadingTest, EndsAndErrorsAreTheLibrarys) {
  const std::string text = GetParam().text;
  // NumberForm::fixed maps to chars_format::fixed, which accepts no exponent, so "2.5e-3" stops
  // after 2.5. Every other form reads as general.
  const auto format =
      GetParam().form == NumberForm::fixed ? std::chars_format::fixed : std::chars_format::general;
  // Both start at 42. from_chars leaves its value untouched on invalid_argument and
  // result_out_of_range, so read_number must leave it untouched too.
  double ours = 42, theirs = 42;
  const auto read = read_number(text.data(), text.data() + text.size(), ours, GetParam().form);
  const auto expected = std::from_chars(text.data(), text.data() + text.size(), theirs, format);
  EXPECT_EQ(read.ec, expected.ec);
  EXPECT_EQ(read.ptr - text.data(), expected.ptr - text.data());
  // NaN compares unequal to itself, so the "nan" case checks only that both results are NaN.
  if (std::isnan(theirs)) {
    EXPECT_TRUE(std::isnan(ours));
  } else {
    EXPECT_EQ(ours, theirs);
  }
}

// from_chars skips no blanks and takes no leading plus, so " 7" and "+7" fail at the start. "7,4"
// reads 7 and "1e" reads 1, each stopping before the comma or the bare e.
const ReadCase kReadCases[] = {
    {"empty", "", NumberForm::general},
    {"letters", "abc", NumberForm::general},
    {"plus_sign", "+7", NumberForm::general},
    {"leading_blank", " 7", NumberForm::general},
    {"comma_decimal", "7,4", NumberForm::general},
    {"trailing_junk", "7.4x", NumberForm::general},
    {"bare_point", ".", NumberForm::general},
    {"point_first", ".5", NumberForm::general},
    {"point_last", "5.", NumberForm::general},
    {"minus_only", "-", NumberForm::general},
    {"exponent_without_digits", "1e", NumberForm::general},
    {"exponent_sign_only", "1e+", NumberForm::general},
    {"exponent", "2.5e-3", NumberForm::general},
    {"fixed_stops_at_exponent", "2.5e-3", NumberForm::fixed},
    {"overflow", "1e400", NumberForm::general},
    {"negative_overflow", "-1e400", NumberForm::general},
    {"underflow", "1e-400", NumberForm::general},
    {"zero_with_huge_exponent", "0e999", NumberForm::general},
    {"long_zero_fixed", "0.00000000000000000000000000000000000000000001", NumberForm::fixed},
    {"infinity", "inf", NumberForm::general},
    {"infinity_word", "-Infinity", NumberForm::general},
    {"not_a_number", "nan", NumberForm::general},
    {"hexadecimal", "0x1p3", NumberForm::general},
    {"many_digits", "3.14159265358979323846264338327950288419716939937510", NumberForm::general},
};

INSTANTIATE_TEST_SUITE_P(Texts, NumberReadingTest, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace solvane
