// Every built-in pKa set by name, the chain settings, and the set files solvane-titrate reads
// and writes, against the tests' own bisection.
#include <random>
#include <sstream>
#include <string>

#include "core/pka_table.h"

#include "cli_fixture.h"
#include "published_sets.h"

namespace solvane::cli::testing {
namespace {

using solvane::testing::PublishedSet;
using solvane::testing::ReferenceChain;

// Real proteins, chains starting and ending with the residues terminal rules know, and a few
// generated ones.
std::vector<Sequence> records() {
  // A fixed seed, so every test that calls records() sees the same list.
  std::mt19937_64 random(5);
  // Each hand-made title names its first and last residue, e.g. "ala_to_asp" is "AKDEHRYCWD". Its
  // first letters are the ones the list's N-terminal rules name.
  std::vector<Sequence> list = {
      {"lysozyme",
       "KVFGRCELAAAMKRHGLDNYRGYSLGNWVCAAKFESNFNTQATNRNTDGSTDYGILQINSRWWCNDGRTPGSRNLCNIPCSALLSS"
       "DITASVNCAKKIVSDGNGMNAWVAWRNRCKGTDVQAWIRGCRL"},
      {"ala_to_asp", "AKDEHRYCWD"},
      {"met_to_glu", "MKHHRDDE"},
      {"ser", "SGKE"},
      {"pro", "PKRD"},
      {"thr", "TDDDK"},
      {"val", "VCCKD"},
      {"glu", "EEKKHK"},
      // Under solomon its charge is exactly 0 at pH 6.00, between the two signs.
      {"no_side_chains", "GGGG"}};
  // Twenty generated chains, 50 residues long and then 37 longer each, up to 50 + 19 * 37 = 753.
  for (int i = 0; i < 20; ++i)
    list.push_back({"gen" + std::to_string(i), protein(random, 50 + i * 37)});
  return list;
}

class SetByNameTest : public CliTest, public ::testing::WithParamInterface<PublishedSet> {};

TEST_P(SetByNameTest, GivesTheBisectionsPhiForEveryRecord) {
  const auto list = records();
  write("p.fasta", fasta(list));
  // Names are taken in any case.
  std::string name = GetParam().name;
  // Upper-cases the first letter of the set's name: the program must take a name in any case.
  name[0] = static_cast<char>(std::toupper(name[0]));
  // With --exact the table has a fifth column, index 4, beside the pHi in column 2.
  const ProgramRun result = run_in_full({"--pka", name, "--exact", "p.fasta"});
  ASSERT_EQ(result.status, 0) << result.err;
  const auto rows = rows_of(result.out);
  ASSERT_EQ(rows.size(), list.size() + 1);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto expected = solvane::testing::reference_pi(GetParam(), ReferenceChain{list[i].body});
    const auto exact = number(rows[i + 1][4]);
    // The program and the bisection must agree on whether a pI exists. A record without one is
    // skipped.
    ASSERT_EQ(exact.has_value(), expected.has_value()) << list[i].title;
    if (!exact) continue;
    // The exact column must be within 1.5e-6 of the bisection. The pHi column is held only to
    // 0.0051.
    EXPECT_NEAR(*exact, *expected, 1.5e-6) << list[i].title;
    const auto grid = number(rows[i + 1][2]);
    ASSERT_TRUE(grid.has_value()) << list[i].title;
    EXPECT_NEAR(*grid, *expected, 0.0051) << list[i].title;
  }
}

// A set written out as a pKa file and read back titrates every record to the same bits.
TEST_P(SetByNameTest, WrittenOutAndReadBackGivesTheSameLines) {
  write("p.fasta", fasta(records()));
  // Writes the named set to set.pka through -o.
  const ProgramRun dumped = run({"--pka-dump", GetParam().name, "-o", "set.pka"});
  ASSERT_EQ(dumped.status, 0) << dumped.err;
  const ProgramRun by_name = run_in_full({"--pka", GetParam().name, "--exact", "p.fasta"});
  const ProgramRun by_file = run_in_full({"--pka-file", "set.pka", "--exact", "p.fasta"});
  ASSERT_EQ(by_file.status, 0) << by_file.err;
  // The file round trip must reproduce every byte of the by-name output.
  EXPECT_EQ(by_file.out, by_name.out);
}

// Each test is named after its set.
INSTANTIATE_TEST_SUITE_P(Sets, SetByNameTest,
                         ::testing::ValuesIn(solvane::testing::published_sets()),
                         [](const auto& info) { return info.param.name; });

TEST_F(CliTest, TheListNamesEverySetWithItsSource) {
  const ProgramRun result = run({"--pka", "list"});
  ASSERT_EQ(result.status, 0) << result.err;
  for (const PublishedSet& set : solvane::testing::published_sets()) {
    // Each set's row begins on a new line with two blanks, and a blank follows the name.
    EXPECT_NE(result.out.find("\n  " + set.name + " "), std::string::npos) << set.name;
  }
  EXPECT_NE(result.out.find("source: Kozlowski, Nucleic Acids Res. 49 (2021) W285-W292"),
            std::string::npos);
  EXPECT_NE(result.out.find("nterm by the first residue: A 7.59, E 7.7, M 7, P 8.36, S 6.93, "
                            "T 6.82, V 7.44"),
            std::string::npos);
}

// The desktop's "Set" menu and the list agree: the same order, the same explanation under each
// set's row, and rows that a script still finds by their two-blank indent.
TEST_F(CliTest, TheListGivesTheSetsInTheMenusOrderWithTheirExplanations) {
  const ProgramRun result = run({"--pka", "list"});
  ASSERT_EQ(result.status, 0) << result.err;
  std::vector<std::string> lines;
  std::istringstream text(result.out);
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  std::vector<std::string> rows;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    // A row is indented by exactly two blanks. Explanation lines, with four, fail the line[2] test
    // and are skipped.
    if (line.size() < 3 || line.compare(0, 2, "  ") != 0 || line[2] == ' ') continue;
    // The set's name runs from column 2 to the next blank. With no blank, find gives npos and
    // substr takes the rest of the line.
    rows.push_back(line.substr(2, line.find(' ', 2) - 2));
    // Every row must be followed by its explanation line.
    ASSERT_LT(i + 1, lines.size());
    const BuiltinPkaSet* set = find_builtin_pka_set(rows.back());
    ASSERT_NE(set, nullptr) << rows.back();
    EXPECT_EQ(lines[i + 1], "    " + pka_set_explanation(*set));
  }
  std::vector<std::string> menu;
  for (const BuiltinPkaSet* set : pka_sets_in_menu_order()) menu.emplace_back(set->name);
  // The rows must come in menu order and name every published set, no more.
  EXPECT_EQ(rows, menu);
  EXPECT_EQ(rows.size(), solvane::testing::published_sets().size());
}

