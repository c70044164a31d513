// The peptide model, the boundary between the models and the calibrated interval, against a
// computation written out here from the model files' own description, and against the measured
// pI of the training data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/chain_content.h"
#include "core/predicted_pi.h"
#include "predicted_pi_by_hand.h"

namespace solvane {
namespace {

using by_hand::read_model;

// The peptide model as its file describes it: every charged group titrates at its group's pKa,
// plus a shift for each charged neighbour (acid: the C terminus, D, E; base: the N terminus, K,
// R; his: H) within 3 residues, plus the end residue's shift for a terminus, or the shift of a
// side chain's place among the last or first 3 residues, plus per_inverse_length / max(n, 5).
class PeptideByHand {
 public:
  PeptideByHand() : v_(read_model("peptide_pi_model.txt")) {}

  long double pi(const std::string& peptide) const {
    const std::vector<Site> sites = sites_of(peptide);
    long double low = 0;
    long double high = 14;
    for (int step = 0; step < 90; ++step) {
      const long double middle = (low + high) / 2;
      (charge(peptide, sites, middle) > 0 ? low : high) = middle;
    }
    return (low + high) / 2;
  }

 private:
  struct Site {
    std::string group;  // as the file names it
    int at;
  };

  static bool acid(const std::string& g) {
    return g == "cterm" || g == "asp" || g == "glu" || g == "cys" || g == "tyr";
  }
  static std::string kind(const std::string& g) {
    if (g == "cterm" || g == "asp" || g == "glu") return "acid";
    if (g == "nterm" || g == "lys" || g == "arg") return "base";
    return g == "his" ? "his" : "";
  }
  static std::vector<Site> sites_of(const std::string& p) {
    const std::map<char, std::string> side = {{'D', "asp"}, {'E', "glu"}, {'C', "cys"},
                                              {'Y', "tyr"}, {'K', "lys"}, {'R', "arg"},
                                              {'H', "his"}};
    std::vector<Site> sites = {{"nterm", 0}};
    for (int i = 0; i < static_cast<int>(p.size()); ++i) {
      if (side.count(p[i])) sites.push_back({side.at(p[i]), i});
    }
    sites.push_back({"cterm", static_cast<int>(p.size()) - 1});
    return sites;
  }

  long double pka(const std::string& p, const std::vector<Site>& sites, std::size_t k) const {
    const Site& s = sites[k];
    const int n = static_cast<int>(p.size());
    long double value =
        v_.at("pka_" + s.group) + v_.at("per_inverse_length_" + s.group) / std::max(n, 5);
    for (std::size_t j = 0; j < sites.size(); ++j) {
      const int away = std::abs(sites[j].at - s.at);
      if (j == k || away > 3 || kind(sites[j].group).empty()) continue;
      value += v_.at((acid(s.group) ? "acid" : "base") + std::string("_next_to_") +
                     kind(sites[j].group) + "_at_" + std::to_string(away));
    }
    if (s.group == "nterm") return value + end_shift("nterm_residue_" + p.substr(0, 1));
    if (s.group == "cterm") return value + end_shift("cterm_residue_" + p.substr(n - 1));
    if (s.at < 3) value += v_.at(s.group + "_at_n_end_" + std::to_string(s.at));
    if (n - 1 - s.at < 3) value += v_.at(s.group + "_at_c_end_" + std::to_string(n - 1 - s.at));
    return value;
  }

  // Only the twenty amino acids shift the terminus they end: X, B, Z or U shift nothing.
  long double end_shift(const std::string& key) const {
    const auto found = v_.find(key);
    return found == v_.end() ? 0 : found->second;
  }

  long double charge(const std::string& p, const std::vector<Site>& sites, long double ph) const {
    long double q = 0;
    for (std::size_t k = 0; k < sites.size(); ++k) {
      const long double shift = std::pow(10.0L, ph - pka(p, sites, k));
      q += acid(sites[k].group) ? -shift / (1 + shift) : 1 / (1 + shift);
    }
    return q;
  }

