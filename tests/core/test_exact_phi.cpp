// The pHi on the continuous curve, for every published set, against the tests' own bisection.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/exact_phi.h"
#include "core/grid_phi.h"
#include "core/pka_table.h"
#include "published_sets.h"

namespace solvane {
namespace {

// Hen egg-white lysozyme, UniProt P00698, with its signal peptide.
const std::string kLysozyme =
    "MRSLLILVLCFLPLAALGKVFGRCELAAAMKRHGLDNYRGYSLGNWVCAAKFESNFNTQATNRNTDGSTDYGILQINSRWWCNDGRTPGSR"
    "NLCNIPCSALLSSDITASVNCAKKIVSDGNGMNAWVAWRNRCKGTDVQAWIRGCRL";

// Picks each of the 20 letters with equal odds from the generator, so a fixed seed gives the same
// protein on every run.
std::string random_protein(std::mt19937_64& random, std::size_t length) {
  static const std::string letters = "ACDEFGHIKLMNPQRSTVWY";
  std::string text(length, ' ');
  for (char& c : text) c = letters[random() % letters.size()];
  return text;
}

struct Chain {
  std::string letters;
  ChainSettings settings;
};

std::vector<Chain> chains() {
  // The fixed seed makes chains() return the same 46 chains on each call, so both tests below and
  // every parameter see the same list.
  std::mt19937_64 random(11);
  // The fixed chains cover lysozyme with default ends, with 4 bridges and a blocked N-terminus,
  // and with two chains' ends and 6 modified Lys, plus a lone Lys, an acidic run and a chain with
  // no charged side chain.
  std::vector<Chain> list = {{kLysozyme, {}}, {kLysozyme, {0, 1, 4, 0}},
                             {"K", {}},       {"DDDDEEEE", {}},
                             {"AG", {}},      {kLysozyme, {2, 2, 0, 6}}};
  for (int i = 0; i < 40; ++i) list.push_back({random_protein(random, 1 + random() % 800), {}});
  return list;
}

// Passes the settings in the order nterm, cterm, disulfides, modified_lys, widened to long double
// for the reference bisection.
testing::ReferenceChain reference_of(const Chain& chain) {
  return {chain.letters, static_cast<long double>(chain.settings.nterm),
          static_cast<long double>(chain.settings.cterm),
          static_cast<long double>(chain.settings.disulfides),
          static_cast<long double>(chain.settings.modified_lys)};
}

class ExactPhiTest : public ::testing::TestWithParam<testing::PublishedSet> {};

TEST_P(ExactPhiTest, IsWithinAMillionthOfTheBisectionWithOrWithoutTheGridsCrossing) {
  const PkaSet& set = find_builtin_pka_set(GetParam().name)->values;
  for (const Chain& chain : chains()) {
    const Region region{1, chain.letters};
    const Termini ends = termini_of(chain.letters);
    const ChargeTerms terms = charge_terms(
        set, group_counts(composition_of(chain.letters, region), chain.settings), ends);
    // The reference decides whether a pHi exists. exact_phi must be empty exactly when the
    // reference is, and otherwise lie within 1e-7 of it.
    const std::optional<double> expected = testing::reference_pi(GetParam(), reference_of(chain));
    // last_crossing from the grid sweep serves as the bracket hint for the second call below.
    const int crossing = GridPhi(set, ends).last_crossing(terms);
    for (const std::optional<double> found : {exact_phi(terms), exact_phi(terms, crossing)}) {
      ASSERT_EQ(found.has_value(), expected.has_value()) << chain.letters;
      if (found) {
        EXPECT_NEAR(*found, *expected, 1e-7) << chain.letters;
      }
    }
  }
}

// The same terms give the same root to the last bit, whichever bracket the caller knows: none
// (a single titration), the sweep's crossing (a proteome's record), or a point next to it.
TEST_P(ExactPhiTest, GivesOneRootToTheLastBitWhateverTheHint) {
  const PkaSet& set = find_builtin_pka_set(GetParam().name)->values;
  std::vector<Chain> list = chains();
  std::mt19937_64 random(29);
  for (int i = 0; i < 300; ++i) list.push_back({random_protein(random, 1 + random() % 60), {}});
  list.push_back({"IEDSH", {}});
  for (const Chain& chain : list) {
    const Region region{1, chain.letters};
    const Termini ends = termini_of(chain.letters);
    const ChargeTerms terms = charge_terms(
        set, group_counts(composition_of(chain.letters, region), chain.settings), ends);
    const std::optional<double> alone = exact_phi(terms);
    const int crossing = GridPhi(set, ends).last_crossing(terms);
    // The hints are the crossing, its two neighbours, and its negation, which is never a valid
    // grid point. EXPECT_EQ on optional<double> demands the same bits as the unhinted root, not
    // just a near value.
    for (const int hint : {crossing, crossing - 1, crossing + 1, -crossing}) {
      EXPECT_EQ(exact_phi(terms, hint), alone) << chain.letters << " hint " << hint;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sets, ExactPhiTest, ::testing::ValuesIn(testing::published_sets()),
                         [](const auto& info) { return info.param.name; });

TEST(ExactPhiTest, AWrongCrossingFallsBackToTheWholeRange) {
  const std::string letters = "GDKHY";
  const ChargeTerms terms =
      charge_terms(startup_pka_set(), group_counts(composition_of(letters, Region{1, letters})));
  const auto right = exact_phi(terms);
  ASSERT_TRUE(right.has_value());
  // Hints far off the grid, beyond it, or negative must all fall back to a search of the whole
  // range and return the same root as no hint.
  for (int wrong : {1, 200, 1400, 5000, -3}) EXPECT_EQ(exact_phi(terms, wrong), right) << wrong;
}

TEST(ExactPhiTest, AChargeThatNeverCrossesZeroHasNone) {
  // Fifty Arg keep the net charge from reaching zero, so exact_phi must return empty rather than a
  // value at an end of the range.
  const std::string arginines(50, 'R');
  const ChargeTerms terms = charge_terms(
      startup_pka_set(), group_counts(composition_of(arginines, Region{1, arginines})));
  EXPECT_FALSE(exact_phi(terms).has_value());
}

}  // namespace
}  // namespace solvane
