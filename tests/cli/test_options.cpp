// The command line: what each option sets, and every combination that cannot run.
#include <string>
#include <vector>

#include "cli/errors.h"
#include "cli/options.h"
#include "cli_fixture.h"
#include "core/curve_table.h"

namespace solvane::cli::testing {
namespace {

using Args = std::vector<std::string>;

TEST(OptionsTest, WithoutOptionsTitratesTheFilesAtPh7WithTheStartUpSet) {
  // "-" stays an ordinary entry among the inputs; no check here treats it apart from the file
  // names.
  const Options o = parse_options({"a.fasta", "-", "b.SEQ"});
  EXPECT_EQ(o.inputs, (Args{"a.fasta", "-", "b.SEQ"}));
  EXPECT_FALSE(o.pka_set.has_value());
  EXPECT_FALSE(o.pka_file.has_value());
  // The pH is kept as a grid point, not a real number: pH 7 is point 701, as the PhCase table
  // below shows.
  EXPECT_EQ(o.ph_point, 701);
  EXPECT_FALSE(o.exact || o.report || o.quiet || o.help || o.version);
  // These are optionals read as booleans, so each must be left unset rather than set to an empty
  // value.
  EXPECT_FALSE(o.residue || o.curve_path || o.output_path);
}

TEST(OptionsTest, EveryOptionInBothForms) {
  // The first list gives each value as its own word and uses -o; the second joins values with "="
  // and uses --output and -q. Both must give the same Options.
  for (const Args& args : {Args{"--pka", "tanford", "--ph", "7.4", "--exact", "--curve", "c.csv",
                                "-o", "out.tsv", "--quiet", "x.fasta"},
                           Args{"--pka=tanford", "--ph=7.4", "--exact", "--curve=c.csv",
                                "--output=out.tsv", "-q", "x.fasta"}}) {
    const Options o = parse_options(args);
    EXPECT_EQ(o.pka_set, "tanford");
    // 7.4 falls on grid point 741.
    EXPECT_EQ(o.ph_point, 741);
    EXPECT_TRUE(o.exact);
    EXPECT_EQ(o.curve_path, "c.csv");
    EXPECT_EQ(o.output_path, "out.tsv");
    EXPECT_TRUE(o.quiet);
    EXPECT_EQ(o.inputs, Args{"x.fasta"});
  }
}

TEST(OptionsTest, AfterTwoDashesEverythingIsAFile) {
  // "--" ends the options, so the words after it are file names even though they look like
  // options.
  const Options o = parse_options({"--", "--exact", "-o"});
  EXPECT_EQ(o.inputs, (Args{"--exact", "-o"}));
  EXPECT_FALSE(o.exact);
}

TEST(OptionsTest, TheResidueTakesNoFile) {
  // "asp" is point 4 in the picker order. --residue takes no file, so d.csv is read as the value
  // of --curve, not as an input.
  const Options o = parse_options({"--residue", "asp", "--report", "--curve", "d.csv"});
  EXPECT_EQ(o.residue, 4);
  EXPECT_TRUE(o.report);
}

// A command line that must be refused, with the exact text of the UsageError's what().
struct RefusedCase {
  Args args;
  std::string message;
};

class RefusedOptionsTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedOptionsTest, IsAUsageErrorSayingWhy) {
  // A parse that returns counts as a failure; an exception of any other type escapes the catch and
  // googletest reports it as a failure too.
  try {
    parse_options(GetParam().args);
    FAIL() << "accepted";
  } catch (const UsageError& error) {
    EXPECT_EQ(std::string(error.what()), GetParam().message);
  }
}

// Every refusal names its option and, where it has one, the value given. A repeated option is
// refused even when its two forms differ, and "-o" followed by "--output" is reported under the
// long name. "--exact=yes" is unknown because --exact takes no value.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedOptionsTest,
    ::testing::Values(
        RefusedCase{{}, "no sequence file given; use - for standard input (see --help)"},
        RefusedCase{{"--frobnicate", "x"}, "unknown option --frobnicate (see --help)"},
        RefusedCase{{"-x", "x"}, "unknown option -x (see --help)"},
        RefusedCase{{"--exact=yes", "x"}, "unknown option --exact=yes (see --help)"},
        RefusedCase{{"x", "--ph"}, "--ph needs a value (see --help)"},
        RefusedCase{{"--ph", "15", "x"}, "--ph \"15\": give a pH from 0 to 14, as 7.00"},
        RefusedCase{{"--ph", "-1", "x"}, "--ph \"-1\": give a pH from 0 to 14, as 7.00"},
        RefusedCase{{"--ph", "7,4", "x"}, "--ph \"7,4\": give a pH from 0 to 14, as 7.00"},
        RefusedCase{{"--ph", "seven", "x"}, "--ph \"seven\": give a pH from 0 to 14, as 7.00"},
        RefusedCase{{"--ph", "", "x"}, "--ph \"\": give a pH from 0 to 14, as 7.00"},
        RefusedCase{{"--ph", "nan", "x"}, "--ph \"nan\": give a pH from 0 to 14, as 7.00"},
        RefusedCase{{"--residue", "Xaa"},
                    "--residue \"Xaa\": give an amino acid's one-letter code or three-letter name"},
        RefusedCase{{"--residue", "K", "x.fasta"},
                    "--residue titrates an amino acid: give no file"},
        RefusedCase{{"--pka", "tanford", "--pka-file", "p", "x"},
                    "give --pka or --pka-file, not both"},
        RefusedCase{{"-", "-"}, "standard input (-) can be read only once"},
        RefusedCase{{"--report", "a", "b"}, "--report takes a single file holding a single record"},
        RefusedCase{{"--curve", "c.csv", "a", "b"},
                    "--curve takes a single file, of one record or several: give one file"},
        RefusedCase{{"--curve", "c.csv", "--report", "a", "b"},
                    "--report takes a single file holding a single record"},
        RefusedCase{{"--report", "-"},
                    "--report writes beside the file: give a file, not standard input"},
        RefusedCase{{"--pka-file", "-", "-"}, "standard input (-) can be read only once"},
        // A repeated option would keep its last value in silence.
        RefusedCase{{"--pka", "tanford", "--pka", "grimsley", "x"},
                    "--pka is given twice: give it once"},
        RefusedCase{{"--ph", "7", "--ph=8", "x"}, "--ph is given twice: give it once"},
        RefusedCase{{"-o", "a", "--output", "b", "x"}, "--output is given twice: give it once"},
        RefusedCase{{"--exact", "--exact", "x"}, "--exact is given twice: give it once"},
        RefusedCase{{"-q", "--quiet", "x"}, "--quiet is given twice: give it once"},
        // Options that --pka list and --pka-dump would ignore.
        RefusedCase{{"--pka-dump", "bjellqvist", "--exact"},
                    "--pka-dump titrates nothing: --exact has no use with it"},
        RefusedCase{{"--pka", "list", "--nterm", "0"},
                    "--pka list titrates nothing: --nterm has no use with it"},
        RefusedCase{{"--pka-dump", "bjellqvist", "--pka-file", "missing.pka"},
                    "--pka-dump titrates nothing: --pka-file has no use with it"},
        RefusedCase{{"--pka-dump", "bjellqvist", "--pka", "list"},
                    "give --pka list or --pka-dump, not both"},
        RefusedCase{{"--digits", "-1", "x"},
                    "--digits \"-1\": give a number of decimals from 0 to 17, or all"},
        RefusedCase{{"--digits", "18", "x"},
                    "--digits \"18\": give a number of decimals from 0 to 17, or all"},
        RefusedCase{{"--digits", "three", "x"},
                    "--digits \"three\": give a number of decimals from 0 to 17, or all"},
        RefusedCase{{"--digits", "", "x"},
                    "--digits \"\": give a number of decimals from 0 to 17, or all"}));

