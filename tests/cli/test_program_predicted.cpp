// The pI_predicted column: the reader counts each record's first residues while it streams, so
// line widths, line ends, case, stray bytes and records that cross a read must not change what
// the prediction sees. The reference is the engine's prediction on the whole body at once.
#include <fstream>
#include <string>
#include <vector>

#include "cli_fixture.h"
#include "core/predicted_pi.h"

namespace solvane::cli::testing {
namespace {

// The core's prediction from the whole body at once, by the model for its length.
std::optional<double> engine_prediction(const std::string& body) {
  // The body goes through cp1252_upper and then chain_content before predict_pi, so the reference
  // reads the same raw body the program streams, stray bytes and lower case included.
  const auto prediction = predict_pi(chain_content(cp1252_upper(body)));
  // An empty optional here means the engine gave no prediction; each caller asserts a value before
  // it compares.
  return prediction ? std::optional(prediction->pi) : std::nullopt;
}

// One table row: the records go into one file, and line_end and width go to fasta with them as
// that file's layout.
struct PredictedCase {
  const char* label;
  std::vector<Sequence> records;
  std::string line_end;
  std::size_t width;
};

// gtest prints a parameter in its messages through this overload, so a failing case shows its
// label rather than its bytes.
void PrintTo(const PredictedCase& c, std::ostream* out) {
  *out << c.label;
}

// Side chains that the model weighs less among the first residues than after them.
const std::string kAcidHead = std::string(40, 'D') + std::string(30, 'K');
// The mirror of kAcidHead: 40 K then 30 E, 70 residues, so a case can hold the two kinds of head
// side by side.
const std::string kBaseHead = std::string(40, 'K') + std::string(30, 'E');

// The fixed seed 41 gives the same records on every run, so a failure can be run again as it was.
std::vector<Sequence> generated(std::size_t count) {
  std::mt19937_64 random(41);
  std::vector<Sequence> records;
  for (std::size_t i = 0; i < count; ++i) {
    // Each length is 1 + random() % 2000, from 1 to 2000 residues; the same engine goes on to
    // protein with it.
    records.push_back({"gen" + std::to_string(i), protein(random, 1 + random() % 2000)});
  }
  return records;
}

// Widths of 7, 9 and 13 split a body over many lines; the stray_bytes case puts digits, spaces and
// stars before each head, and the reference sees those same bytes.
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

// Row 0 is the header, and record i is row i + 1. Only the last column is read, the one the header
// names pI_predicted.
TEST_P(PredictedTest, MatchesTheEnginesPredictionOnTheWholeBody) {
  const PredictedCase& c = GetParam();
  write("p.fasta", fasta(c.records, c.line_end, c.width));
  const ProgramRun result = run_in_full({"--predicted", "p.fasta"});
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
    // 5e-7 is half of 1e-6, so found and expected must agree to the sixth decimal.
    EXPECT_NEAR(*found, *expected, 5e-7) << c.records[i].title;
  }
}

// The label becomes the test's name suffix, so gtest lists each case as Records/…/short_bodies and
// so on.
INSTANTIATE_TEST_SUITE_P(Records, PredictedTest, ::testing::ValuesIn(kPredictedCases),
                         [](const auto& info) { return std::string(info.param.label); });

// bench/accuracy/model_choice.txt: whether the protein model beat ipc2_protein on the proteins
// held out of its fit, and so ships.
bool protein_model_ships() {
  // SOLVANE_MODEL_DIR gives the directory. If the file is missing, the loop reads no line and
  // falls through to the failure below.
  std::ifstream in(std::string(SOLVANE_MODEL_DIR) + "/model_choice.txt");
  std::string line;
  while (std::getline(in, line)) {
    // rfind with position 0 is a prefix test. substr(20) skips the 20 characters of
    // "protein_model_ships ", and any value but "0" counts as shipping.
    if (line.rfind("protein_model_ships ", 0) == 0) return line.substr(20) != "0";
  }
  // ADD_FAILURE marks the test failed but lets it go on, and true then sends the caller down the
  // shipping branch.
  ADD_FAILURE() << "model_choice.txt says nothing of the protein model";
  return true;
}

// Same composition, side chains at either end. Where the protein model ships, its weight of the
// first residues tells them apart; where it does not, a protein's prediction is ipc2_protein's
// exact pI, the pHi_exact that --exact computes with that set, head or no head.
TEST_F(CliTest, AProteinsPredictionFollowsTheShippedRule) {
  // Both chains hold 40 D, 30 K and 100 G, 170 residues each. Only where the acids and bases stand
  // differs: at the head of acid_first, at the tail of acid_last.
  const std::string acid_first = kAcidHead + std::string(100, 'G');
  const std::string acid_last = std::string(100, 'G') + std::string(30, 'K') + std::string(40, 'D');
  write("p.fasta", fasta({{"acid_first", acid_first}, {"acid_last", acid_last}}));
  const auto rows =
      rows_of(run_in_full({"--predicted", "--exact", "--pka", "ipc2_protein", "p.fasta"}).out);
  ASSERT_EQ(rows.size(), 3u);
  ASSERT_EQ(rows[0][4], "pHi_exact");
  // Column 2 is pHi. Equal text for the two rows shows that the titration sees only counts, so any
  // difference in the last column comes from the prediction.
  EXPECT_EQ(rows[1][2], rows[2][2]) << "the titration's pHi depends on the counts alone";
  if (protein_model_ships()) {
    // Acids weighed less at the head leave the chain more basic.
    EXPECT_GT(*number(rows[1].back()), *number(rows[2].back()) + 0.1);
    return;
  }
  for (std::size_t i = 1; i < rows.size(); ++i) {
    // 1e-6 lets the two columns differ by one unit in the sixth decimal.
    EXPECT_NEAR(*number(rows[i].back()), *number(rows[i][4]), 1e-6) << rows[i][0];
  }
}

TEST_F(CliTest, ARecordRunWithAReportPredictsTheSame) {
  // A width of 9 splits the 70-residue head over eight lines.
  write("one.fasta", fasta({{"acid_head", kAcidHead}}, "\n", 9));
  const ProgramRun result = run_in_full({"--predicted", "--report", "one.fasta"});
  ASSERT_EQ(result.status, 0) << result.err;
  const auto rows = rows_of(result.out);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_NEAR(*number(rows[1].back()), *engine_prediction(kAcidHead), 5e-7);
}

TEST_F(CliTest, AnEmptyBodyHasNoPrediction) {
  // ">empty" is followed at once by the next title, so its body has no residues.
  write("p.fasta", ">empty\n>full\nDEK\n");
  const auto rows = rows_of(run_in_full({"--predicted", "p.fasta"}).out);
  ASSERT_EQ(rows.size(), 3u);
  // An empty cell, not a number, and the record after it still gets its prediction.
  EXPECT_EQ(rows[1].back(), "");
  EXPECT_TRUE(number(rows[2].back()).has_value());
}

TEST_F(CliTest, WithoutTheOptionThereIsNoPredictionColumn) {
  write("p.fasta", fasta({{"acid_head", kAcidHead}}));
  const auto rows = rows_of(run_in_full({"p.fasta"}).out);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].back(), "charge_pH7.00");
  // Four columns: name, length, pHi and charge_pH7.00.
  EXPECT_EQ(rows[1].size(), 4u);
}

