/*
 * Checks the program's number texts against fixed tables. number_text writes a blank or minus
 * sign, no zero before the point, at most 15 significant digits, and E notation outside a fixed
 * range; print_form adds one trailing blank. format_pattern fills a digit pattern with a chosen
 * separator, and read_number reads the leading number of a text loosely, clamping what overflows.
 * round_label rounds to three decimals and decade_of picks a power of ten. The same tables run
 * again under a comma locale and a non-ASCII one, since only regional_decimal_separator may follow
 * the C library's locale.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/text_format.h"
#include "test_locales.h"

namespace solvane {
namespace {

// The largest finite double, which read_number gives for any text too large to hold.
constexpr double kMax = std::numeric_limits<double>::max();

struct NumberCase {
  double value;
  const char* text;
};

class NumberTextTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberTextTest, WritesTheFieldText) {
  EXPECT_EQ(number_text(GetParam().value), GetParam().text);
}

// Fifteen significant digits decide the form. 999999999999999.9 rounds to 1E+15 and so switches to
// E notation, and 13.999999999999746 keeps 15 digits. 1e-15 is still written out while 1e-16 is
// not, and -0.0 writes as " 0" with the blank of a non-negative number.
const NumberCase kNumberCases[] = {NumberCase{8, " 8"},
                                   NumberCase{0.25, " .25"},
                                   NumberCase{-0.75, "-.75"},
                                   NumberCase{0, " 0"},
                                   NumberCase{-0.0, " 0"},
                                   NumberCase{6.2, " 6.2"},
                                   NumberCase{0.5, " .5"},
                                   NumberCase{9.69, " 9.69"},
                                   NumberCase{-3, "-3"},
                                   NumberCase{10, " 10"},
                                   NumberCase{1401, " 1401"},
                                   NumberCase{123456.789, " 123456.789"},
                                   NumberCase{1.0 / 3, " .333333333333333"},
                                   NumberCase{2.0 / 3, " .666666666666667"},
                                   NumberCase{13.999999999999746, " 13.9999999999997"},
                                   NumberCase{999999999999999, " 999999999999999"},
                                   NumberCase{999999999999999.9, " 1E+15"},
                                   NumberCase{1e15, " 1E+15"},
                                   NumberCase{1e300, " 1E+300"},
                                   NumberCase{-2.5e-20, "-2.5E-20"},
                                   NumberCase{1e-15, " .000000000000001"},
                                   NumberCase{1e-16, " 1E-16"},
                                   NumberCase{kMax, " 1.79769313486232E+308"},
                                   NumberCase{-kMax, "-1.79769313486232E+308"}};

INSTANTIATE_TEST_SUITE_P(Table, NumberTextTest, ::testing::ValuesIn(kNumberCases));

TEST(PrintFormTest, AddsOneBlankAfterTheNumberText) {
  EXPECT_EQ(print_form(1), " 1 ");
  EXPECT_EQ(print_form(-27), "-27 ");
  EXPECT_EQ(print_form(0.5), " .5 ");
}

struct PatternCase {
  double value;
  const char* pattern;
  const char* separator;
  const char* text;
};

class FormatPatternTest : public ::testing::TestWithParam<PatternCase> {};

TEST_P(FormatPatternTest, FillsThePattern) {
  const PatternCase& c = GetParam();
  EXPECT_EQ(format_pattern(c.value, c.pattern, c.separator), c.text);
}

// The integer part grows past the pattern (1234.5678, or 100 in " 00 "), and a carry can add a
// digit (99.996 gives 100.00). A negative value that rounds to zero loses its sign. Blanks around
// the digits stay, and the separator goes in whole, even when it is two bytes.
const PatternCase kPatternCases[] = {PatternCase{5.945, "000.000", ".", "005.945"},
                                     PatternCase{7.755, "000.000", ",", "007,755"},
                                     PatternCase{-3.2, "000.00", ".", "-003.20"},
                                     PatternCase{5.945, "00.00", ".", "05.95"},
                                     PatternCase{10.115, "00.00", ".", "10.12"},
                                     PatternCase{99.996, "00.00", ".", "100.00"},
                                     PatternCase{1234.5678, "000.000", ".", "1234.568"},
                                     PatternCase{0.006, "0.00", ".", "0.01"},
                                     PatternCase{0.004, "0.00", ".", "0.00"},
                                     PatternCase{0.0004, "0.00", ".", "0.00"},
                                     PatternCase{-0.001, "0.00", ".", "0.00"},
                                     PatternCase{45.6, " 00 ", ".", " 46 "},
                                     PatternCase{0.4, " 00 ", ".", " 00 "},
                                     PatternCase{100, " 00 ", ".", " 100 "},
                                     PatternCase{2.995, "000.000", "\xC2\xB7",
                                                 "002\xC2\xB7"
                                                 "995"}};

INSTANTIATE_TEST_SUITE_P(Table, FormatPatternTest, ::testing::ValuesIn(kPatternCases));

// The C library's locale, which the desktop's toolkit sets from the user's settings at start,
// changes none of the program's number texts.
class LocaleFreeTest : public ::testing::TestWithParam<const char*> {};

// UnderLocale sets the named locale. When the system lacks it, set is false and the test fails
// rather than passing under the default locale.
TEST_P(LocaleFreeTest, NumberTextsAndPatternsAreTheSame) {
  testing::UnderLocale locale(GetParam());
  ASSERT_TRUE(locale.set);
  for (const NumberCase& c : kNumberCases) EXPECT_EQ(number_text(c.value), c.text) << c.text;
  for (const PatternCase& c : kPatternCases) {
    EXPECT_EQ(format_pattern(c.value, c.pattern, c.separator), c.text) << c.text;
  }
  EXPECT_EQ(read_number(" 6.2"), 6.2);
  EXPECT_EQ(round_label(0.25), " .25");
}

INSTANTIATE_TEST_SUITE_P(Locales, LocaleFreeTest,
                         ::testing::Values(testing::kCommaLocale, testing::kNonAsciiLocale));

struct SeparatorCase {
  const char* label;
  const char* regional;
  const char* used;
};

class UsableSeparatorTest : public ::testing::TestWithParam<SeparatorCase> {};

TEST_P(UsableSeparatorTest, KeepsOneCharacterOfTheReportsCodePageOnly) {
  // A separator is kept only when it is one character of the report's code page. Two characters,
  // an empty text, a lone byte that is not UTF-8, or a character outside the code page all fall
  // back to ".".
  EXPECT_EQ(usable_decimal_separator(GetParam().regional), GetParam().used);
}

INSTANTIATE_TEST_SUITE_P(
    Table, UsableSeparatorTest,
    ::testing::Values(SeparatorCase{"Point", ".", "."}, SeparatorCase{"Comma", ",", ","},
                      SeparatorCase{"MiddleDotOfTheCodePage", "\xC2\xB7", "\xC2\xB7"},
                      SeparatorCase{"ArabicDecimalSeparator", "\xD9\xAB", "."},
                      SeparatorCase{"TwoCharacters", ",,", "."}, SeparatorCase{"Empty", "", "."},
                      SeparatorCase{"NotUtf8", "\xE9", "."}),
    [](const auto& info) { return std::string(info.param.label); });

struct RegionalCase {
  const char* locale;
  const char* separator;
};

class RegionalSeparatorTest : public ::testing::TestWithParam<RegionalCase> {};

TEST_P(RegionalSeparatorTest, FollowsTheUsersSettings) {
  testing::UnderLocale locale(GetParam().locale);
  ASSERT_TRUE(locale.set);
  // Unlike the texts above, this one follows the locale: the comma locale gives ",", while the
  // non-ASCII locale and "C" give ".".
  EXPECT_EQ(regional_decimal_separator(), GetParam().separator);
}

INSTANTIATE_TEST_SUITE_P(Table, RegionalSeparatorTest,
                         ::testing::Values(RegionalCase{testing::kCommaLocale, ","},
                                           RegionalCase{testing::kNonAsciiLocale, "."},
                                           RegionalCase{"C", "."}));

struct ReadCase {
  const char* text;
  double value;
};

class ReadNumberTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadNumberTest, ReadsTheLeadingNumber) {
  EXPECT_EQ(read_number(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

// Reading takes the leading number and ignores the rest. Blanks are skipped even inside it ("1 2"
// gives 12, "- 5" gives -5), as are a plus sign and an exponent without digits. A comma, a second
// point, a carriage return or a second minus ends it. nan, inf and hexadecimal give 0 or stop at
// the letter, magnitudes past the double clamp to kMax, and those too small give 0.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadNumberTest,
    ::testing::Values(ReadCase{"8", 8}, ReadCase{" 6.2", 6.2}, ReadCase{"6,2", 6}, ReadCase{"", 0},
                      ReadCase{"abc", 0}, ReadCase{"-.5", -0.5}, ReadCase{"+3", 3},
                      ReadCase{"1 2", 12}, ReadCase{"\t9.69\n", 9.69}, ReadCase{"- 5", -5},
                      ReadCase{"1e3", 1000}, ReadCase{"1E-2", 0.01}, ReadCase{"1e", 1},
                      ReadCase{"1e+", 1}, ReadCase{"2.5.3", 2.5}, ReadCase{"--5", 0},
                      ReadCase{"-", 0}, ReadCase{".", 0}, ReadCase{"nan", 0}, ReadCase{"inf", 0},
                      ReadCase{"0x10", 0}, ReadCase{"12abc", 12}, ReadCase{"1,5e3", 1},
                      ReadCase{".5", 0.5}, ReadCase{"5.", 5}, ReadCase{"1e400", kMax},
                      ReadCase{"-1e400", -kMax}, ReadCase{"1e-400", 0}, ReadCase{"-1e-400", 0},
                      ReadCase{"1e99999999999999999999", kMax},
                      ReadCase{"0.0000001e-99999999999", 0}, ReadCase{"6\r2", 6},
                      ReadCase{"\xD9\xA1", 0}, ReadCase{"\xE9", 0}));

TEST(ReadNumberTest, HugeTextsOfDigitsAreClampedNotFatal) {
  // A 401-digit integer lies past the largest double and clamps to kMax. A fraction of 400 zeros
  // then a 1 rounds to 0, and a million digits must still give a value.
  EXPECT_EQ(read_number("1" + std::string(400, '0')), kMax);
  EXPECT_EQ(read_number("-1" + std::string(400, '0')), -kMax);
  EXPECT_EQ(read_number("." + std::string(400, '0') + "1"), 0);
  EXPECT_EQ(read_number(std::string(1'000'000, '7')), kMax);
}

TEST(ReadNumberTest, GivesBackEveryValueThatNumberTextWrote) {
  for (double v : {9.69, 2.2, 8.33, 3.8, 4.25, 6.01, 10.53, 12.48, 10.07, 0.1, -0.75, 1e-20, 1e300,
                   123456789012345.0, 6.02214076e23, kMax}) {
    // number_text keeps only 15 significant digits, yet each of these values reads back equal.
    // kMax's text, 1.79769313486232E+308, lies above kMax and comes back as kMax only through the
    // overflow clamp.
    EXPECT_EQ(read_number(number_text(v)), v) << number_text(v);
  }
}

struct LabelCase {
  double value;
  const char* text;
};

class RoundLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(RoundLabelTest, RoundsToThreeDecimals) {
  EXPECT_EQ(round_label(GetParam().value), GetParam().text);
}

// Values are rounded to three decimals, then written as number_text does: 19.9999999 becomes " 20"
// and 0.0005 becomes " .001". NaN, infinity and 1e308 give an empty text.
INSTANTIATE_TEST_SUITE_P(Table, RoundLabelTest,
                         ::testing::Values(LabelCase{0.25, " .25"}, LabelCase{-0.75, "-.75"},
                                           LabelCase{19.9999999, " 20"}, LabelCase{100, " 100"},
                                           LabelCase{0.0005, " .001"}, LabelCase{-0.0005, " 0"},
                                           LabelCase{1.2344, " 1.234"}, LabelCase{NAN, ""},
                                           LabelCase{INFINITY, ""}, LabelCase{1e308, ""}));

struct DecadeCase {
  double charge;
  double step;
};

class DecadeOfTest : public ::testing::TestWithParam<DecadeCase> {};

TEST_P(DecadeOfTest, PicksThePowerOfTen) {
  EXPECT_EQ(decade_of(GetParam().charge), GetParam().step);
}

// The step is the power of ten of the magnitude rounded to a whole number. 9.4 rounds to 9 and
// gives 1, 9.5 rounds to 10 and gives 10, and 999.5 gives 1000. The sign is ignored (-31.2 gives
// 10), and 0 and NaN give 1.
INSTANTIATE_TEST_SUITE_P(Table, DecadeOfTest,
                         ::testing::Values(DecadeCase{0, 1}, DecadeCase{0.4, 1}, DecadeCase{0.5, 1},
                                           DecadeCase{-0.49, 1}, DecadeCase{1.5, 1},
                                           DecadeCase{9.4, 1}, DecadeCase{9.5, 10},
                                           DecadeCase{9.6, 10}, DecadeCase{-31.2, 10},
                                           DecadeCase{23.6, 10}, DecadeCase{99, 10},
                                           DecadeCase{100, 100}, DecadeCase{999, 100},
                                           DecadeCase{999.5, 1000}, DecadeCase{1000, 1000},
                                           DecadeCase{-1e6, 1e6}, DecadeCase{NAN, 1}));

}  // namespace
}  // namespace solvane
