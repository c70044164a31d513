// The predicted measured pI against a titration written out in the test, and the accuracy the
// pKa table gives each set against the program's own numbers on the bundled proteins.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/chain.h"
#include "core/exact_phi.h"
#include "core/pka_table.h"
#include "core/predicted_pi.h"

namespace solvane {
namespace {

// One row of the bundled data: the measured isoelectric point and the sequence text that follows
// the first comma of that row.
struct Measured {
  double pi;
  std::string sequence;
};

// bench/accuracy/data: the measured pI and sequence of every protein.
std::vector<Measured> measured_proteins() {
  // SOLVANE_MEASURED_PI names the data file; after the heading, each row is read as "pI,sequence".
  // The text before the first comma goes through std::stod, and everything after that comma is
  // kept as the sequence.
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

// The model as its fit wrote it out (bench/accuracy/predicted_pi_model.txt): pKa of the
// termini, D, E, C, Y, K, R and H, and the weight of the first 40 residues.
long double model_charge(const std::string& sequence, long double ph) {
  // Among the first 40 residues, each counted letter weighs kWeight instead of 1, because count
  // returns whole minus (1 - kWeight) times leading. For example, 50 K of which 10 lie in the
  // first 40 counts as about 50 - 0.331 × 10 ≈ 46.69.
  constexpr long double kWeight = 0.6687719316213101L;
  const auto count = [&](char letter) {
    long double whole = 0;
    long double leading = 0;
    int residues = 0;
    for (char c : sequence) {
      // Only upper-case ASCII letters are residues. Lower case, digits and blanks neither count
      // nor use up a place in the 40-residue window.
      if (c < 'A' || c > 'Z') continue;
      if (c == letter) whole += 1;
      if (c == letter && residues < 40) leading += 1;
      ++residues;
    }
    return whole - (1 - kWeight) * leading;
  };
  // These are Henderson–Hasselbalch fractions: at pH equal to its pKa a positive group is half
  // charged, n/(1+10^0) = n/2. Negative groups use the mirrored exponent.
  const auto positive = [&](long double n, long double pka) {
    return n / (1 + std::pow(10.0L, ph - pka));
  };
  const auto negative = [&](long double n, long double pka) {
    return n / (1 + std::pow(10.0L, pka - ph));
  };
  // Each positive term falls and each subtracted negative term grows as pH rises, so the net
  // charge never increases with pH; the bisection in model_pi depends on this.
  return positive(1, 5.837767701085714L) + positive(count('K'), 9.229789908396397L) +
         positive(count('R'), 10.872885688458474L) + positive(count('H'), 5.468404340385464L) -
         negative(1, 5.837767701085714L) - negative(count('D'), 3.799909502600926L) -
         negative(count('E'), 4.53244466580792L) - negative(count('C'), 8.288507588745777L) -
         negative(count('Y'), 11.021051161778722L);
}

// This is bisection on 0..14. While the charge at the midpoint is still positive the pI lies
// higher, so low moves up. Eighty halvings shrink the 14-unit bracket far below long double
// resolution, and the midpoint of the final bracket is returned.
double model_pi(const std::string& sequence) {
  long double low = 0;
  long double high = 14;
  for (int step = 0; step < 80; ++step) {
    const long double middle = (low + high) / 2;
    (model_charge(sequence, middle) > 0 ? low : high) = middle;
  }
  return static_cast<double>((low + high) / 2);
}

std::optional<double> predicted_of(const std::string& sequence) {
  // The whole-chain composition uses the region that starts at position 1 and holds the full
  // sequence, the same form the accuracy test builds.
  const Composition whole = composition_of(sequence, Region{1, sequence});
  // The second argument is the composition of only the first leading_residues() letters.
  // predicted_pi returns an optional, and the every-hundredth test asserts it holds a value.
  return predicted_pi(whole, leading_composition(sequence, leading_residues()));
}

TEST(PredictedPiTest, MatchesTheModelWrittenOutForEveryHundredthProtein) {
  const auto proteins = measured_proteins();
  // The data file must hold exactly 1743 proteins. The stride of 100 then checks indexes 0, 100,
  // …, 1700, which is eighteen proteins.
  ASSERT_EQ(proteins.size(), 1743u);
  for (std::size_t i = 0; i < proteins.size(); i += 100) {
    const auto predicted = predicted_of(proteins[i].sequence);
    ASSERT_TRUE(predicted.has_value()) << i;
    // The program's predictor must agree within 1e-7 with the model recomputed here in long
    // double; the index is streamed into any failure message.
    EXPECT_NEAR(*predicted, model_pi(proteins[i].sequence), 1e-7) << i;
  }
}

TEST(PredictedPiTest, TheFirstResiduesAreLettersOfAnyKindUpperCased) {
  const Composition leading = leading_composition("12 dk Jx-KKK", 4);
  EXPECT_EQ(leading[letter_index('D')], 1);
  EXPECT_EQ(leading[letter_index('K')], 1) << "d, k, J and x are the first four letters";
  EXPECT_EQ(leading[letter_index('X')], 1);
  // J gets letter index 0, yet slot 0 stays zero, and only one K is counted. So J takes one of the
  // four leading places without being stored, which leaves the trailing K's outside the window.
  EXPECT_EQ(leading[0], 0);
}

struct Scores {
  double rmsd = 0;
  double mean_error = 0;
  double share_within_half = 0;
};

// Differences are computed minus measured, paired by index, so computed must follow the order of
// proteins. mean_error keeps the sign, so a bias shows up, and the bool from the comparison adds
// as 0 or 1.
Scores scores_of(const std::vector<double>& computed, const std::vector<Measured>& proteins) {
  Scores s;
  for (std::size_t i = 0; i < computed.size(); ++i) {
    const double d = computed[i] - proteins[i].pi;
    s.rmsd += d * d;
    s.mean_error += d;
    s.share_within_half += std::fabs(d) <= 0.5;
  }
  // For example, differences of 0.3 and -0.7 give rmsd sqrt((0.09+0.49)/2) ≈ 0.539, mean error
  // -0.2 and share 0.5.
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
      // Each built-in set goes through exact_phi with the termini found by termini_of. The share
      // tolerance of 6e-4 is just above 1/1743 ≈ 5.7e-4, so it allows at most one protein to fall
      // on the other side of 0.5.
      const auto pi =
          exact_phi(charge_terms(set.values, group_counts(composition_of(protein.sequence, region)),
                                 termini_of(protein.sequence)));
      ASSERT_TRUE(pi.has_value()) << set.name;
      computed.push_back(*pi);
    }
    const Scores s = scores_of(computed, proteins);
    EXPECT_NEAR(s.rmsd, set.accuracy->rmsd, 6e-5) << set.name;
    EXPECT_NEAR(s.mean_error, set.accuracy->mean_error, 6e-5) << set.name;
    EXPECT_NEAR(s.share_within_half, set.accuracy->share_within_half, 6e-4) << set.name;
  }
}

// The fit's own figure on all the proteins, from the program that made it (bench/accuracy).
TEST(PredictedPiTest, BeatsEverySetOnTheBundledProteins) {
  const auto proteins = measured_proteins();
  std::vector<double> predicted;
  // The optional is dereferenced without a check here; the every-hundredth test is the one that
  // asserts a value is present.
  for (const Measured& protein : proteins) predicted.push_back(*predicted_of(protein.sequence));
  const Scores s = scores_of(predicted, proteins);
  EXPECT_NEAR(s.rmsd, 0.8085, 6e-5);
  // The predictor's rmsd must be below every set's stored rmsd, and the previous test ties those
  // stored figures to the program's own numbers.
  for (const BuiltinPkaSet& set : builtin_pka_sets()) EXPECT_LT(s.rmsd, set.accuracy->rmsd);
}

}  // namespace
}  // namespace solvane