// Peptides, a protein and the lengths about the boundary, each by its model; the interval's
// bounds around each prediction, as the core gives them.
TEST_F(CliTest, TheIntervalColumnsHoldTheCoresInterval) {
  // below is one less than protein_from_residues(), the longest length the check below expects of
  // the peptide model. below_boundary has below-25 A plus 25 K, which is below residues.
  // at_boundary has one A more, which is protein_from_residues() residues. This needs below to be
  // at least 25.
  const auto below = static_cast<std::size_t>(protein_from_residues()) - 1;
  const std::vector<Sequence> records = {
      {"peptide", "AEGDKHLR"},
      {"below_boundary", std::string(below - 25, 'A') + std::string(25, 'K')},
      {"at_boundary", std::string(below - 24, 'A') + std::string(25, 'K')},
      {"protein", std::string(300, 'G') + "DDEEKR"}};
  write("p.fasta", fasta(records));
  const ProgramRun result = run_in_full({"--predicted", "--interval", "0.9", "p.fasta"});
  ASSERT_EQ(result.status, 0) << result.err;
  const auto rows = rows_of(result.out);
  ASSERT_EQ(rows.size(), records.size() + 1);
  // With --predicted and --interval, three columns follow charge_pH7.00, in this order.
  EXPECT_EQ(rows[0], (std::vector<std::string>{"name", "length", "pHi", "charge_pH7.00",
                                               "pI_predicted", "pI_low", "pI_high"}));
  for (std::size_t i = 0; i < records.size(); ++i) {
    // Without a model argument, predict_pi chooses one by length, and the next line checks that
    // choice against the boundary.
    const auto prediction = predict_pi(chain_content(records[i].body));
    ASSERT_TRUE(prediction.has_value()) << records[i].title;
    EXPECT_EQ(prediction->model,
              records[i].body.size() <= below ? PiModel::Peptide : PiModel::Protein)
        << records[i].title;
    const auto interval = predicted_interval(*prediction, 0.9);
    ASSERT_TRUE(interval.has_value());
    EXPECT_NEAR(*number(rows[i + 1][4]), prediction->pi, 5e-7) << records[i].title;
    EXPECT_NEAR(*number(rows[i + 1][5]), interval->low, 5e-7) << records[i].title;
    EXPECT_NEAR(*number(rows[i + 1][6]), interval->high, 5e-7) << records[i].title;
    // The bounds must bracket the prediction strictly, not just match the program's output.
    EXPECT_LT(interval->low, prediction->pi);
    EXPECT_GT(interval->high, prediction->pi);
  }
  // The shortest body, AEGDKHLR, has 8 residues, so the short-chain note expected in a later test
  // must not appear.
  EXPECT_EQ(result.err, "") << "no record is shorter than the fitted peptides";
}