  std::map<std::string, long double> v_;
};

struct MeasuredChain {
  double pi;
  std::string sequence;
};

std::vector<MeasuredChain> measured(const char* path) {
  std::ifstream in(path);
  std::vector<MeasuredChain> rows;
  std::string line;
  std::getline(in, line);  // the heading
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto comma = line.find(',');
    rows.push_back({std::stod(line.substr(0, comma)), line.substr(comma + 1)});
  }
  return rows;
}

std::optional<Prediction> predicted(const std::string& sequence) {
  return predict_pi(chain_content(sequence));
}

// What the peptide side gives by model_choice.txt: the peptide model's pI where it beat
// ipc2_peptide on the held-out peptides, that set's exact pI where it did not.
long double peptide_side_by_hand(const std::string& residues) {
  if (by_hand::model_ships("peptide")) return PeptideByHand().pi(residues);
  return by_hand::root(by_hand::chain_groups(by_hand::reference_pka("peptide"), residues));
}

TEST(PeptideModelTest, APeptidesPredictionIsTheDocumentedRuleForEveryThousandthPeptide) {
  const auto peptides = measured(SOLVANE_MEASURED_PEPTIDES);
  ASSERT_EQ(peptides.size(), 89319u);
  for (std::size_t i = 0; i < peptides.size(); i += 1000) {
    const std::string& sequence = peptides[i].sequence;
    const auto prediction = predicted(sequence);
    ASSERT_TRUE(prediction.has_value()) << sequence;
    EXPECT_EQ(prediction->model, static_cast<long double>(sequence.size()) < by_hand::boundary()
                                     ? PiModel::Peptide
                                     : PiModel::Protein);
    if (prediction->model == PiModel::Protein) continue;
    EXPECT_NEAR(prediction->pi, static_cast<double>(peptide_side_by_hand(sequence)), 1e-7)
        << sequence;
  }
}

struct EdgeCase {
  const char* name;
  std::string chain;
  std::string as_written;  // the residues the model reads
};

class PeptideEdgeTest : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(PeptideEdgeTest, ReadsTheResiduesAndNothingElse) {
  const auto prediction = predicted(GetParam().chain);
  ASSERT_TRUE(prediction.has_value());
  EXPECT_NEAR(prediction->pi, static_cast<double>(peptide_side_by_hand(GetParam().as_written)),
              1e-7);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PeptideEdgeTest,
    ::testing::Values(EdgeCase{"OneResidue", "K", "K"}, EdgeCase{"TwoResidues", "DR", "DR"},
                      EdgeCase{"LowerCase", "acdkrhey", "ACDKRHEY"},
                      EdgeCase{"DigitsAndBlanksAreNoResidues", "12 GDK HY*", "GDKHY"},
                      EdgeCase{"UnknownLetters", "XBZUGKD", "XBZUGKD"},
                      EdgeCase{"FiftyResidues", std::string(25, 'A') + std::string(25, 'E'),
                               std::string(25, 'A') + std::string(25, 'E')}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ModelBoundaryTest, ChainsShorterThanTheBoundaryInItsFileAreThePeptideSides) {
  const auto boundary = static_cast<std::int64_t>(by_hand::boundary());
  ASSERT_GT(boundary, 6);
  EXPECT_EQ(protein_from_residues(), boundary);
  EXPECT_EQ(model_for(1), PiModel::Peptide);
  EXPECT_EQ(model_for(boundary - 1), PiModel::Peptide);
  EXPECT_EQ(model_for(boundary), PiModel::Protein);
  const std::string below = std::string(static_cast<std::size_t>(boundary) - 6, 'G') + "DKHEY";
  EXPECT_EQ(predicted(below)->model, PiModel::Peptide);
  EXPECT_EQ(predicted(below + "A")->model, PiModel::Protein);
  // A chain whose letters were not kept cannot be read by the peptide model.
  ChainContent without_letters = chain_content(std::string(100, 'K'));
  EXPECT_TRUE(without_letters.letters.empty());
  EXPECT_FALSE(predict_pi(without_letters, PiModel::Peptide).has_value());
  EXPECT_TRUE(predict_pi(chain_content(std::string(100, 'K') + "D", true), PiModel::Peptide));
}

// The interval as its file describes it: the predicted pI -/+ the share's quantile times
// max(scale_constant + scale_per_inverse_root_buffering / sqrt(buffering), scale_floor), the
// quantile linear between the tabled shares.
TEST(PredictedIntervalTest, IsTheCalibrationWrittenOut) {
  const std::map<std::string, long double> c = read_model("peptide_interval.txt");
  const auto prediction = predicted("GDKHYEERK");
  ASSERT_TRUE(prediction.has_value());
  const long double scale = std::max(
      c.at("scale_constant") + c.at("scale_per_inverse_root_buffering") /
                                   std::sqrt(static_cast<long double>(prediction->buffering)),
      c.at("scale_floor"));
  const long double between = (c.at("quantile_0.87") + c.at("quantile_0.88")) / 2;
  const auto interval = predicted_interval(*prediction, 0.875);
  ASSERT_TRUE(interval.has_value());
  EXPECT_NEAR(interval->low, static_cast<double>(prediction->pi - between * scale), 1e-9);
  EXPECT_NEAR(interval->high, static_cast<double>(prediction->pi + between * scale), 1e-9);
  for (const double share : {0.0, -0.1, 0.995, 1.0, std::nan("")}) {
    EXPECT_FALSE(predicted_interval(*prediction, share).has_value()) << share;
  }
}

// The records bench/accuracy holds out of every fit and choice: SplitMix64 seeded with the
// 64-bit FNV-1a hash of the record's upper-case letters gives a first number that is 0 modulo 5.
bool held_out(const std::string& sequence) {
  std::uint64_t hash = 14695981039346656037u;
  for (char c : sequence) {
    if (c >= 'A' && c <= 'Z') hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211u;
  }
  std::uint64_t z = hash + 0x9e3779b97f4a7c15u;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
  return (z ^ (z >> 31)) % 5 == 0;
}

struct CoverageCase {
  const char* name;
  const char* data;
  double share;
};

class IntervalCoverageTest : public ::testing::TestWithParam<CoverageCase> {};

// On the records held out of every fit and calibration, the intervals hold about the share of
// measured pI they were calibrated for: within four binomial standard deviations.
TEST_P(IntervalCoverageTest, HoldsTheShareOfMeasuredPiOnTheHeldOutRecords) {
  const auto chains = measured(GetParam().data);
  std::size_t inside = 0;
  std::size_t counted = 0;
  double total_width = 0;
  double narrowest = 14;
  double widest = 0;
  for (const MeasuredChain& chain : chains) {
    if (!held_out(chain.sequence)) continue;
    const auto prediction = predicted(chain.sequence);
    if (!prediction) continue;
    const auto interval = predicted_interval(*prediction, GetParam().share);
    ASSERT_TRUE(interval.has_value());
    ++counted;
    inside += interval->low <= chain.pi && chain.pi <= interval->high;
    const double width = interval->high - interval->low;
    total_width += width;
    narrowest = std::min(narrowest, width);
    widest = std::max(widest, width);
  }
  ASSERT_GT(counted, 300u);
  const double n = static_cast<double>(counted);
  const double p = GetParam().share;
  const double four_sd = 4 * std::sqrt(p * (1 - p) / n);
  EXPECT_NEAR(static_cast<double>(inside) / n, p, four_sd);
  EXPECT_GT(widest, 1.5 * narrowest) << "the width follows each chain's curve";
  EXPECT_GT(total_width, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, IntervalCoverageTest,
    ::testing::Values(CoverageCase{"Peptides80", SOLVANE_MEASURED_PEPTIDES, 0.8},
                      CoverageCase{"Peptides95", SOLVANE_MEASURED_PEPTIDES, 0.95},
                      CoverageCase{"Proteins80", SOLVANE_MEASURED_PI, 0.8},
                      CoverageCase{"Proteins95", SOLVANE_MEASURED_PI, 0.95}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace solvane
