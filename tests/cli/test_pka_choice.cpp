// The pKa sets by name and from a file, and every way a pKa file can be wrong.
#include <string>

#include "cli/errors.h"
#include "cli/pka_choice.h"
#include "cli_fixture.h"

namespace solvane::cli::testing {
namespace {

// The nine values in the order nterm, cterm, C, D, E, H, K, R, Y.
using Nine = std::array<double, 9>;

// Reads the groups in the fixed order of the array below, so index i of the result always means
// the same group in every test. A group the set leaves empty comes out as -1. No expected value in
// these tables is -1, so a missing group fails the comparison.
Nine nine_of(const PkaSet& set) {
  Nine values{};
  const PkaGroup order[] = {GROUP_NTERM, GROUP_CTERM, GROUP_CYS, GROUP_ASP, GROUP_GLU,
                            GROUP_HIS,   GROUP_LYS,   GROUP_ARG, GROUP_TYR};
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = set.pka[order[i]].value_or(-1);
  return values;
}

// One row of the named-set table: the name as typed on the command line and the nine values it
// must install.
struct NamedCase {
  const char* name;
  Nine values;
};

class NamedSetTest : public ::testing::TestWithParam<NamedCase> {};

// All nine values are compared at once with exact double equality, so each expected literal must
// parse to the same double as the set's own value.
TEST_P(NamedSetTest, InstallsTheNineValues) {
  EXPECT_EQ(nine_of(named_pka_set(GetParam().name)), GetParam().values);
}

// The values as published for each set.
INSTANTIATE_TEST_SUITE_P(
    Table, NamedSetTest,
    ::testing::Values(NamedCase{"default", {9.69, 2.2, 8.33, 3.8, 4.25, 6.01, 10.53, 12.48, 10.07}},
                      NamedCase{"Default", {9.69, 2.2, 8.33, 3.8, 4.25, 6.01, 10.53, 12.48, 10.07}},
                      NamedCase{"lehninger",
                                {9.69, 2.2, 8.33, 3.8, 4.25, 6.0, 10.53, 12.48, 10.07}},
                      NamedCase{"TANFORD", {8.0, 3.5, 9.3, 4.5, 4.6, 6.2, 10.4, 12.0, 9.7}}));

// The whole message is compared, so adding, removing or reordering a known set changes this
// expected text. A near miss of bjellqvist is still refused rather than corrected.
TEST(NamedSetTest, AnUnknownNameListsTheKnownOnes) {
  try {
    named_pka_set("bjellqvist2");
    FAIL() << "no error";
  } catch (const UsageError& error) {
    EXPECT_EQ(std::string(error.what()),
              "unknown pKa set \"bjellqvist2\": use default, lehninger, tanford, ipc2_protein, "
              "ipc2_peptide, ipc_protein, ipc_peptide, emboss, emboss_ipc, dtaselect, solomon, "
              "sillero, rodwell, patrickios, wikipedia, grimsley, lehninger_book, bjellqvist, "
              "toseland, thurlkill, nozaki or dawson");
  }
}

struct FileCase {
  const char* label;
  std::string text;
  Nine values;
};

// Google Test prints a parameter through this overload, so a failing case shows its label rather
// than the raw bytes of its text.
void PrintTo(const FileCase& c, std::ostream* out) {
  *out << c.label;
}

class PkaFileTest : public ::testing::TestWithParam<FileCase> {};

// The file name given here only labels the messages; the text itself is what is parsed.
TEST_P(PkaFileTest, ReadsTheNineValues) {
  EXPECT_EQ(nine_of(pka_text_set(GetParam().text, "set.pka")), GetParam().values);
}

// Lines may come in any order and any letter case, with CRLF, bare CR or LF line ends. Blank
// lines, "#" comment lines, leading blanks or tabs and a last line without an end are all
// accepted. Values may carry a sign or an exponent, as 1e1 giving 10.
INSTANTIATE_TEST_SUITE_P(
    Table, PkaFileTest,
    ::testing::Values(FileCase{"InOrder",
                               "nterm 8\ncterm 3\nC 9\nD 4\nE 4.5\nH 6\nK 10\nR 12\nY 10\n",
                               {8, 3, 9, 4, 4.5, 6, 10, 12, 10}},
                      FileCase{
                          "AnyOrderCaseBlanksAndComments",
                          "# my set\r\n\r\n  y\t10.1\r\nNTERM 7.5\r\nk 10.5\r\nr 12.5\r\nh 6.5\r\n"
                          "e 4.1\r\nd 3.9\r\nc 8.5\r\nCterm 2.5",
                          {7.5, 2.5, 8.5, 3.9, 4.1, 6.5, 10.5, 12.5, 10.1}},
                      FileCase{"CarriageReturnsAndSigns",
                               "nterm 1e1\rcterm -0.5\rC 0\rD 4\rE 4\rH 6\rK 10\rR 12\rY 10\r",
                               {10, -0.5, 0, 4, 4, 6, 10, 12, 10}}),
    [](const auto& info) { return std::string(info.param.label); });

struct BadFileCase {
  const char* label;
  std::string text;
  std::string message;
};

void PrintTo(const BadFileCase& c, std::ostream* out) {
  *out << c.label;
}

class BadPkaFileTest : public ::testing::TestWithParam<BadFileCase> {};

const std::string kEight = "nterm 8\ncterm 3\nC 9\nD 4\nE 4\nH 6\nK 10\nR 12\n";

// FAIL leaves the try block when nothing is thrown, and an exception of any other type than
// UsageError escapes and fails the test as well.
TEST_P(BadPkaFileTest, IsAUsageErrorThatNamesTheLine) {
  try {
    pka_text_set(GetParam().text, "set.pka");
    FAIL() << "no error";
  } catch (const UsageError& error) {
    EXPECT_EQ(std::string(error.what()), GetParam().message);
  }
}

// A missing group is reported as the first one absent in the order nterm, cterm, C, D, E, H, K, R,
// Y: Y for kEight, nterm for an empty file. Parsing stops at the first bad line, so "W 5" fails
// before "Y 10" is read. A lone known name is a shape error, while a lone unknown word, even a
// number, is an unknown name. 1e999 overflows the double and is no number; -308.3 parses but lies
// outside -50 to 100. Junk is cut to 40 characters and "...".
INSTANTIATE_TEST_SUITE_P(
    Table, BadPkaFileTest,
    ::testing::Values(
        BadFileCase{"MissingGroup", kEight, "set.pka: no line gives Y"},
        BadFileCase{"Empty", "", "set.pka: no line gives nterm"},
        BadFileCase{"UnknownName", kEight + "W 5\nY 10\n",
                    "set.pka:9: unknown name \"W\": use nterm, cterm, C, D, E, H, K, R or Y"},
        BadFileCase{"ValueWithoutName", kEight + "10.07\n",
                    "set.pka:9: unknown name \"10.07\": use nterm, cterm, C, D, E, H, K, R or Y"},
        BadFileCase{"NameWithoutValue", kEight + "Y\n",
                    "set.pka:9: expected \"name value\" or \"nterm|cterm residue value\""},
        BadFileCase{"ExtraWord", kEight + "Y 10 11\n",
                    "set.pka:9: expected \"name value\" or \"nterm|cterm residue value\""},
        BadFileCase{"Repeated", "nterm 8\r\nnterm 9\r\n", "set.pka:2: \"nterm\" is given twice"},
        BadFileCase{"NotANumber", kEight + "Y ten\n", "set.pka:9: \"ten\" is not a pKa value"},
        BadFileCase{"DecimalComma", kEight + "Y 10,07\n",
                    "set.pka:9: \"10,07\" is not a pKa value"},
        BadFileCase{"NotFinite", kEight + "Y inf\n", "set.pka:9: \"inf\" is not a pKa value"},
        BadFileCase{"NaN", "nan 1\n",
                    "set.pka:1: unknown name \"nan\": use nterm, cterm, C, D, E, H, K, R or Y"},
        BadFileCase{"NaNValue", kEight + "Y nan\n", "set.pka:9: \"nan\" is not a pKa value"},
        BadFileCase{"Overflow", kEight + "Y 1e999\n", "set.pka:9: \"1e999\" is not a pKa value"},
        BadFileCase{"KaBeyondTheDoubles", kEight + "Y -308.3\n",
                    "set.pka:9: \"-308.3\": a pKa value is out of range: give one from -50 to 100"},
        BadFileCase{"KaFarBeyond", "nterm -400\n",
                    "set.pka:1: \"-400\": a pKa value is out of range: give one from -50 to 100"},
        BadFileCase{"LongJunkIsCut", std::string(100, 'x') + " 1\n",
                    "set.pka:1: unknown name \"" + std::string(40, 'x') +
                        "...\": use nterm, cterm, C, D, E, H, K, R or Y"}),
    [](const auto& info) { return std::string(info.param.label); });

// Uses the shared fixture for its folder dir and its write helper, which returns the path of the
// file it wrote.
class PkaFilePathTest : public CliTest {};

TEST_F(PkaFilePathTest, IsReadFromDisk) {
  const fs::path path = write("set.pka", kEight + "Y 9.5\n");
  const PkaSet set = pka_file_set(path.string());
  // Each pka entry is an optional, and comparing one with a plain number is true only when it
  // holds that value.
  EXPECT_EQ(set.pka[GROUP_TYR], 9.5);
  EXPECT_EQ(set.pka[GROUP_NTERM], 8);
}

// A missing file, a folder and a 100,000-byte file must each throw. The check only asks that the
// message start with the full path and ": ", through rfind at position 0.
TEST_F(PkaFilePathTest, AMissingFolderOrHugeFileIsRefused) {
  write("huge.pka", std::string(100'000, '#'));
  for (const char* name : {"missing.pka", ".", "huge.pka"}) {
    try {
      pka_file_set((dir / name).string());
      ADD_FAILURE() << name << " accepted";
    } catch (const UsageError& error) {
      EXPECT_EQ(std::string(error.what()).rfind((dir / name).string() + ": ", 0), 0u)
          << error.what();
    }
  }
}

}  // namespace
}  // namespace solvane::cli::testing
