// The program as users run it, checked against the engine's own runs as the desktop makes them:
// the same pHi and charge to the last bit, the same report bytes, the same residue curve.
#include <algorithm>
#include <string>
#include <vector>

#include "cli_fixture.h"

namespace solvane::cli::testing {
namespace {

// The charge-table index the program's default --ph reaches. expect_lines_match turns it into the
// header label: (701 - 1) / 100 = 7 and (701 - 1) % 100 = 0 print as "7.00".
constexpr int kPh7 = 701;

// The example files in kExamples. Each test copies the ones it needs into dir before running them.
// ReportTest takes each name as its parameter.
const std::vector<std::string> kExampleNames = {"bovine_BPTI.SEQ",
                                                "bovine_alpha_lactalbumin.SEQ",
                                                "bovine_beta_lactoglobulin.SEQ",
                                                "bovine_ribonuclease_A.SEQ",
                                                "bovine_serum_albumin.SEQ",
                                                "hen_lysozyme.SEQ",
                                                "human_carbonic_anhydrase_2.SEQ",
                                                "human_fibronectin.SEQ",
                                                "human_insulin.SEQ",
                                                "human_lysozyme.SEQ",
                                                "human_polyubiquitin_C.SEQ",
                                                "human_titin.SEQ",
                                                "sperm_whale_myoglobin.SEQ"};

// The residues the length column counts: letters of either case, nothing else.
std::size_t ascii_letters(const std::string& body) {
  // A byte counts only if it lies in 'A'..'Z' or 'a'..'z'. Digits, blanks, '*', '-' and bytes of
  // 0x80 and above are skipped. The accented_bytes record "K\xE9\xFF\x9Ad" therefore counts 2.
  return static_cast<std::size_t>(std::count_if(body.begin(), body.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  }));
}

// Adds to CliTest a check that compares the program's table line by line with a fresh engine run.
// It also adds a way to put example files into the test's own directory.
class ProgramTest : public CliTest {
 protected:
  // Each record's line against the engine's run on the record's body: name, length, pHi and
  // the charge at `point`, all to the last bit.
  void expect_lines_match(const std::vector<Sequence>& records, const std::string& output,
                          int point = kPh7,
                          const std::function<void(Workspace&)>& pka = install_default_pka) {
    // The header row plus one row per record: 12 records must give 13 rows.
    const auto rows = rows_of(output);
    ASSERT_EQ(rows.size(), records.size() + 1);
    char label[16];
    // Builds the pH label from the index: 741 gives 740, printed as "7.40"; 1 gives "0.00"; 1401
    // gives "14.00".
    std::snprintf(label, sizeof label, "%d.%02d", (point - 1) / 100, (point - 1) % 100);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"name", "length", "pHi",
                                                 std::string("charge_pH") + label}));
    for (std::size_t i = 0; i < records.size(); ++i) {
      const auto& fields = rows[i + 1];
      ASSERT_EQ(fields.size(), 4u) << "record " << i;
      // The expected name is the title up to its first blank. The appended blank gives split a
      // blank to cut at even for a title with none, so "termini_only" still yields "termini_only".
      EXPECT_EQ(fields[0], split(records[i].title + " ", ' ')[0]) << i;
      // A new Reference per record, built with the same pKa installer the program is told to use,
      // so no state carries over from the previous record.
      Reference reference(pka);
      // The engine titrates the body through a file. reference.SEQ is rewritten for every record.
      reference.titrate_body(records[i].body, dir / "reference.SEQ");
      // The length column counts letters only, so lower case counts and "12345 *-" gives 0.
      EXPECT_EQ(fields[1], std::to_string(ascii_letters(records[i].body))) << i;
      // A body without a residue letter, as an empty one, is not titrated.
      if (ascii_letters(records[i].body) == 0) {
        EXPECT_EQ(fields[2], "") << i;
        EXPECT_EQ(fields[3], "") << i;
        continue;
      }
      // Compared bit for bit, so the printed decimal must parse back to the very double the engine
      // computed.
      EXPECT_TRUE(same_bits(number(fields[2]), reference.ws->phi)) << "pHi of record " << i;
      // The charge is read at the same index that named the header column.
      EXPECT_TRUE(same_bits(number(fields[3]), reference.ws->charge[point])) << "charge " << i;
    }
  }

  // With default options, copy_file fails if the file is already in dir, so each name is copied at
  // most once per test. The returned path is the copy. A report written beside it lands in dir,
  // never in kExamples.
  fs::path copy_example(const std::string& name) {
    fs::copy_file(kExamples / name, dir / name);
    return dir / name;
  }
};