TEST_F(CliTest, AFreeAminoAcidTakesNoChainSettingsAndAnUnknownSetIsNamed) {
  const ProgramRun residue = run_in_full({"--residue", "K", "--nterm", "0"});
  // Status 2, as for any refused option.
  EXPECT_EQ(residue.status, 2);
  EXPECT_EQ(residue.err,
            "solvane-titrate: --residue titrates a free amino acid: it takes no chain settings\n");
  const ProgramRun dump = run({"--pka-dump", "nope"});
  EXPECT_EQ(dump.status, 2);
  // The message starts with the unknown name and goes on with the names that are accepted.
  EXPECT_EQ(dump.err.rfind("solvane-titrate: unknown pKa set \"nope\": use default, ", 0), 0u)
      << dump.err;
}

TEST_F(CliTest, AReportWithAnotherSetOrChainNamesThemOnItsLastLine) {
  write("c.SEQ", ">c\nMKCCDH\n");
  ASSERT_EQ(run_in_full({"--report", "c.SEQ"}).status, 0);
  const std::string plain = read_file(dir / "c.TIT");
  // The second run rewrites c.TIT. The option is spelled "Tanford", yet the last line names the
  // set in lower case.
  ASSERT_EQ(run_in_full({"--report", "--pka", "Tanford", "--disulfides", "1", "c.SEQ"}).status, 0);
  const std::string named = read_file(dir / "c.TIT");
  const std::string last =
      "pKa set tanford; free N-termini 1, free C-termini 1, disulfide "
      "bridges 1, modified Lys 0\r\n";
  ASSERT_GT(named.size(), last.size());
  EXPECT_EQ(named.substr(named.size() - last.size()), last);
  // With the start-up set and chain settings, the report has no such line.
  EXPECT_EQ(plain.find("pKa set"), std::string::npos);
}

TEST_F(CliTest, TheDefaultChainSettingsChangeNoBit) {
  write("p.fasta", fasta(records()));
  const ProgramRun implicit = run_in_full({"--exact", "p.fasta"});
  // Each option is spelled at the value used when it is left out.
  const ProgramRun spelled = run_in_full({"--nterm", "1", "--cterm", "1", "--disulfides", "0",
                                          "--modified-lys", "0", "--exact", "p.fasta"});
  EXPECT_EQ(spelled.status, 0);
  // Same bytes, not merely close numbers.
  EXPECT_EQ(spelled.out, implicit.out);
}

