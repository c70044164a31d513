// Chain settings, the ends of a chain, and the terminal rules they select.
#include <gtest/gtest.h>

#include <string>

#include "core/chain.h"
#include "core/pka_table.h"
#include "core/region.h"

namespace solvane {
namespace {

// Builds the composition of the whole string over a region made from 1 and the same letters, which
// is how every test below gets its counts.
Composition counted(const std::string& letters) {
  return composition_of(letters, Region{1, letters});
}

TEST(ChainTest, TheDefaultChainCountsOneOfEachTerminusAndEverySideChain) {
  // "CCDEHKKRY" holds two Cys, two Lys and one Asp. Default settings add exactly one N-terminus
  // and one C-terminus.
  const GroupCounts counts = group_counts(counted("CCDEHKKRY"));
  EXPECT_EQ(counts[GROUP_NTERM], 1);
  EXPECT_EQ(counts[GROUP_CTERM], 1);
  EXPECT_EQ(counts[GROUP_CYS], 2);
  EXPECT_EQ(counts[GROUP_LYS], 2);
  EXPECT_EQ(counts[GROUP_ASP], 1);
  EXPECT_TRUE(ChainSettings{}.is_default());
}

TEST(ChainTest, SettingsTakeBridgedCysAndModifiedLysOutAndCountTheTermini) {
  // The fields are, in order, free N-termini, free C-termini, disulfide bridges and modified Lys.
  // Traced through: 5 Cys minus 2 bridges × 2 leaves 1 free Cys, 3 Lys minus 1 modified leaves 2,
  // and the termini are taken as given, 0 and 3.
  const ChainSettings chain{0, 3, 2, 1};
  const GroupCounts counts = group_counts(counted("CCCCCKKKR"), chain);
  EXPECT_EQ(counts[GROUP_NTERM], 0);
  EXPECT_EQ(counts[GROUP_CTERM], 3);
  EXPECT_EQ(counts[GROUP_CYS], 1);
  EXPECT_EQ(counts[GROUP_LYS], 2);
  EXPECT_EQ(counts[GROUP_ARG], 1);
  EXPECT_FALSE(chain.is_default());
}

// cys and lys are the chain's counts. error is the exact refusal, or nullopt when the settings
// fit.
struct FitCase {
  const char* label;
  ChainSettings chain;
  int64_t cys;
  int64_t lys;
  std::optional<std::string> error;
};

class ChainFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(ChainFitTest, RefusesWhatTheChainDoesNotHave) {
  // The rows show the rules: bridges × 2 may not exceed the Cys count, and modified Lys may not
  // exceed the Lys count. So 4 bridges fit 8 or 9 Cys, 5 bridges need 10, and 7 modified Lys are
  // refused on a chain of 6.
  EXPECT_EQ(chain_fit_error(GetParam().chain, GetParam().cys, GetParam().lys), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ChainFitTest,
    ::testing::Values(FitCase{"BridgesOfEveryCys", {1, 1, 4, 0}, 8, 0, std::nullopt},
                      FitCase{"AnOddCysLeftFree", {1, 1, 4, 0}, 9, 0, std::nullopt},
                      FitCase{"OneBridgeTooMany",
                              {1, 1, 5, 0},
                              9,
                              0,
                              "5 disulfide bridges need 10 Cys; the chain has 9"},
                      FitCase{"EveryLysModified", {1, 1, 0, 6}, 0, 6, std::nullopt},
                      FitCase{"MoreModifiedLysThanLys",
                              {1, 1, 0, 7},
                              0,
                              6,
                              "7 modified Lys are more than the chain's 6"}),
    [](const auto& info) { return std::string(info.param.label); });

struct SettingsCase {
  const char* label;
  ChainSettings chain;
  std::optional<std::string> error;
};

class ChainSettingsTest : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(ChainSettingsTest, AllowsWholeNumbersFromZeroUp) {
  // Every field must lie from 0 to 1099511627776. 1 << 50 is about 1.1e15, so it is refused, as is
  // any negative value. Each failing row has exactly one bad field, and the message names that
  // field.
  EXPECT_EQ(chain_settings_error(GetParam().chain), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ChainSettingsTest,
    ::testing::Values(
        SettingsCase{"Default", {}, std::nullopt},
        SettingsCase{"BlockedEnds", {0, 0, 0, 0}, std::nullopt},
        SettingsCase{"ManyChains", {40, 40, 100, 20}, std::nullopt},
        SettingsCase{"NegativeNterm",
                     {-1, 1, 0, 0},
                     "the number of free N-termini must be a whole number from 0 to 1099511627776"},
        SettingsCase{"AbsurdBridges",
                     {1, 1, int64_t{1} << 50, 0},
                     "the number of disulfide bridges must be a whole number from 0 to "
                     "1099511627776"},
        SettingsCase{"NegativeLys",
                     {1, 1, 0, -3},
                     "the number of modified Lys must be a whole number from 0 to 1099511627776"}),
    [](const auto& info) { return std::string(info.param.label); });

struct EndsCase {
  const char* text;
  char first;
  char last;
};

class TerminiTest : public ::testing::TestWithParam<EndsCase> {};

TEST_P(TerminiTest, AreTheFirstAndLastOneLetterCodes) {
  // The rows show which characters are passed over when finding the ends: blanks, digits, stars,
  // lower-case letters, and J, O and U. So " 1 ak*KD 9" gives K and D, "JOUPVJ" gives P and V, and
  // a text with none of the counted letters gives 0 at both ends.
  const Termini ends = termini_of(GetParam().text);
  EXPECT_EQ(ends.first, GetParam().first);
  EXPECT_EQ(ends.last, GetParam().last);
}

INSTANTIATE_TEST_SUITE_P(Table, TerminiTest,
                         ::testing::Values(EndsCase{"MKDE", 'M', 'E'},
                                           EndsCase{" 1 ak*KD 9", 'K', 'D'},
                                           EndsCase{"A", 'A', 'A'}, EndsCase{"", 0, 0},
                                           EndsCase{"12 *", 0, 0}, EndsCase{"JOUPVJ", 'P', 'V'}));

TEST(ChainPkaTest, TerminalRulesFollowTheChainsEnds) {
  // The N-terminal pKa depends on the first residue (A gives 7.59, K gives 7.5). The C-terminal
  // pKa depends on the last residue (E gives 4.75, K or no end gives 3.55). His is unaffected by
  // the ends. EXPECT_EQ on doubles means these must match the stored table values exactly.
  const PkaSet& bjellqvist = find_builtin_pka_set("bjellqvist")->values;
  EXPECT_EQ(chain_pka(bjellqvist, GROUP_NTERM, Termini{'A', 'K'}), 7.59);
  EXPECT_EQ(chain_pka(bjellqvist, GROUP_NTERM, Termini{'K', 'K'}), 7.5);
  EXPECT_EQ(chain_pka(bjellqvist, GROUP_CTERM, Termini{'A', 'E'}), 4.75);
  EXPECT_EQ(chain_pka(bjellqvist, GROUP_CTERM, Termini{'A', 'K'}), 3.55);
  EXPECT_EQ(chain_pka(bjellqvist, GROUP_CTERM, Termini{}), 3.55);
  EXPECT_EQ(chain_pka(bjellqvist, GROUP_HIS, Termini{'H', 'H'}), 5.98);
  const PkaSet& patrickios = find_builtin_pka_set("patrickios")->values;
  // A set without a Cys value gives nullopt rather than a number.
  EXPECT_EQ(chain_pka(patrickios, GROUP_CYS, Termini{}), std::nullopt);
}

}  // namespace
}  // namespace solvane
