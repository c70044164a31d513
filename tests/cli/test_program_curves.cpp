// Runs that write more than lines: the curve as CSV for a protein record and for a free amino
// acid, and the residue picker's run with its report, each against the engine's own run.
#include <string>
#include <vector>

#include "cli_fixture.h"

namespace solvane::cli::testing {
namespace {

// Points are numbered from 1: label_of(701) is "7.00", so this indexes the pH 7 charge in the
// engine's arrays.
constexpr int kPh7 = 701;

// Splits on line ends and then on every comma, with no quoting, which suffices for the numeric
// fields these files hold.
std::vector<std::vector<std::string>> csv_rows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  for (const std::string& line : split(text, '\n')) rows.push_back(split(line, ','));
  return rows;
}

// The pH labels of the grid, written without the program's help.
std::string label_of(int point) {
  // Point n stands for pH (n - 1) / 100. Point 1 gives "0.00", point 701 gives "7.00" and point
  // 1401 gives "14.00". Integer division and remainder keep floating rounding out of the labels.
  char label[16];
  std::snprintf(label, sizeof label, "%d.%02d", (point - 1) / 100, (point - 1) % 100);
  return label;
}

class CurveTest : public CliTest {};

// The program's curve is compared bit for bit, point by point, with the engine's own run on the
// same body.
TEST_F(CurveTest, AProteinCurveHoldsTheSweepsChargeAtEveryPoint) {
  const std::string body = "MKWVTFISLLLLFSSAYSRGVFRRDTHKSEIAHRFKDLGEEHFKGLVLIAFSQYLQQCPFDEH";
  const fs::path file = write("p.fasta", fasta({{"p", body}}));
  const ProgramRun result = run_in_full({"--curve", "p.csv", file.string()});
  ASSERT_EQ(result.status, 0) << result.err;
  Reference reference;
  reference.titrate_body(body, dir / "reference.SEQ");
  const auto rows = csv_rows(read_file(dir / "p.csv"));
  // One header row and one row per grid point.
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(kCurvePoints) + 1);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"pH", "charge"}));
  for (int n = 1; n <= kCurvePoints; ++n) {
    ASSERT_EQ(rows[n].size(), 2u);
    EXPECT_EQ(rows[n][0], label_of(n));
    ASSERT_TRUE(same_bits(number(rows[n][1]), reference.ws->charge[n])) << "point " << n;
  }
  // Row 1 of standard output is the record's row, and its third field, the grid pHi, must match
  // the engine's phi.
  EXPECT_TRUE(same_bits(number(rows_of(result.out)[1][2]), reference.ws->phi));
}

// code is what --residue is given, name is what the output row must show, and number is what the
// picker is called with.
struct ResidueCase {
  std::string code;
  std::string name;
  std::string report;  // the picker's report file
  int number;
  std::vector<std::string> species;
};

void PrintTo(const ResidueCase& c, std::ostream* out) {
  *out << c.name;
}

class ResidueTest : public CliTest, public ::testing::WithParamInterface<ResidueCase> {
 protected:
  // The picker's run, made in a folder of its own since its report goes to the working folder.
  std::unique_ptr<Reference> picker_run(std::string& report_bytes) {
    // The picker writes its report into the working folder, so it runs in a subfolder that is
    // removed afterwards. This leaves dir as the program's own run expects to find it.
    const fs::path folder = dir / "reference";
    fs::create_directories(folder);
    const fs::path previous = fs::current_path();
    // The working folder is process-wide state. It is put back right after the picker, and
    // EXPECT_TRUE rather than ASSERT_TRUE lets that restore happen even when the picker fails.
    fs::current_path(folder);
    auto reference = std::make_unique<Reference>();
    EXPECT_TRUE(titrate_residue(reference->engine, static_cast<int16_t>(GetParam().number)));
    fs::current_path(previous);
    // The report is read before its folder is removed, and becomes the bytes the program's report
    // must equal.
    report_bytes = read_file(folder / GetParam().report);
    fs::remove_all(folder);
    return reference;
  }
};

