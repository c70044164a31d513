// The pI_predicted column: the reader counts each record's first residues while it streams, so
// line widths, line ends, case, stray bytes and records that cross a read must not change what
// the prediction sees. The reference is the engine's prediction on the whole body at once.
#include <string>
#include <vector>

#include "cli_fixture.h"
#include "core/predicted_pi.h"

namespace solvane::cli::testing {
namespace {

std::optional<double> engine_prediction(const std::string& body) {
  const std::string upper = cp1252_upper(body);
  return predicted_pi(composition_of(upper, Region{1, upper}),
                      leading_composition(upper, prediction_model().leading_residues));
}

struct PredictedCase {
  const char* label;
  std::vector<Sequence> records;
  std::string line_end;
  std::size_t width;
};

void PrintTo(const PredictedCase& c, std::ostream* out) {
  *out << c.label;
}

// Side chains that the model weighs less among the first residues than after them.
const std::string kAcidHead = std::string(40, 'D') + std::string(30, 'K');
const std::string kBaseHead = std::string(40, 'K') + std::string(30, 'E');

std::vector<Sequence> generated(std::size_t count) {
  std::mt19937_64 random(41);
  std::vector<Sequence> records;
  for (std::size_t i = 0; i < count; ++i) {
    records.push_back({"gen" + std::to_string(i), protein(random, 1 + random() % 2000)});
  }
  return records;
}

const PredictedCase kPredictedCases[] = {
    {"short_bodies", {{"one", "K"}, {"few", "DEKRH"}, {"acid_head", kAcidHead}}, "\n", 60},
    {"narrow_crlf_lines", {{"acid_head", kAcidHead}, {"base_head", kBaseHead}}, "\r\n", 7},
    {"lower_case", {{"lower", "dddddeeeeekkkkrrhhcyy" + std::string(60, 'k')}}, "\n", 13},
    {"stray_bytes_are_not_residues",
     {{"digits", "12 34*" + kAcidHead}, {"stars", "D*D*D*D*" + kBaseHead}},
     "\n",
     60},
    {"records_across_reads", generated(400), "\n", 60},
};

class PredictedTest : public CliTest, public ::testing::WithParamInterface<PredictedCase> {};

TEST_P(PredictedTest, MatchesTheEnginesPredictionOnTheWholeBody) {
  const PredictedCase& c = GetParam();
  write("p.fasta", fasta(c.records, c.line_end, c.width));
  const ProgramRun result = run({"--predicted", "p.fasta"});
  ASSERT_EQ(result.status, 0) << result.err;
  const auto rows = rows_of(result.out);
  ASSERT_EQ(rows.size(), c.records.size() + 1);
  EXPECT_EQ(rows[0].back(), "pI_predicted");
  for (std::size_t i = 0; i < c.records.size(); ++i) {
    const std::string& body = c.records[i].body;
    const auto expected = engine_prediction(body);
    ASSERT_TRUE(expected.has_value()) << c.records[i].title;
    const std::optional<double> found = number(rows[i + 1].back());
    ASSERT_TRUE(found.has_value()) << c.records[i].title;
    EXPECT_NEAR(*found, *expected, 5e-7) << c.records[i].title;
  }
}

INSTANTIATE_TEST_SUITE_P(Records, PredictedTest, ::testing::ValuesIn(kPredictedCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(CliTest, TheHeadOfTheBodyMovesThePrediction) {
  // Same composition, side chains at either end: only the prediction may tell them apart.
  const std::string acid_first = kAcidHead + std::string(100, 'G');
  const std::string acid_last = std::string(100, 'G') + std::string(30, 'K') + std::string(40, 'D');
  write("p.fasta", fasta({{"acid_first", acid_first}, {"acid_last", acid_last}}));
  const auto rows = rows_of(run({"--predicted", "p.fasta"}).out);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1][2], rows[2][2]) << "the titration's pHi depends on the counts alone";
  // Acids weighed less at the head leave the chain more basic.
  EXPECT_GT(*number(rows[1].back()), *number(rows[2].back()) + 0.1);
}

TEST_F(CliTest, ARecordRunWithAReportPredictsTheSame) {
  write("one.fasta", fasta({{"acid_head", kAcidHead}}, "\n", 9));
  const ProgramRun result = run({"--predicted", "--report", "one.fasta"});
  ASSERT_EQ(result.status, 0) << result.err;
  const auto rows = rows_of(result.out);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_NEAR(*number(rows[1].back()), *engine_prediction(kAcidHead), 5e-7);
}

TEST_F(CliTest, AnEmptyBodyHasNoPrediction) {
  write("p.fasta", ">empty\n>full\nDEK\n");
  const auto rows = rows_of(run({"--predicted", "p.fasta"}).out);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1].back(), "");
  EXPECT_TRUE(number(rows[2].back()).has_value());
}

TEST_F(CliTest, WithoutTheOptionThereIsNoPredictionColumn) {
  write("p.fasta", fasta({{"acid_head", kAcidHead}}));
  const auto rows = rows_of(run({"p.fasta"}).out);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].back(), "charge_pH7.00");
  EXPECT_EQ(rows[1].size(), 4u);
}

}  // namespace
}  // namespace solvane::cli::testing
