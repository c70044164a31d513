/*
 * Tests the helpers that turn a selection into a position and a region into letter counts.
 * filter_selection keeps the characters a selection is matched by. locate_selection takes the
 * sequence, the raw selection, its 0-based offset and the filtered selection, and returns a
 * 1-based start, or 0 when the selection cannot be placed. composition_of counts a region's
 * letters from the analysed text, and store_composition copies those counts into the workspace's
 * letter slots, which letter_index numbers 1 to 23.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/region.h"
#include "engine/workspace.h"

namespace solvane {
namespace {

struct FilterCase {
  std::string selection;
  std::string kept;
};

class FilterSelectionTest : public ::testing::TestWithParam<FilterCase> {};

// The table shows character codes 65 to 154 kept: upper and lower case letters, '[' through DEL,
// and bytes 0x80 to 0x9A. Line ends, blanks, digits, punctuation below 'A', NUL and bytes from
// 0x9B up are dropped, so ">title 1" keeps only "title".
TEST_P(FilterSelectionTest, KeepsCodes65To154) {
  EXPECT_EQ(filter_selection(GetParam().selection), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FilterSelectionTest,
    ::testing::Values(FilterCase{"GDK\r\nHY", "GDKHY"}, FilterCase{"GDK\nHY\n", "GDKHY"},
                      FilterCase{"a b", "ab"}, FilterCase{">title 1", "title"},
                      FilterCase{"*-+.0123456789@", ""}, FilterCase{" \t\r\n", ""},
                      FilterCase{"[\\]^_`{|}~\x7F", "[\\]^_`{|}~\x7F"},
                      FilterCase{"\x80\x9A", "\x80\x9A"}, FilterCase{"\x9B\xC9\xE9\xFF", ""},
                      FilterCase{std::string("A\0B", 3), "AB"}));

struct LocateCase {
  const char* name;
  std::string sequence;
  std::string selection;
  std::optional<int64_t> offset;
  int64_t start;
};

class LocateSelectionTest : public ::testing::TestWithParam<LocateCase> {};

// For example, "DKH" at offset 1 of "GDKHY" starts at 2. Blanks before the first kept letter are
// skipped, so " KH" at offset 2 of "GD KHY" starts at the K, position 4. A blank inside the
// matched stretch, a nullopt offset, a stretch past the end or different letters all give 0.
TEST_P(LocateSelectionTest, FindsTheStretchWhereItWasSelected) {
  const LocateCase& c = GetParam();
  EXPECT_EQ(locate_selection(c.sequence, c.selection, c.offset, filter_selection(c.selection)),
            c.start);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LocateSelectionTest,
    ::testing::Values(LocateCase{"Middle", "GDKHY", "DKH", 1, 2},
                      LocateCase{"Repeat", "KAKAKA", "KA", 4, 5},
                      LocateCase{"Whole", "GDKHY", "GDKHY", 0, 1},
                      LocateCase{"AcrossLineEnds", "GDKHY", "DK\r\nH", 1, 2},
                      LocateCase{"LeadingBlankOfTheSequence", "GD KHY", " KH", 2, 4},
                      LocateCase{"AcrossABlank", "GD KHY", "D K", 1, 0},
                      LocateCase{"InTheTitle", "GDKHY", "GDK", std::nullopt, 0},
                      LocateCase{"PastTheEnd", "GDKHY", "HYG", 3, 0},
                      LocateCase{"FarPastTheEnd", "GDKHY", "K", 40, 0},
                      LocateCase{"OtherLetters", "GDKHY", "GDW", 0, 0},
                      LocateCase{"NothingKept", "GDKHY", " \r\n", 1, 1},
                      LocateCase{"EmptySequence", "", "K", 0, 0},
                      LocateCase{"EmptySequenceNothingKept", "", " ", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CountCompositionTest, CountsUpperCaseLettersOfTheRegionOnly) {
  Workspace ws;
  // Slots 0 and 24 lie outside the letter indexes 1..23, so store_composition must leave the 5 and
  // 6 there untouched.
  ws.composition[0] = 5;  // entries outside 1..23 are left alone
  ws.composition[24] = 6;
  ws.analysed_text = "gdKHY 12 KXBZJOU*";
  // "gdKHY 12 KXBZJOU*" yields K twice and H, Y, X, B and Z once each. J, O and U have no index,
  // and g and d are lower case.
  store_composition(ws, composition_of(ws.analysed_text, Region{1, ws.analysed_text}));
  EXPECT_EQ(ws.composition[letter_index('K')], 2);
  EXPECT_EQ(ws.composition[letter_index('H')], 1);
  EXPECT_EQ(ws.composition[letter_index('Y')], 1);
  EXPECT_EQ(ws.composition[letter_index('X')], 1);
  EXPECT_EQ(ws.composition[letter_index('B')], 1);
  EXPECT_EQ(ws.composition[letter_index('Z')], 1);
  EXPECT_EQ(ws.composition[letter_index('G')], 0) << "lower case is not counted";
  EXPECT_EQ(ws.composition[letter_index('D')], 0);
  EXPECT_EQ(ws.composition[0], 5);
  EXPECT_EQ(ws.composition[24], 6);
}

TEST(CountCompositionTest, ClearsTheLastCountAndStopsAtTheEndOfTheText) {
  Workspace ws;
  // The stored count replaces the 40 rather than adding to it, so afterwards C holds only the one
  // C of the region.
  ws.composition[letter_index('C')] = 40;
  ws.analysed_text = "ACDEC";
  // The region runs past the end: nothing there is counted.
  store_composition(ws, composition_of(ws.analysed_text, Region{4, "ECCCCCC"}));
  // Letters are taken from the analysed text, not from the region's own string. Positions 4 and 5
  // of "ACDEC" hold E and C, giving 1 each, whereas the region string alone would give six C.
  EXPECT_EQ(ws.composition[letter_index('E')], 1);
  EXPECT_EQ(ws.composition[letter_index('C')], 1);
  EXPECT_EQ(ws.composition[letter_index('A')], 0);
}

TEST(LetterIndexTest, FollowsTheAlphabetWithoutJOU) {
  // The 23 indexed letters get 1..23 in order, skipping J, O and U, so R is 16, Y is 22 and Z is
  // 23; anything else maps to 0.
  const std::string alphabet = "ABCDEFGHIKLMNPQRSTVWXYZ";
  for (std::size_t i = 0; i < alphabet.size(); ++i)
    EXPECT_EQ(letter_index(alphabet[i]), int(i) + 1);
  for (char c : {'J', 'O', 'U', 'a', '\0', '*'}) EXPECT_EQ(letter_index(c), 0) << c;
  EXPECT_EQ(letter_index('C'), LETTER_C);
  EXPECT_EQ(letter_index('Y'), LETTER_Y);
  EXPECT_EQ(letter_index('R'), LETTER_R);
}

}  // namespace
}  // namespace solvane