TEST_P(ResidueTest, GivesThePickersNumbersCurveAndReport) {
  std::string expected_report;
  const auto reference = picker_run(expected_report);
  const Workspace& ws = *reference->ws;
  const ProgramRun result =
      run_in_full({"--residue", GetParam().code, "--curve", "r.csv", "--report"});
  ASSERT_EQ(result.status, 0) << result.err;

  // A header and one row: the name, a length of 1, the pHi and the charge at pH 7.
  const auto lines = rows_of(result.out);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1][0], GetParam().name);
  EXPECT_EQ(lines[1][1], "1");
  EXPECT_TRUE(same_bits(number(lines[1][2]), ws.phi));
  EXPECT_TRUE(same_bits(number(lines[1][3]), ws.charge[kPh7]));
  EXPECT_EQ(read_file(dir / GetParam().report), expected_report);

  const auto rows = csv_rows(read_file(dir / "r.csv"));
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(kCurvePoints) + 1);
  // The curve gains one fraction column per species, in the order the case lists them.
  std::vector<std::string> header = {"pH", "charge"};
  header.insert(header.end(), GetParam().species.begin(), GetParam().species.end());
  EXPECT_EQ(rows[0], header);
  const auto& fractions = ws.fractions;
  for (int n = 1; n <= kCurvePoints; ++n) {
    ASSERT_EQ(rows[n].size(), header.size());
    EXPECT_EQ(rows[n][0], label_of(n));
    ASSERT_TRUE(same_bits(number(rows[n][1]), ws.charge[n])) << n;
    for (std::size_t s = 0; s < GetParam().species.size(); ++s) {
      // fractions[s][n] is species s at point n, the same 1-based point as the charge column.
      ASSERT_TRUE(same_bits(number(rows[n][2 + s]), fractions[s][n])) << n << " " << s;
    }
  }
}

// Run by name, with neither --report nor --curve, and the test folder must then be empty. front()
// in the message is evaluated only when the check fails, that is, when the listing is not empty.
TEST_P(ResidueTest, WithoutReportLeavesNoFileBehind) {
  const ProgramRun result = run_in_full({"--residue", GetParam().name});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(rows_of(result.out).size(), 2u);
  EXPECT_TRUE(listing().empty()) << listing().front();
}

// Codes are accepted as one letter or three, in any case ("k", "C", "Gly", "his"). The output
// names are the capitalised three-letter forms, which also serve as the test names.
INSTANTIATE_TEST_SUITE_P(
    Table, ResidueTest,
    ::testing::Values(
        ResidueCase{"D",
                    "Asp",
                    "Aspartate.TIT",
                    4,
                    {"Asp_plus", "Asp_plus_minus", "Asp_minus", "Asp_minus_minus"}},
        ResidueCase{"k",
                    "Lys",
                    "Lysine.TIT",
                    12,
                    {"Lys_plus_plus", "Lys_plus_plus_minus", "Lys_plus_minus", "Lys_minus"}},
        ResidueCase{"Gly", "Gly", "Glycine.TIT", 8, {"Gly_plus", "Gly_plus_minus", "Gly_minus"}},
        ResidueCase{"C",
                    "Cys",
                    "Cyst\xC3\xA9ine.TIT",
                    5,
                    {"Cys_plus", "Cys_plus_minus", "Cys_minus", "Cys_minus_minus"}},
        ResidueCase{"his",
                    "His",
                    "Histidine.TIT",
                    9,
                    {"His_plus_plus", "His_plus_plus_minus", "His_plus_minus", "His_minus"}}),
    [](const auto& info) { return info.param.name; });

// The pKa file itself is refused, before the residue's run could fail on it.
TEST_F(CurveTest, AResidueThePkaSetCannotTitrateIsAUsageError) {
  write("absurd.pka", "nterm 9\ncterm 2\nC 8\nD -400\nE 4\nH 6\nK 10\nR 12\nY 10\n");
  const ProgramRun result = run_in_full({"--residue", "D", "--pka-file", "absurd.pka"});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err,
            "solvane-titrate: absurd.pka:4: \"-400\": a pKa value is out of range: give one from "
            "-50 to 100\n");
  EXPECT_EQ(result.out, "");
}

// As the desktop says it: the set is usable, only not for this residue.
TEST_F(CurveTest, AResidueWhoseGroupTheSetLeavesOutIsSaidSo) {
  // The set itself is accepted, but titrating C needs a group it lacks, so the run stops with
  // status 2 before any row.
  const ProgramRun result = run_in_full({"--residue", "C", "--pka", "patrickios"});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err,
            "solvane-titrate: The pKa set in use leaves out a group of this residue: it cannot be "
            "titrated.\n");
  EXPECT_EQ(result.out, "");
}

}  // namespace
}  // namespace solvane::cli::testing
