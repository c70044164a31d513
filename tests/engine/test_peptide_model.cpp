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

namespace solvane {
namespace {

std::map<std::string, long double> read_model(const std::string& name) {
  std::ifstream in(std::string(SOLVANE_MODEL_DIR) + "/" + name);
  std::map<std::string, long double> values;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string key;
    long double value = 0;
    fields >> key >> value;
    values[key] = value;
  }
  return values;
}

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

TEST(PeptideModelTest, MatchesTheModelWrittenOutForEveryThousandthPeptide) {
  const PeptideByHand by_hand;
  const auto peptides = measured(SOLVANE_MEASURED_PEPTIDES);
  ASSERT_EQ(peptides.size(), 89319u);
  for (std::size_t i = 0; i < peptides.size(); i += 1000) {
    const auto prediction = predicted(peptides[i].sequence);
    ASSERT_TRUE(prediction.has_value()) << peptides[i].sequence;
    EXPECT_EQ(prediction->model, PiModel::Peptide);
    EXPECT_NEAR(prediction->pi, static_cast<double>(by_hand.pi(peptides[i].sequence)), 1e-9)
        << peptides[i].sequence;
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
  EXPECT_NEAR(prediction->pi, static_cast<double>(PeptideByHand().pi(GetParam().as_written)), 1e-9);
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

TEST(ModelBoundaryTest, ChainsOfFiftyResiduesAreThePeptideModelsAndLongerOnesTheProteinModels) {
  EXPECT_EQ(protein_from_residues(), 51);
  EXPECT_EQ(model_for(1), PiModel::Peptide);
  EXPECT_EQ(model_for(50), PiModel::Peptide);
  EXPECT_EQ(model_for(51), PiModel::Protein);
  const std::string fifty = std::string(45, 'G') + "DKHEY";
  EXPECT_EQ(predicted(fifty)->model, PiModel::Peptide);
  EXPECT_EQ(predicted(fifty + "A")->model, PiModel::Protein);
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

// SplitMix64 and Fisher-Yates, as bench/accuracy makes its folds: the row at shuffled position k
// is in fold k mod 10.
std::vector<int> fold_of_rows(std::size_t count) {
  std::vector<std::size_t> order(count);
  for (std::size_t i = 0; i < count; ++i) order[i] = i;
  std::uint64_t state = 1;
  const auto next = [&state] {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15u);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
  };
  for (std::size_t i = count - 1; i > 0; --i) std::swap(order[i], order[next() % (i + 1)]);
  std::vector<int> fold(count);
  for (std::size_t k = 0; k < count; ++k) fold[order[k]] = static_cast<int>(k % 10);
  return fold;
}

struct CoverageCase {
  const char* name;
  const char* data;
  double share;
  double lowest;  // the shares found, over the fold's chains
  double highest;
};

class IntervalCoverageTest : public ::testing::TestWithParam<CoverageCase> {};

// On the first fold of each file, the intervals hold about the share of measured pI they were
// calibrated for: a little more, since the models were fitted on these chains too.
TEST_P(IntervalCoverageTest, HoldsTheShareOfMeasuredPiOnAFold) {
  const auto chains = measured(GetParam().data);
  const std::vector<int> fold = fold_of_rows(chains.size());
  std::size_t inside = 0;
  std::size_t counted = 0;
  double total_width = 0;
  double narrowest = 14;
  double widest = 0;
  for (std::size_t i = 0; i < chains.size(); ++i) {
    if (fold[i] != 0) continue;
    const auto prediction = predicted(chains[i].sequence);
    if (!prediction) continue;
    const auto interval = predicted_interval(*prediction, GetParam().share);
    ASSERT_TRUE(interval.has_value());
    ++counted;
    inside += interval->low <= chains[i].pi && chains[i].pi <= interval->high;
    const double width = interval->high - interval->low;
    total_width += width;
    narrowest = std::min(narrowest, width);
    widest = std::max(widest, width);
  }
  ASSERT_GT(counted, 100u);
  const double covered = static_cast<double>(inside) / static_cast<double>(counted);
  EXPECT_GE(covered, GetParam().lowest);
  EXPECT_LE(covered, GetParam().highest);
  EXPECT_GT(widest, 1.5 * narrowest) << "the width follows each chain's curve";
  EXPECT_GT(total_width, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, IntervalCoverageTest,
    ::testing::Values(CoverageCase{"Peptides80", SOLVANE_MEASURED_PEPTIDES, 0.8, 0.78, 0.86},
                      CoverageCase{"Peptides95", SOLVANE_MEASURED_PEPTIDES, 0.95, 0.94, 0.98},
                      CoverageCase{"Proteins80", SOLVANE_MEASURED_PI, 0.8, 0.72, 0.92},
                      CoverageCase{"Proteins95", SOLVANE_MEASURED_PI, 0.95, 0.90, 1.0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace solvane