// model is the text given to --model; expected is the PiModel the reference passes to predict_pi.
struct ForcedCase {
  const char* name;
  std::string body;
  const char* model;
  PiModel expected;
};

class ForcedModelTest : public CliTest, public ::testing::WithParamInterface<ForcedCase> {};

TEST_P(ForcedModelTest, PredictsWithTheModelAskedFor) {
  write("p.fasta", ">r\n" + GetParam().body + "\n");
  const ProgramRun result = run_in_full({"--predicted", "--model", GetParam().model, "p.fasta"});
  ASSERT_EQ(result.status, 0) << result.err;
  ChainContent content = chain_content(GetParam().body, true);
  // The reference forces the same model the program was asked for, not the one the length would
  // choose.
  const auto expected = predict_pi(content, GetParam().expected);
  ASSERT_TRUE(expected.has_value());
  EXPECT_NEAR(*number(rows_of(result.out)[1].back()), expected->pi, 5e-7);
}

// A 409-residue chain under the peptide model, and an 8-residue chain under the protein model. The
// second case spells the option "Protein", and the run must still exit with 0.
INSTANTIATE_TEST_SUITE_P(Table, ForcedModelTest,
                         ::testing::Values(ForcedCase{"PeptideModelOnAProtein",
                                                      std::string(200, 'A') + "DDKKHHEER" +
                                                          std::string(200, 'S'),
                                                      "peptide", PiModel::Peptide},
                                           ForcedCase{"ProteinModelOnAPeptide", "GDKHYEER",
                                                      "Protein", PiModel::Protein}),
                         [](const auto& info) { return std::string(info.param.name); });

// A chain shorter than every fitted peptide still gets the peptide model's answer, with a note.
TEST_F(CliTest, RecordsOfOneToFourResiduesAreNotedOnce) {
  // K has 1 residue, DEK 3 and GGGGG 5. Only the first two are under 5, hence "2 records", and one
  // note covers both.
  write("p.fasta", ">a\nK\n>b\nDEK\n>c\nGGGGG\n");
  const ProgramRun result = run_in_full({"--predicted", "p.fasta"});
  ASSERT_EQ(result.status, 0);
  const auto rows = rows_of(result.out);
  ASSERT_EQ(rows.size(), 4u);
  for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_TRUE(number(rows[i].back()).has_value());
  EXPECT_EQ(result.err,
            "solvane-titrate: note: the predicted pI of 2 records of fewer than 5 residues comes "
            "from the peptide model beyond the lengths it was fitted on (5 to 60 residues): "
            "trust it less\n");
}