// The four numbers follow the options' order: free N-termini, free C-termini, disulfide bridges,
// modified Lys.
struct ChainCase {
  const char* label;
  std::vector<std::string> args;
  ReferenceChain chain;  // without its letters
};

class ChainOptionTest : public CliTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(ChainOptionTest, GivesTheBisectionsPhiOfThatChain) {
  const std::string body = "MKCCDCCEHRYKKKKCC";  // 6 Cys, 5 Lys
  write("c.fasta", ">chain\n" + body + "\n");
  std::vector<std::string> args = GetParam().args;
  args.insert(args.end(), {"--exact", "c.fasta"});
  const ProgramRun result = run_in_full(args);
  ASSERT_EQ(result.status, 0) << result.err;
  ReferenceChain chain = GetParam().chain;
  // The chain case comes without letters; the body is put in here.
  chain.letters = body;
  // The options choose no set, so the bisection uses published_sets()[0].
  const auto expected =
      solvane::testing::reference_pi(solvane::testing::published_sets()[0], chain);
  ASSERT_TRUE(expected.has_value());
  // Row 1, column 4: the only record's exact pI.
  EXPECT_NEAR(*number(rows_of(result.out)[1][4]), *expected, 1.5e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ChainOptionTest,
    ::testing::Values(ChainCase{"AcetylatedAmine", {"--nterm", "0"}, {"", 0, 1, 0, 0}},
                      ChainCase{"AmidatedCarboxyl", {"--cterm=0"}, {"", 1, 0, 0, 0}},
                      ChainCase{"ThreeChains", {"--nterm", "3", "--cterm", "3"}, {"", 3, 3, 0, 0}},
                      ChainCase{"ThreeBridges", {"--disulfides", "3"}, {"", 1, 1, 3, 0}},
                      ChainCase{"ModifiedLysines", {"--modified-lys", "5"}, {"", 1, 1, 0, 5}},
                      ChainCase{"Everything",
                                {"--nterm", "0", "--disulfides", "2", "--modified-lys", "1"},
                                {"", 0, 1, 2, 1}}),
    [](const auto& info) { return std::string(info.param.label); });

// Two bridges need 4 Cys. "fits" (CCCCK) has 4, "short" (CK) has 1, and "also" (CCKC) has 3.
TEST_F(CliTest, ARecordTheChainSettingsDoNotFitGetsEmptyNumbersAndStatusOne) {
  write("two.fasta", ">fits\nCCCCK\n>short\nCK\n>also\nCCKC\n");
  const ProgramRun result = run_in_full({"--disulfides", "2", "two.fasta", "-o", "out.tsv"});
  // One unfit record is enough for status 1; the others are still titrated.
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "solvane-titrate: short: 2 disulfide bridges need 4 Cys; the chain has 1\n"
            "solvane-titrate: also: 2 disulfide bridges need 4 Cys; the chain has 3\n");
  const auto rows = rows_of(read_file(dir / "out.tsv"));
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_NE(rows[1][2], "") << "the record that fits is titrated";
  // The unfit records keep their name and letter count, with blank numbers.
  EXPECT_EQ(rows[2], (std::vector<std::string>{"short", "2", "", ""}));
  EXPECT_EQ(rows[3], (std::vector<std::string>{"also", "4", "", ""}));
}

struct BadOptionCase {
  const char* label;
  std::vector<std::string> args;
  std::string message;
};

class BadChainOptionTest : public CliTest, public ::testing::WithParamInterface<BadOptionCase> {};

TEST_P(BadChainOptionTest, SaysWhatIsAllowed) {
  write("p.fasta", ">p\nK\n");
  std::vector<std::string> args = GetParam().args;
  args.push_back("p.fasta");
  const ProgramRun result = run_in_full(args);
  // Refused before any titration: status 2 and nothing on standard output.
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err, "solvane-titrate: " + GetParam().message + "\n");
  EXPECT_EQ(result.out, "");
}

// The message quotes the argument as given. "1e3" and "1.5" are refused like words, and the
// 20-digit value lies past the bound.
INSTANTIATE_TEST_SUITE_P(
    Table, BadChainOptionTest,
    ::testing::Values(
        BadOptionCase{"Negative",
                      {"--disulfides", "-1"},
                      "--disulfides \"-1\": the number of disulfide bridges must be a whole "
                      "number from 0 to 1099511627776"},
        BadOptionCase{"NotANumber",
                      {"--nterm", "one"},
                      "--nterm \"one\": the number of free N-termini must be a whole number "
                      "from 0 to 1099511627776"},
        BadOptionCase{"Fraction",
                      {"--cterm", "1.5"},
                      "--cterm \"1.5\": the number of free C-termini must be a whole number "
                      "from 0 to 1099511627776"},
        BadOptionCase{"Absurd",
                      {"--modified-lys", "99999999999999999999"},
                      "--modified-lys \"99999999999999999999\": the number of modified Lys must "
                      "be a whole number from 0 to 1099511627776"},
        BadOptionCase{"AbsurdFirst",
                      {"--nterm", "1e3"},
                      "--nterm \"1e3\": the number of free N-termini must be a whole number "
                      "from 0 to 1099511627776"}),
    [](const auto& info) { return std::string(info.param.label); });

