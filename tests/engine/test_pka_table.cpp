#include <gtest/gtest.h>

#include "core/pka_table.h"
#include "engine/workspace.h"
#include "published_sets.h"

namespace solvane {
namespace {

TEST(PkaTableTest, EachGroupReachesItsOwnWorkspaceValue) {
  Workspace ws;
  for (int group = 0; group < kPkaGroups; ++group) pka_of(ws, group) = 100 + group;
  EXPECT_EQ(ws.pka_nterm, 100 + GROUP_NTERM);
  EXPECT_EQ(ws.pka_cterm, 100 + GROUP_CTERM);
  EXPECT_EQ(ws.pka[LETTER_H], 100 + GROUP_HIS);
  EXPECT_EQ(ws.pka[LETTER_R], 100 + GROUP_ARG);
  EXPECT_EQ(ws.pka[LETTER_K], 100 + GROUP_LYS);
  EXPECT_EQ(ws.pka[LETTER_D], 100 + GROUP_ASP);
  EXPECT_EQ(ws.pka[LETTER_E], 100 + GROUP_GLU);
  EXPECT_EQ(ws.pka[LETTER_Y], 100 + GROUP_TYR);
  EXPECT_EQ(ws.pka[LETTER_C], 100 + GROUP_CYS);
}

TEST(PkaTableTest, LehningerIsTheStartUpSetButForHistidine) {
  Workspace start_up;
  install_default_pka(start_up);
  Workspace lehninger;
  install_pka_set(lehninger, lehninger_pka_set());
  EXPECT_EQ(lehninger.pka_nterm, start_up.pka_nterm);
  EXPECT_EQ(lehninger.pka_cterm, start_up.pka_cterm);
  for (int letter = 0; letter < 24; ++letter) {
    if (letter == LETTER_H) continue;
    EXPECT_EQ(lehninger.pka[letter], start_up.pka[letter]) << letter;
  }
  EXPECT_EQ(start_up.pka[LETTER_H], 6.01);
  EXPECT_EQ(lehninger.pka[LETTER_H], 6.0);
}

// The program's groups in the order of the published tables: Cterm, Asp, Glu, Cys, Tyr, Nterm,
// Lys, Arg, His.
constexpr std::array<PkaGroup, 9> kPublishedOrder = {GROUP_CTERM, GROUP_ASP, GROUP_GLU,
                                                     GROUP_CYS,   GROUP_TYR, GROUP_NTERM,
                                                     GROUP_LYS,   GROUP_ARG, GROUP_HIS};

class PublishedSetTest : public ::testing::TestWithParam<testing::PublishedSet> {};

TEST_P(PublishedSetTest, HasTheValuesAndRulesOfItsTable) {
  const testing::PublishedSet& published = GetParam();
  const BuiltinPkaSet* set = find_builtin_pka_set(published.name);
  ASSERT_NE(set, nullptr) << published.name;
  for (std::size_t i = 0; i < kPublishedOrder.size(); ++i) {
    const std::optional<double> pka = set->values.pka[kPublishedOrder[i]];
    if (std::isnan(published.pka[i])) {
      EXPECT_FALSE(pka.has_value()) << "group " << i << " does not titrate";
    } else {
      EXPECT_EQ(pka, published.pka[i]) << "group " << i;
    }
  }
  for (char residue = 'A'; residue <= 'Z'; ++residue) {
    const auto at = static_cast<std::size_t>(residue - 'A');
    const auto nterm = published.nterm_rules.find(residue);
    const auto cterm = published.cterm_rules.find(residue);
    EXPECT_EQ(set->values.nterm_by_first[at], nterm == published.nterm_rules.end()
                                                  ? std::nullopt
                                                  : std::optional<double>(nterm->second))
        << residue;
    EXPECT_EQ(set->values.cterm_by_last[at], cterm == published.cterm_rules.end()
                                                 ? std::nullopt
                                                 : std::optional<double>(cterm->second))
        << residue;
  }
  EXPECT_FALSE(set->source.empty());
  EXPECT_FALSE(set->summary.empty());
}

INSTANTIATE_TEST_SUITE_P(Sets, PublishedSetTest, ::testing::ValuesIn(testing::published_sets()),
                         [](const auto& info) { return info.param.name; });

TEST(PkaTableTest, HoldsThePublishedSetsAndNoOther) {
  EXPECT_EQ(builtin_pka_sets().size(), testing::published_sets().size());
  EXPECT_EQ(builtin_pka_sets().front().name, "default") << "the start-up set comes first";
  EXPECT_EQ(find_builtin_pka_set("IPC2_Protein"), find_builtin_pka_set("ipc2_protein"));
  EXPECT_EQ(find_builtin_pka_set("ipc3"), nullptr);
}

}  // namespace
}  // namespace solvane