// Chain settings change the curve, not the prediction: the run says so once, and only then.
TEST_F(CliTest, APredictionWithChainSettingsSaysItReadsTheChainAsWritten) {
  // Both records hold cysteines. The note must appear once for the two of them.
  write("p.fasta", ">a\nKCCDEKCC\n>b\nGGCCKKDD\n");
  const std::string note =
      "solvane-titrate: note: the predicted pI is for the chain as written: the chain settings "
      "change the curve and its pHi, not the prediction\n";
  const ProgramRun bridged = run_in_full({"--predicted", "--disulfides", "1", "p.fasta"});
  ASSERT_EQ(bridged.status, 0) << bridged.err;
  EXPECT_EQ(bridged.err, note);
  const ProgramRun plain = run_in_full({"--predicted", "p.fasta"});
  // Without a chain setting, no note of this kind.
  EXPECT_EQ(plain.err.find("as written"), std::string::npos);
  const ProgramRun unpredicted = run_in_full({"--disulfides", "1", "p.fasta"});
  // Without --predicted, the chain setting alone writes nothing to stderr.
  EXPECT_EQ(unpredicted.err, "");
}

struct PredictionRefusal {
  const char* name;
  std::vector<std::string> args;
  std::string message;
};

class PredictionRefusalTest : public CliTest,
                              public ::testing::WithParamInterface<PredictionRefusal> {};

TEST_P(PredictionRefusalTest, IsAUsageErrorThatSaysWhy) {
  write("p.fasta", ">r\nGDKHY\n");
  const ProgramRun result = run(GetParam().args);
  // Status 2 marks a usage error; the output must also be empty, so no record is titrated.
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err, "solvane-titrate: " + GetParam().message + "\n");
  EXPECT_EQ(result.out, "");
}

// The text opens with the closing quote, so "--interval \"0" + kShare reads --interval "0": give
// the share….
const std::string kShare =
    "\": give the share of measured pI the interval holds, above 0 and at most 0.99, as 0.9";

// The shares 0 and 1 fall outside "above 0 and at most 0.99", 0.995 lies above 0.99, 90 is a
// percentage, and "most" arrives through the = form of the option.
INSTANTIATE_TEST_SUITE_P(
    Table, PredictionRefusalTest,
    ::testing::Values(
        PredictionRefusal{"IntervalWithoutPredicted",
                          {"--interval", "0.9", "p.fasta"},
                          "--interval belongs to the predicted pI: give --predicted too"},
        PredictionRefusal{"ModelWithoutPredicted",
                          {"--model", "peptide", "p.fasta"},
                          "--model belongs to the predicted pI: give --predicted too"},
        PredictionRefusal{"ShareOfZero",
                          {"--predicted", "--interval", "0", "p.fasta"},
                          "--interval \"0" + kShare},
        PredictionRefusal{
            "ShareOfOne", {"--predicted", "--interval", "1", "p.fasta"}, "--interval \"1" + kShare},
        PredictionRefusal{"ShareBeyondTheCalibration",
                          {"--predicted", "--interval", "0.995", "p.fasta"},
                          "--interval \"0.995" + kShare},
        PredictionRefusal{"PercentNotShare",
                          {"--predicted", "--interval", "90", "p.fasta"},
                          "--interval \"90" + kShare},
        PredictionRefusal{"NotANumber",
                          {"--predicted", "--interval=most", "p.fasta"},
                          "--interval \"most" + kShare},
        PredictionRefusal{"UnknownModel",
                          {"--predicted", "--model", "svm", "p.fasta"},
                          "--model \"svm\": give protein or peptide"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace solvane::cli::testing
