// Numbers the user types into the program's questions, and the residues of the editor's text by
// number.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <random>
#include <string>

#include "core/curve.h"
#include "engine/residue_range.h"
#include "engine/typed_numbers.h"
#include "row_name.h"

namespace solvane {
namespace {

using testing::row_name;

struct PhCase {
  std::string name;
  std::string typed;
  std::optional<double> ph;
  // The point is the pH times 100, rounded to the nearest whole number, plus one: "7.406" gives
  // 740.6, which rounds to 741, then 742. For a refused row the point stays 0 and is never
  // checked.
  int point;  // the grid point it goes to, counted by hand: pH 0 is point 1
};

class TypedPhTest : public ::testing::TestWithParam<PhCase> {};

TEST_P(TypedPhTest, ReadsWhatAUserTypesAndRefusesTheRest) {
  const std::optional<double> ph = read_typed_ph(GetParam().typed);
  // Presence is compared first and must match. So when the early return is passed, both optionals
  // hold a value and both dereferences are valid.
  ASSERT_EQ(ph.has_value(), GetParam().ph.has_value());
  if (!ph) return;
  EXPECT_DOUBLE_EQ(*ph, *GetParam().ph);
  // The grid point is checked only for text that was accepted.
  EXPECT_EQ(nearest_grid_point(*ph), GetParam().point);
}

// Accepted: a point or a comma as separator, blanks around the number, leading zeros, and a
// missing whole part or missing decimals. Refused: any sign (even "-0"), values above 14, nan,
// inf, exponents, hex, a second separator or a second number, trailing words, and any separator
// other than a point or a comma.
INSTANTIATE_TEST_SUITE_P(
    Table, TypedPhTest,
    ::testing::Values(
        PhCase{"point", "7.4", 7.4, 741}, PhCase{"comma", "7,4", 7.4, 741},
        PhCase{"blanks and a zero", " 7.40 ", 7.4, 741}, PhCase{"whole", "7", 7.0, 701},
        PhCase{"tab and line end", "\t7\n", 7.0, 701}, PhCase{"zero", "0", 0.0, 1},
        PhCase{"fourteen", "14", 14.0, 1401},
        PhCase{"fourteen with decimals", "14.000", 14.0, 1401},
        PhCase{"no whole part", ".5", 0.5, 51}, PhCase{"no decimals", "7.", 7.0, 701},
        PhCase{"between points, down", "7.404", 7.404, 741},
        PhCase{"between points, up", "7.406", 7.406, 742},
        PhCase{"last point but one", "13.99", 13.99, 1400},
        PhCase{"leading zeros", "0007,25", 7.25, 726}, PhCase{"empty", "", std::nullopt, 0},
        PhCase{"blanks", "   ", std::nullopt, 0}, PhCase{"word", "abc", std::nullopt, 0},
        PhCase{"above fourteen", "15", std::nullopt, 0},
        PhCase{"just above fourteen", "14.0001", std::nullopt, 0},
        PhCase{"negative", "-1", std::nullopt, 0}, PhCase{"negative zero", "-0", std::nullopt, 0},
        PhCase{"plus sign", "+7", std::nullopt, 0}, PhCase{"not a number", "nan", std::nullopt, 0},
        PhCase{"infinity", "inf", std::nullopt, 0}, PhCase{"two points", "7.4.1", std::nullopt, 0},
        PhCase{"point and comma", "7,4.1", std::nullopt, 0},
        PhCase{"exponent", "1e1", std::nullopt, 0}, PhCase{"hexadecimal", "0x7", std::nullopt, 0},
        PhCase{"two numbers", "7 4", std::nullopt, 0}, PhCase{"point alone", ".", std::nullopt, 0},
        PhCase{"unit after it", "7.4 pH", std::nullopt, 0},
        PhCase{"Arabic decimal separator",
               "7\xD9\xAB"
               "4",
               std::nullopt, 0}),
    row_name<PhCase>);

// Every point of the grid is the nearest to its own pH.
TEST(NearestGridPointTest, GivesEachPointForItsOwnPh) {
  // Grid points are numbered from 1 to kCurvePoints inclusive. Each pH read back from grid_ph must
  // land on its own point; the streamed n names any point that fails.
  for (int n = 1; n <= kCurvePoints; ++n) EXPECT_EQ(nearest_grid_point(grid_ph(n)), n) << n;
}

TEST(NearestGridPointTest, PullsAPhOutsideTheGridToItsEnd) {
  // Values below the grid go to point 1, values above it go to the last point, and NaN also goes
  // to point 1.
  EXPECT_EQ(nearest_grid_point(-3), 1);
  EXPECT_EQ(nearest_grid_point(20), kCurvePoints);
  EXPECT_EQ(nearest_grid_point(std::numeric_limits<double>::quiet_NaN()), 1);
}

struct ResidueNumberCase {
  std::string name;
  std::string typed;
  std::optional<std::int64_t> number;
};

class ResidueNumberTest : public ::testing::TestWithParam<ResidueNumberCase> {};

TEST_P(ResidueNumberTest, ReadsDigitsAlone) {
  // The optionals are compared whole, so a refused row must give nullopt and an accepted row must
  // give exactly that number.
  EXPECT_EQ(read_residue_number(GetParam().typed), GetParam().number);
}

// Only unsigned digits are read, with blanks and tabs trimmed around them. Eighteen nines fit.
// Nineteen nines (above the int64 maximum) are refused, as are signs, decimals, words and two
// numbers.
INSTANTIATE_TEST_SUITE_P(
    Table, ResidueNumberTest,
    ::testing::Values(ResidueNumberCase{"one", "1", 1},
                      ResidueNumberCase{"blanks around", " 129\t", 129},
                      ResidueNumberCase{"zero", "0", 0},
                      ResidueNumberCase{"eighteen digits", "999999999999999999",
                                        999'999'999'999'999'999},
                      ResidueNumberCase{"nineteen digits", "9999999999999999999", std::nullopt},
                      ResidueNumberCase{"empty", "", std::nullopt},
                      ResidueNumberCase{"negative", "-3", std::nullopt},
                      ResidueNumberCase{"decimal", "3.5", std::nullopt},
                      ResidueNumberCase{"word", "ten", std::nullopt},
                      ResidueNumberCase{"two numbers", "3 4", std::nullopt}),
    row_name<ResidueNumberCase>);

// A title whose letters are no residues, line ends, blanks and digits:
// positions  0 '>'  1 'T'  2 '1'  3 LF  4 'A'  5 'B'  6 ' '  7 'C'  8 LF  9 '1'  10 '2'
//            11 ' '  12 'D'  13 'E'
const std::u16string kNumbered = u">T1\nAB C\n12 DE";

// first and last are 1-based residue numbers. The expected span is half-open, [begin, end), in
// UTF-16 code units: "one residue" 3..3 is 'C' at 7, so the span is {7, 8}.
struct SpanCase {
  std::string name;
  std::u16string text;
  std::int64_t first;
  std::int64_t last;
  std::optional<TextSpan> span;
};

class ResidueSpanTest : public ::testing::TestWithParam<SpanCase> {};

TEST_P(ResidueSpanTest, RunsFromTheFirstResiduesCharacterToTheLastOnes) {
  EXPECT_EQ(residue_span(GetParam().text, GetParam().first, GetParam().last), GetParam().span);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ResidueSpanTest,
    ::testing::Values(
        SpanCase{"all", kNumbered, 1, 5, TextSpan{4, 14}},
        SpanCase{"across a blank and a line", kNumbered, 2, 4, TextSpan{5, 13}},
        SpanCase{"one residue", kNumbered, 3, 3, TextSpan{7, 8}},
        SpanCase{"the last", kNumbered, 5, 5, TextSpan{13, 14}},
        SpanCase{"zero", kNumbered, 0, 2, std::nullopt},
        SpanCase{"beyond the count", kNumbered, 2, 6, std::nullopt},
        SpanCase{"first after last", kNumbered, 4, 3, std::nullopt},
        SpanCase{"negative", kNumbered, -1, 2, std::nullopt},
        SpanCase{"no title", u"ab\ncd", 2, 3, TextSpan{1, 4}},
        SpanCase{"title after a CR", u">t\rGD", 1, 2, TextSpan{3, 5}},
        SpanCase{"title before a line separator", u">t\u2028GD", 2, 2, TextSpan{4, 5}},
        SpanCase{"lower case", u">t\ngdk", 2, 3, TextSpan{4, 6}},
        SpanCase{"signs and accents are no residues", u"G*\u00C9-D", 2, 2, TextSpan{4, 5}},
        SpanCase{"title alone", u">TITLE", 1, 1, std::nullopt},
        SpanCase{"empty", u"", 1, 1, std::nullopt}),
    row_name<SpanCase>);

// Whatever the text, a span holds exactly the residues asked for, from a residue to a residue.
TEST(ResidueSpanTest, HoldsThoseResiduesAndBeginsAndEndsWithThem) {
  // The fixed seed makes the same texts every run.
  std::mt19937 random(11);
  // The alphabet mixes residue letters with blanks, line ends, digits, signs, an accented letter
  // and U+2028, so spans must skip over many kinds of non-residue.
  const std::u16string alphabet = u"ACDEKY acgy\n\r0129*-\u00E9\u2028";
  for (int round = 0; round < 50; ++round) {
    // The title ">title\n" is 7 units long, so the body starts at index 7. The letter counts below
    // start there too.
    std::u16string text = u">title\n";
    for (int i = 0; i < 60; ++i) text += alphabet[random() % alphabet.size()];
    const auto is_letter = [](char16_t c) {
      return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    };
    const std::size_t count = residue_count(text);
    std::size_t letters = 0;
    for (std::size_t i = 7; i < text.size(); ++i) letters += is_letter(text[i]);
    ASSERT_EQ(count, letters);
    // Every pair with first <= last inside the count must give a span. A body with no letters runs
    // no pairs.
    for (std::int64_t first = 1; first <= static_cast<std::int64_t>(count); ++first) {
      for (std::int64_t last = first; last <= static_cast<std::int64_t>(count); ++last) {
        const std::optional<TextSpan> span = residue_span(text, first, last);
        ASSERT_TRUE(span.has_value());
        std::size_t held = 0;
        for (std::size_t i = span->begin; i < span->end; ++i) held += is_letter(text[i]);
        EXPECT_EQ(held, static_cast<std::size_t>(last - first + 1));
        // Both ends must be letters, so no blank or sign is left at either edge. The span is never
        // empty here, so end - 1 is a valid index.
        EXPECT_TRUE(is_letter(text[span->begin]) && is_letter(text[span->end - 1]));
        // Counting the letters before the span proves it holds the residues asked for, not just
        // the right number of letters.
        std::size_t before = 0;
        for (std::size_t i = 7; i < span->begin; ++i) before += is_letter(text[i]);
        EXPECT_EQ(before, static_cast<std::size_t>(first - 1));
      }
    }
  }
}

TEST(ResidueSpanTest, TypedNumbersAreReadThenFitted) {
  // Both texts are read with the residue-number rules, blanks trimmed, and then fitted with
  // residue_span. An unreadable or empty number, or one beyond the count, gives nullopt. The
  // parentheses keep the braces' comma out of the macro.
  EXPECT_EQ(typed_residue_span(kNumbered, " 2", "4 "), (TextSpan{5, 13}));
  EXPECT_EQ(typed_residue_span(kNumbered, "two", "4"), std::nullopt);
  EXPECT_EQ(typed_residue_span(kNumbered, "2", ""), std::nullopt);
  EXPECT_EQ(typed_residue_span(kNumbered, "2", "6"), std::nullopt);
}

// The count appears twice, and 1 takes the singular "residue".
TEST(ResidueSpanTest, TheRefusalNamesTheSequencesLength) {
  EXPECT_EQ(residue_range_refusal(129),
            "Give the numbers of a first and a last residue from 1 to 129, the first not after "
            "the last: this sequence holds 129 residues.");
  EXPECT_EQ(residue_range_refusal(1),
            "Give the numbers of a first and a last residue from 1 to 1, the first not after the "
            "last: this sequence holds 1 residue.");
}

}  // namespace
}  // namespace solvane