struct RuleFileCase {
  const char* label;
  std::string text;
  std::string message;
};

class BadRuleFileTest : public CliTest, public ::testing::WithParamInterface<RuleFileCase> {};

const std::string kNine = "nterm 8\ncterm 3\nC 9\nD 4\nE 4\nH 6\nK 10\nR 12\nY 10\n";

TEST_P(BadRuleFileTest, IsRefusedWithItsLine) {
  write("p.fasta", ">p\nK\n");
  write("r.pka", GetParam().text);
  const ProgramRun result = run_in_full({"--pka-file", "r.pka", "p.fasta"});
  EXPECT_EQ(result.status, 2);
  // The message names the file and line of the refused line.
  EXPECT_EQ(result.err, "solvane-titrate: " + GetParam().message + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadRuleFileTest,
    ::testing::Values(
        RuleFileCase{"ResidueThatDoesNotExist", kNine + "nterm J 7\n",
                     "r.pka:10: no residue \"J\": a rule names one upper-case one-letter code"},
        RuleFileCase{"ThreeLetterResidue", kNine + "cterm Asp 4.5\n",
                     "r.pka:10: no residue \"Asp\": a rule names one upper-case one-letter code"},
        RuleFileCase{"RuleForASideChain", kNine + "K A 10\n",
                     "r.pka:10: expected \"name value\" or \"nterm|cterm residue value\""},
        RuleFileCase{"RepeatedRule", kNine + "nterm A 7\nnterm A 7.5\n",
                     "r.pka:11: \"nterm A\" is given twice"},
        RuleFileCase{"RuleWithoutAValue", kNine + "nterm A -\n",
                     "r.pka:10: a rule needs a pKa value, not \"-\""},
        RuleFileCase{"RuleOutOfRange", kNine + "cterm D -400\n",
                     "r.pka:10: \"-400\": a pKa value is out of range: give one from -50 to 100"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(CliTest, AGroupLeftOutOfAPkaFileDoesNotTitrate) {
  write("p.fasta", ">p\nCCCCK\n");
  // "-" leaves Cys without a pKa. The text after '#' on the same line is a comment.
  write("no_cys.pka",
        "nterm 9.69\ncterm 2.2\nC -  # thiols left alone\nD 3.8\nE 4.25\n"
        "H 6.01\nK 10.53\nR 12.48\nY 10.07\n");
  write("p2.fasta", ">p\nK\n");
  const ProgramRun without_cys = run_in_full({"--pka-file", "no_cys.pka", "p.fasta"});
  const ProgramRun no_cys_at_all = run_in_full({"p2.fasta"});
  ASSERT_EQ(without_cys.status, 0) << without_cys.err;
  // CCCCK without titrating Cys must give the same pHi as a lone K under the start-up set.
  EXPECT_EQ(rows_of(without_cys.out)[1][2], rows_of(no_cys_at_all.out)[1][2]);
}

TEST_F(CliTest, AChainWithoutARuleIsNotTitratedWithTheTablesOfOneWithARule) {
  // The set leaves the N-terminus out, except after Ala: a chain that begins with Met has none.
  write("rule.pka",
        "nterm -\ncterm 3.55\nC 9\nD 4.05\nE 4.45\nH 5.98\nK 10\nR 12\nY 10\nnterm A -1\n");
  write("both.fasta", ">a\nAKDECH\n>m\nMKDECH\n");
  write("met.fasta", ">m\nMKDECH\n");
  const ProgramRun both = run_in_full({"--pka-file", "rule.pka", "both.fasta"});
  const ProgramRun met_alone = run_in_full({"--pka-file", "rule.pka", "met.fasta"});
  ASSERT_EQ(both.status, 0) << both.err;
  ASSERT_EQ(met_alone.status, 0) << met_alone.err;
  // Record m must come out the same whether A-led record a precedes it or not, so the rule for Ala
  // does not reach m.
  EXPECT_EQ(rows_of(both.out)[2], rows_of(met_alone.out)[1]);
  // The charge at pH 7 must differ between the Ala-led and the Met-led chain.
  EXPECT_NE(rows_of(both.out)[1][3], rows_of(met_alone.out)[1][3]);
}

}  // namespace
}  // namespace solvane::cli::testing