TEST_F(ProgramTest, EveryExampleFileGivesOneLineWithTheDesktopsNumbers) {
  std::vector<std::string> args;
  // All examples go on one command line. Row i + 1 must then belong to the i-th argument.
  for (const std::string& name : kExampleNames) args.push_back(copy_example(name).string());
  const ProgramRun result = run_in_full(args);
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  const auto rows = rows_of(result.out);
  ASSERT_EQ(rows.size(), kExampleNames.size() + 1);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"name", "length", "pHi", "charge_pH7.00"}));
  for (std::size_t i = 0; i < kExampleNames.size(); ++i) {
    Reference reference;
    // The engine opens the file as the desktop does, header and all.
    reference.open_and_titrate(dir / kExampleNames[i]);
    const auto& fields = rows[i + 1];
    // rfind(…, 0) == 0 is a prefix test: every name must begin with "sp|".
    EXPECT_EQ(fields[0].rfind("sp|", 0), 0u) << fields[0];
    // The length is checked against the workspace's sequence, not the file text, which also holds
    // the header line.
    EXPECT_EQ(fields[1], std::to_string(ascii_letters(reference.ws->sequence)));
    EXPECT_TRUE(same_bits(number(fields[2]), reference.ws->phi)) << kExampleNames[i];
    EXPECT_TRUE(same_bits(number(fields[3]), reference.ws->charge[kPh7])) << kExampleNames[i];
  }
}

// Each example ends with its line end, so that the files joined are a file of one record each.
TEST_F(ProgramTest, TheExamplesJoinedGiveOneRecordEach) {
  std::string joined;
  for (const std::string& name : kExampleNames) {
    const std::string content = read_file(kExamples / name);
    // If any file lacked its final line end, its last body line and the next file's header would
    // run together.
    EXPECT_TRUE(content.ends_with("\r\n")) << name;
    joined += content;
  }
  write("all.fasta", joined);
  const ProgramRun result = run_in_full({"all.fasta"});
  ASSERT_EQ(result.status, 0) << result.err;
  const auto rows = rows_of(result.out);
  ASSERT_EQ(rows.size(), kExampleNames.size() + 1);
  // Rows from index 1 on: each record's name must still begin with "sp|" after joining.
  for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_EQ(rows[i][0].rfind("sp|", 0), 0u);
}

// Parametrised by example file name, one test per file.
class ReportTest : public ProgramTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(ReportTest, IsTheDesktopsReportByteForByte) {
  const fs::path file = copy_example(GetParam());
  // The report is the file's stem with ".TIT", written beside the copy in dir.
  const fs::path report = dir / (file.stem().string() + ".TIT");
  Reference reference;
  reference.open_and_titrate(file);
  // The desktop run has just written the report, so an empty read means it did not.
  const std::string expected = read_file(report);
  ASSERT_NE(expected, "");
  // The report is removed so that the read below sees only what the program writes, not the
  // desktop's leftover.
  fs::remove(report);
  // A relative path: the report still names the file as the file dialog would, absolutely.
  const ProgramRun result = run_in_full({"--report", GetParam()});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(read_file(report), expected);
  // A header and one row for the single record.
  EXPECT_EQ(rows_of(result.out).size(), 2u);
}

struct LocaleCase {
  const char* label;
  const char* locale;
  const char* phi_line;  // of the report, which alone follows the user's separator
};

class LocaleTest : public ProgramTest, public ::testing::WithParamInterface<LocaleCase> {};