TEST(OptionsTest, ListsAndDumpsTakeTheirOutputAndQuiet) {
  // The -q flag is accepted with --pka-dump here, but this test does not check its value.
  const Options o = parse_options({"--pka-dump", "tanford", "-o", "t.pka", "-q"});
  EXPECT_EQ(o.dump_set, "tanford");
  EXPECT_EQ(o.output_path, "t.pka");
}

struct PhCase {
  std::string text;
  // Empty means the text is not accepted as a pH.
  std::optional<int> point;
};

class PhPointTest : public ::testing::TestWithParam<PhCase> {};

TEST_P(PhPointTest, IsTheNearestGridPoint) {
  // The text is rounded to the nearest hundredth and becomes that hundredth plus one: "7.004" and
  // "6.996" both give 701 and "0.01" gives 2. Signs, exponents, surrounding spaces, "inf" and
  // values above 14 give nothing.
  EXPECT_EQ(ph_point_of(GetParam().text), GetParam().point);
}

INSTANTIATE_TEST_SUITE_P(Table, PhPointTest,
                         ::testing::Values(PhCase{"7", 701}, PhCase{"7.0", 701},
                                           PhCase{"7.00", 701}, PhCase{"7.004", 701},
                                           PhCase{"6.996", 701}, PhCase{"7.4", 741}, PhCase{"0", 1},
                                           PhCase{"14", 1401}, PhCase{"14.00", 1401},
                                           PhCase{"0.01", 2}, PhCase{"14.01", std::nullopt},
                                           PhCase{"+7", std::nullopt}, PhCase{"7e0", std::nullopt},
                                           PhCase{" 7", std::nullopt}, PhCase{"7 ", std::nullopt},
                                           PhCase{"inf", std::nullopt}));

