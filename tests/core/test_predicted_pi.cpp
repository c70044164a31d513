// The predicted measured pI of proteins against the rules written out from the model files, and
// the accuracy the pKa table gives each set against the program's own numbers on the bundled
// proteins.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/chain.h"
#include "core/chain_content.h"
#include "core/exact_phi.h"
#include "core/pka_table.h"
#include "core/predicted_pi.h"
#include "predicted_pi_by_hand.h"

namespace solvane {
namespace {

struct Measured {
  double pi;
  std::string sequence;
};

// bench/accuracy/data: the measured pI and sequence of every protein.
std::vector<Measured> measured_proteins() {
  // SOLVANE_MEASURED_PI is the data file's path. Each line after the heading holds the measured
  // pI, a comma, then the sequence. stod throws on a line whose first field is not a number.
  std::ifstream in(SOLVANE_MEASURED_PI);
  std::vector<Measured> proteins;
  std::string line;
  std::getline(in, line);  // the heading
  while (std::getline(in, line)) {
    const auto comma = line.find(',');
    proteins.push_back({std::stod(line.substr(0, comma)), line.substr(comma + 1)});
  }
  return proteins;
}

std::optional<double> predicted_of(const std::string& sequence) {
  // Region{1, sequence} covers the whole sequence. The second composition counts only its first
  // leading_residues() letters, and predicted_pi takes both.
  const Composition whole = composition_of(sequence, Region{1, sequence});
  return predicted_pi(whole, leading_composition(sequence, leading_residues()));
}

TEST(PredictedPiTest, TheProteinModelIsTheOneItsFileDescribesForEveryHundredthProtein) {
  const auto proteins = measured_proteins();
  // The bundled file holds 1743 proteins. Stepping by 100 checks indices 0 to 1700, which is 18
  // proteins, each against the hand-written model's root within 1e-7.
  ASSERT_EQ(proteins.size(), 1743u);
  for (std::size_t i = 0; i < proteins.size(); i += 100) {
    const auto predicted = predicted_of(proteins[i].sequence);
    ASSERT_TRUE(predicted.has_value()) << i;
    const long double by_model = by_hand::root(by_hand::protein_model_groups(proteins[i].sequence));
    EXPECT_NEAR(*predicted, static_cast<double>(by_model), 1e-7) << i;
  }
}

// What a protein's predicted pI is, by model_choice.txt: the protein model's pI where it beat
// ipc2_protein on the held-out proteins, that set's exact pI where it did not; the interval
// calibrated for what ships, around it.
TEST(PredictedPiTest, AProteinsPredictionIsTheDocumentedRule) {
  const bool model_ships = by_hand::model_ships("protein");
  const auto proteins = measured_proteins();
  int checked = 0;
  // Every 25th protein, 70 in all. Those shorter than by_hand::boundary() are skipped, and at
  // least 61 must remain, so the check cannot pass on a handful.
  for (std::size_t i = 0; i < proteins.size(); i += 25) {
    const std::string& sequence = proteins[i].sequence;
    if (static_cast<long double>(sequence.size()) < by_hand::boundary()) continue;
    const auto groups = model_ships
                            ? by_hand::protein_model_groups(sequence)
                            : by_hand::chain_groups(by_hand::reference_pka("protein"), sequence);
    const long double pi = by_hand::root(groups);
    const auto prediction = predict_pi(chain_content(sequence));
    ASSERT_TRUE(prediction.has_value()) << i;
    EXPECT_EQ(prediction->model, PiModel::Protein) << i;
    EXPECT_NEAR(prediction->pi, static_cast<double>(pi), 1e-7) << i;
    const by_hand::Bounds expected =
        by_hand::interval_between("protein", pi, by_hand::slope(groups, pi), 87);
    // The library is asked for the interval at 0.875 while the hand version takes 87. Both bounds
    // must agree within 1e-6.
    const auto interval = predicted_interval(*prediction, 0.875);
    ASSERT_TRUE(interval.has_value()) << i;
    EXPECT_NEAR(interval->low, static_cast<double>(expected.low), 1e-6) << i;
    EXPECT_NEAR(interval->high, static_cast<double>(expected.high), 1e-6) << i;
    ++checked;
  }
  EXPECT_GT(checked, 60);
}

TEST(PredictedPiTest, TheFirstResiduesAreLettersOfAnyKindUpperCased) {
  // Digits, blanks and the hyphen are passed over and lower case is upper-cased, so the first four
  // letters are D, K, J and X. The KKK after them lies beyond the count, which leaves K at 1.
  const Composition leading = leading_composition("12 dk Jx-KKK", 4);
  EXPECT_EQ(leading[letter_index('D')], 1);
  EXPECT_EQ(leading[letter_index('K')], 1) << "d, k, J and x are the first four letters";
  EXPECT_EQ(leading[letter_index('X')], 1);
  EXPECT_EQ(leading[0], 0);
}

struct Scores {
  double rmsd = 0;
  double mean_error = 0;
  double share_within_half = 0;
};

// Pairs computed[i] with proteins[i]. For errors 0.3 and -0.6, rmsd is sqrt((0.09 + 0.36) / 2) =
// 0.474, mean_error is -0.15, and share_within_half is 0.5, since each bool adds 1 for an error
// within 0.5.
Scores scores_of(const std::vector<double>& computed, const std::vector<Measured>& proteins) {
  Scores s;
  for (std::size_t i = 0; i < computed.size(); ++i) {
    const double d = computed[i] - proteins[i].pi;
    s.rmsd += d * d;
    s.mean_error += d;
    s.share_within_half += std::fabs(d) <= 0.5;
  }
  const auto n = static_cast<double>(computed.size());
  return {std::sqrt(s.rmsd / n), s.mean_error / n, s.share_within_half / n};
}

TEST(PkaTableAccuracyTest, IsWhatTheProgramsOwnNumbersGive) {
  const auto proteins = measured_proteins();
  for (const BuiltinPkaSet& set : builtin_pka_sets()) {
    ASSERT_TRUE(set.accuracy.has_value()) << set.name;
    std::vector<double> computed;
    for (const Measured& protein : proteins) {
      const Region region{1, protein.sequence};
      // Each set's pI comes from exact_phi, using that set's own pKa values, the whole sequence's
      // group counts and its termini.
      const auto pi =
          exact_phi(charge_terms(set.values, group_counts(composition_of(protein.sequence, region)),
                                 termini_of(protein.sequence)));
      ASSERT_TRUE(pi.has_value()) << set.name;
      computed.push_back(*pi);
    }
    const Scores s = scores_of(computed, proteins);
    EXPECT_NEAR(s.rmsd, set.accuracy->rmsd, 6e-5) << set.name;
    EXPECT_NEAR(s.mean_error, set.accuracy->mean_error, 6e-5) << set.name;
    // One protein moves the share by 1/1743, about 5.7e-4. The 6e-4 tolerance therefore lets at
    // most one protein cross the 0.5 limit.
    EXPECT_NEAR(s.share_within_half, set.accuracy->share_within_half, 6e-4) << set.name;
  }
}

}  // namespace
}  // namespace solvane