TEST_P(LocaleTest, OnlyTheReportFollowsTheUsersDecimalSeparator) {
  write("tiny.SEQ", ">tiny\nGDKHY\n");
  // The run without a locale environment is the baseline for standard output.
  const ProgramRun in_c = run_in_full({"--exact", "tiny.SEQ"});
  const ProgramRun result =
      run_in_full({"--exact", "--report", "tiny.SEQ"}, "", locale_environment(GetParam().locale));
  ASSERT_EQ(result.status, 0) << result.err;
  // Standard output is the same bytes whatever the locale.
  EXPECT_EQ(result.out, in_c.out);
  const std::string report = read_file(dir / "tiny.TIT");
  // rfind takes the last "pH i", and the rest of the report must be exactly that line and CRLF:
  // the pHi line closes the report.
  EXPECT_EQ(report.substr(report.rfind("pH i")), std::string(GetParam().phi_line) + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Table, LocaleTest,
    ::testing::Values(LocaleCase{"Comma", solvane::testing::kCommaLocale, "pH i          007,755"},
                      LocaleCase{"NonAsciiPoint", solvane::testing::kNonAsciiLocale,
                                 "pH i          007.755"}),
    [](const auto& info) { return std::string(info.param.label); });

// The test name is the file name up to its first '.', e.g. "hen_lysozyme.SEQ" becomes
// "hen_lysozyme".
INSTANTIATE_TEST_SUITE_P(Examples, ReportTest, ::testing::ValuesIn(kExampleNames),
                         [](const auto& info) {
                           return info.param.substr(0, info.param.find('.'));
                         });

struct LineEndCase {
  const char* label;
  std::string line_end;
};

// Lets gtest print a case by its label instead of the struct's raw bytes.
void PrintTo(const LineEndCase& c, std::ostream* out) {
  *out << c.label;
}

class LineEndTest : public ProgramTest, public ::testing::WithParamInterface<LineEndCase> {};

TEST_P(LineEndTest, MultiRecordFilesGiveTheEnginesNumbers) {
  // A fixed seed, so every run draws the same twelve records.
  std::mt19937_64 random(5);
  std::vector<Sequence> records;
  for (int i = 0; i < 12; ++i) {
    records.push_back(
        {"rec" + std::to_string(i) + " some description", protein(random, 1 + random() % 700)});
  }
  const fs::path file = write("many.fasta", fasta(records, GetParam().line_end));
  const ProgramRun result = run_in_full({file.string()});
  ASSERT_EQ(result.status, 0) << result.err;
  expect_lines_match(records, result.out);
  // And the very same lines when the file comes on standard input.
  const ProgramRun piped = run_in_full({"-"}, read_file(file));
  ASSERT_EQ(piped.status, 0) << piped.err;
  EXPECT_EQ(piped.out, result.out);
}

// LF, CRLF and lone CR line ends must give identical numbers.
INSTANTIATE_TEST_SUITE_P(Table, LineEndTest,
                         ::testing::Values(LineEndCase{"LF", "\n"}, LineEndCase{"CRLF", "\r\n"},
                                           LineEndCase{"CR", "\r"}),
                         [](const auto& info) { return std::string(info.param.label); });

// Sequences chosen for what they exercise, each titrated as its own record of one file.
const std::vector<Sequence> kTable = {
    {"termini_only", "AGLV"},
    {"lower_case", "mkvlaagidhkdrycwekr"},
    {"empty_in_the_middle", ""},
    {"one_lysine", "K"},
    {"one_aspartate", "D"},
    {"no_letters", "12345 *-"},
    {"odd_letters", "UUXXBZJO"},
    {"all_arginine", std::string(60, 'R')},
    {"all_cysteine", std::string(300, 'C')},
    {"charge_never_crosses", std::string(50, 'R') + "K"},
    {"near_neutral_at_pH_14", std::string(34, 'R')},
    {"accented_bytes",
     "K\xE9\xFF\x9A"
     "d"},
    {"histidine_tag", "MGSSHHHHHHSSGLVPRGSH"},
    {"long_acidic", std::string(5000, 'E') + std::string(100, 'K')},
};

// One file holding every kTable record in order. The empty and letterless ones must come out with
// blank pHi and charge.
TEST_F(ProgramTest, ATableOfSequencesGivesTheEnginesNumbers) {
  const fs::path file = write("table.fasta", fasta(kTable));
  const ProgramRun result = run_in_full({file.string()});
  ASSERT_EQ(result.status, 0) << result.err;
  expect_lines_match(kTable, result.out);
}

// The values --pka tanford is expected to select, set over the start-up set. Any entry not
// assigned here keeps its start-up value.
void install_tanford_by_hand(Workspace& ws) {
  install_default_pka(ws);
  ws.pka_nterm = 8.0;
  ws.pka_cterm = 3.5;
  ws.pka[LETTER_C] = 9.3;
  ws.pka[LETTER_D] = 4.5;
  ws.pka[LETTER_E] = 4.6;
  ws.pka[LETTER_H] = 6.2;
  ws.pka[LETTER_K] = 10.4;
  ws.pka[LETTER_R] = 12.0;
  ws.pka[LETTER_Y] = 9.7;
}

// Differs from the start-up set only in His.
void install_lehninger_by_hand(Workspace& ws) {
  install_default_pka(ws);
  ws.pka[LETTER_H] = 6.0;
}

// The options to pass, the installer that gives the engine the same pKa, and the charge index
// those options select.
struct SetCase {
  const char* label;
  std::vector<std::string> args;
  std::function<void(Workspace&)> pka;
  int point;
};

void PrintTo(const SetCase& c, std::ostream* out) {
  *out << c.label;
}

class GeneratedTest : public ProgramTest, public ::testing::WithParamInterface<SetCase> {};

// Generated sequences of every length a proteome holds, some lower-case, some with blanks.
TEST_P(GeneratedTest, EveryRecordGivesTheEnginesNumbers) {
  // A fixed seed, so the 400 records are the same on every run.
  std::mt19937_64 random(17);
  std::vector<Sequence> records;
  for (int i = 0; i < 400; ++i) {
    std::uniform_real_distribution<> log_length(0, 8.5);
    // exp of a uniform value in [0, 8.5) gives lengths from 1 (e^0) up to 4914 after truncation,
    // spread evenly on a log scale.
    std::string body = protein(random, static_cast<std::size_t>(std::exp(log_length(random))));
    // Records 0, 5, 10, … are lower-cased.
    if (i % 5 == 0) std::transform(body.begin(), body.end(), body.begin(), ::tolower);
    // Records 0, 7, 14, … get " 10 " in their middle. Neither the blanks nor the digits count as
    // residues. Record 0 is both lower-cased and split.
    if (i % 7 == 0) body.insert(body.size() / 2, " 10 ");
    records.push_back({"gen" + std::to_string(i) + " generated", body});
  }
  const fs::path file = write("generated.fasta", fasta(records));
  std::vector<std::string> args = GetParam().args;
  // Options first, then the file.
  args.push_back(file.string());
  const ProgramRun result = run_in_full(args);
  ASSERT_EQ(result.status, 0) << result.err;
  expect_lines_match(records, result.out, GetParam().point, GetParam().pka);
}

// The index and the --ph value must agree, e.g. 741 matches "7.4": expect_lines_match checks the
// header label "7.40".
INSTANTIATE_TEST_SUITE_P(
    Table, GeneratedTest,
    ::testing::Values(
        SetCase{"StartUpSetAtPh7", {}, install_default_pka, 701},
        SetCase{
            "TanfordAtPh7_4", {"--pka", "tanford", "--ph", "7.4"}, install_tanford_by_hand, 741},
        SetCase{"LehningerAtPh0", {"--pka=lehninger", "--ph=0"}, install_lehninger_by_hand, 1},
        SetCase{"StartUpSetAtPh14", {"--ph", "14.00"}, install_default_pka, 1401}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace solvane::cli::testing