struct LabelCase {
  int point;
  std::string label;
};

class GridLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(GridLabelTest, WritesThePointsPhToTwoDecimals) {
  // The reverse of ph_point_of: point 1000 is (1000 - 1) / 100, written "9.99", and 1401 is
  // "14.00".
  EXPECT_EQ(grid_label(GetParam().point), GetParam().label);
}

INSTANTIATE_TEST_SUITE_P(Table, GridLabelTest,
                         ::testing::Values(LabelCase{1, "0.00"}, LabelCase{2, "0.01"},
                                           LabelCase{701, "7.00"}, LabelCase{741, "7.40"},
                                           LabelCase{1000, "9.99"}, LabelCase{1401, "14.00"}));

struct ResidueCase {
  std::string code;
  std::optional<int> number;
};

class ResidueCodeTest : public ::testing::TestWithParam<ResidueCase> {};

TEST_P(ResidueCodeTest, IsThePickersNumber) {
  // Codes count from 1 in the picker's order and ignore case. Only the one-letter code or the
  // three-letter name is taken, so "B", the empty text and "Aspartate" give nothing.
  EXPECT_EQ(residue_number_of(GetParam().code), GetParam().number);
}

// The picker's buttons in order: Ala, Arg, Asn, Asp, Cys, Glu, Gln, Gly, His, Ile, Leu, Lys, Met,
// Phe, Pro, Ser, Thr, Trp, Tyr, Val.
INSTANTIATE_TEST_SUITE_P(
    Table, ResidueCodeTest,
    ::testing::Values(ResidueCase{"A", 1}, ResidueCase{"ala", 1}, ResidueCase{"R", 2},
                      ResidueCase{"D", 4}, ResidueCase{"Asp", 4}, ResidueCase{"c", 5},
                      ResidueCase{"CYS", 5}, ResidueCase{"Q", 7}, ResidueCase{"H", 9},
                      ResidueCase{"lys", 12}, ResidueCase{"W", 18}, ResidueCase{"Y", 19},
                      ResidueCase{"val", 20}, ResidueCase{"B", std::nullopt},
                      ResidueCase{"", std::nullopt}, ResidueCase{"Aspartate", std::nullopt}));

}  // namespace
}  // namespace solvane::cli::testing
