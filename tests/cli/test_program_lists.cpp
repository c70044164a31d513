// Plain lists of sequences (--lines) and the numbers' decimals (--digits): what a person reads,
// and the same numbers as a sequence file gives.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "cli_fixture.h"

namespace solvane::cli::testing {
namespace {

struct ListCase {
  const char* name;
  std::string list;
  std::vector<std::string> line_numbers;  // of the lines that hold a sequence
  std::vector<std::string> sequences;
};

class LineListTest : public CliTest, public ::testing::WithParamInterface<ListCase> {};

// Each line that holds a sequence gives the line a sequence file of that one record gives.
TEST_P(LineListTest, GivesEachLineTheNumbersOfItsSequence) {
  const ListCase& c = GetParam();
  write("list.txt", c.list);
  const ProgramRun listed = run_in_full({"--lines", "--exact", "list.txt"});
  ASSERT_EQ(listed.status, 0) << listed.err;
  const auto rows = rows_of(listed.out);
  ASSERT_EQ(rows.size(), c.sequences.size() + 1);
  for (std::size_t i = 0; i < c.sequences.size(); ++i) {
    write("one.fasta", ">" + c.line_numbers[i] + "\n" + c.sequences[i] + "\n");
    const auto expected = rows_of(run_in_full({"--exact", "one.fasta"}).out);
    ASSERT_EQ(expected.size(), 2u);
    EXPECT_EQ(rows[i + 1], expected[1]) << "line " << c.line_numbers[i];
  }
  // The same list on standard input.
  EXPECT_EQ(run_in_full({"--lines", "--exact", "-"}, c.list).out, listed.out);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LineListTest,
    ::testing::Values(ListCase{"Peptides",
                               "ACDEFGHIK\nGDKHY\nKKRRDE\n",
                               {"1", "2", "3"},
                               {"ACDEFGHIK", "GDKHY", "KKRRDE"}},
                      ListCase{"BlankLinesAndComments",
                               "# tryptic peptides\n\nGDKHY\n   \n#KKK\nDDEEK",
                               {"3", "6"},
                               {"GDKHY", "DDEEK"}},
                      ListCase{"AnyLineEnds",
                               "GDKHY\r\nKKRRD\rDDEEK\n",
                               {"1", "2", "3"},
                               {"GDKHY", "KKRRD", "DDEEK"}},
                      ListCase{"BlanksAroundAndLowerCase", "  gdkhy \t\n", {"1"}, {"gdkhy"}},
                      ListCase{"NamedByTab",
                               "pep1\tKVFGR\npep2\t CELAAAMK \n",
                               {"pep1", "pep2"},
                               {"KVFGR", "CELAAAMK"}},
                      ListCase{"NamedByCommaInQuotes",
                               "\"pep 1\",\"KVFGR\"\nsp|P1|X,GDKHY\n",
                               {"pep 1", "sp|P1|X"},
                               {"KVFGR", "GDKHY"}},
                      ListCase{"PositionNumbersAndAStop",
                               "1 MKTAY IAKQR 11 QISFV\nGDKHY*\n",
                               {"1", "2"},
                               {"MKTAYIAKQRQISFV", "GDKHY"}},
                      ListCase{"ByteOrderMark", "\xEF\xBB\xBFGDKHY\n", {"1"}, {"GDKHY"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A line that holds anything but a sequence, or a name and its sequence, is refused alone, with
// its number and the character; the others are titrated, and the exit status says some were not.
TEST_F(CliTest, LinesThatHoldNoSequenceAreRefusedAlone) {
  write("list.txt",
        "pep1\tKVFGR\npeptide,sequence\nAc-KVFGR\nHello world this is text\npep1 KVFGR\nGDKHY\n");
  const ProgramRun result = run({"--lines", "list.txt"});
  EXPECT_EQ(result.status, 1);
  const std::string holds =
      "; a line of a list holds a sequence, or a name and its sequence after a tab or a comma\n";
  EXPECT_EQ(result.err, "solvane-titrate: list.txt:2: \"u\" is no residue letter" + holds +
                            "solvane-titrate: list.txt:3: \"-\" is no residue letter" + holds +
                            "solvane-titrate: list.txt:4: \"o\" is no residue letter" + holds +
                            "solvane-titrate: list.txt:5: \"pep1\" mixes digits with letters" +
                            holds);
  const auto rows = rows_of(result.out);
  ASSERT_EQ(rows.size(), 3u) << result.out;
  EXPECT_EQ(rows[1][0], "pep1");
  EXPECT_EQ(rows[1][1], "5");
  EXPECT_EQ(rows[2][0], "6");
}

TEST_F(CliTest, ASequenceFileReadAsAListIsRefusedAtItsTitle) {
  write("p.fasta", "GDKHY\n>p2\nKKRR\n");
  const ProgramRun result = run({"--lines", "p.fasta"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "solvane-titrate: p.fasta:2: a title line: this is a sequence file, to read without "
            "--lines\n");
}

TEST_F(CliTest, AListWithoutAnySequenceIsEmpty) {
  write("empty.txt", "# nothing\n\n");
  const ProgramRun result = run({"--lines", "empty.txt"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "solvane-titrate: empty.txt: empty, no sequence record\n");
}

struct DigitsCase {
  const char* name;
  std::vector<std::string> digits;  // the option, or nothing for the default
  int decimals;
};

class DigitsTest : public CliTest, public ::testing::WithParamInterface<DigitsCase> {};

// Every number of the line is the full one, rounded to that many decimals, the pI columns too.
TEST_P(DigitsTest, RoundsEveryNumberOfTheLine) {
  write("p.fasta", ">lyso\nKVFGRCELAAAMKRHGLDNYRGYSLGNWVCAAKFESNFNTQATNRNTDGSTDYGILQINSRWW\n");
  const std::vector<std::string> columns = {"--exact", "--predicted", "--interval", "0.9"};
  std::vector<std::string> args = GetParam().digits;
  args.insert(args.end(), columns.begin(), columns.end());
  args.push_back("p.fasta");
  const ProgramRun rounded = run(args);
  ASSERT_EQ(rounded.status, 0) << rounded.err;
  std::vector<std::string> full_args = columns;
  full_args.push_back("p.fasta");
  const auto full = rows_of(run_in_full(full_args).out)[1];
  const auto row = rows_of(rounded.out)[1];
  ASSERT_EQ(row.size(), full.size());
  for (std::size_t i = 2; i < row.size(); ++i) {
    char expected[64];
    std::snprintf(expected, sizeof expected, "%.*f", GetParam().decimals,
                  std::strtod(full[i].c_str(), nullptr));
    EXPECT_EQ(row[i], expected) << "column " << i << ", in full " << full[i];
  }
}

INSTANTIATE_TEST_SUITE_P(Table, DigitsTest,
                         ::testing::Values(DigitsCase{"Default", {}, 3},
                                           DigitsCase{"None", {"--digits", "0"}, 0},
                                           DigitsCase{"One", {"--digits=1"}, 1},
                                           DigitsCase{"Ten", {"--digits", "10"}, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ZeroCase {
  const char* name;
  const char* sequence;
  const char* ph;
  const char* digits;
  const char* charge;  // as the line must write it
};

class RoundedToZeroTest : public CliTest, public ::testing::WithParamInterface<ZeroCase> {};

// A negative charge whose text is zero is written without a sign: "-0.000" would be a
// negative charge that no reader can tell from zero. Each row's charge is negative in full.
TEST_P(RoundedToZeroTest, HasNoSign) {
  const ZeroCase& c = GetParam();
  write("p.fasta", std::string(">p\n") + c.sequence + "\n");
  const auto full = rows_of(run_in_full({"--ph", c.ph, "p.fasta"}).out);
  ASSERT_EQ(full.size(), 2u);
  ASSERT_LT(*number(full[1][3]), 0) << "the row tests no negative charge: " << full[1][3];
  const auto rows = rows_of(run({"--digits", c.digits, "--ph", c.ph, "p.fasta"}).out);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1][3], c.charge) << "in full " << full[1][3];
}

// KVFGR at pH 11.54 has a charge of -0.0000379, GDKHY at pH 7.76 one of -0.000597.
INSTANTIATE_TEST_SUITE_P(
    Table, RoundedToZeroTest,
    ::testing::Values(ZeroCase{"ThreeDecimals", "KVFGR", "11.54", "3", "0.000"},
                      ZeroCase{"FourDecimals", "KVFGR", "11.54", "4", "0.0000"},
                      ZeroCase{"FiveDecimalsShowIt", "KVFGR", "11.54", "5", "-0.00004"},
                      ZeroCase{"NoDecimals", "GDKHY", "7.76", "0", "0"},
                      ZeroCase{"TwoDecimals", "GDKHY", "7.76", "2", "0.00"},
                      ZeroCase{"ThreeDecimalsShowIt", "GDKHY", "7.76", "3", "-0.001"}),
    [](const auto& info) { return std::string(info.param.name); });

// The exact and predicted pI as well as the grid pHi and the charge.
TEST_F(CliTest, AllDigitsGiveTheShortestTextOfEachNumber) {
  write("p.fasta", ">lyso\nKVFGRCELAAAMKRHGLDNYRGYSLGNWVCAAKFESNFNTQATNRNTDGSTDYGILQINSRWW\n");
  const auto row = rows_of(
      run({"--digits", "ALL", "--exact", "--predicted", "--interval", "0.9", "p.fasta"}).out)[1];
  ASSERT_EQ(row.size(), 8u);
  for (std::size_t i = 2; i < row.size(); ++i) {
    char shortest[64];
    const double x = std::strtod(row[i].c_str(), nullptr);
    // No shorter text reads back as the same double, and this one does.
    int digits = 1;
    for (; digits <= 17; ++digits) {
      std::snprintf(shortest, sizeof shortest, "%.*g", digits, x);
      if (std::strtod(shortest, nullptr) == x) break;
    }
    EXPECT_EQ(std::strtod(row[i].c_str(), nullptr), x);
    EXPECT_LE(row[i].size(), std::string(shortest).size() + 1) << row[i] << " " << shortest;
    EXPECT_GE(digits, 10) << "column " << i << " in full, not to the millionth: " << row[i];
  }
}

}  // namespace
}  // namespace solvane::cli::testing
