/*
 * Checks the built-in pKa tables. pka_of must reach a distinct Workspace field for each titrating
 * group, and the Lehninger set must equal the start-up set apart from histidine. Each built-in set
 * must match its published table in testing::published_sets(), group by group and in its terminal
 * rules. Menu order and each set's explanation text are checked too. A set holds its values as
 * optionals, so a group that does not titrate has no value, shown in the published tables as NaN.
 */
#include <gtest/gtest.h>

#include "core/pka_table.h"
#include "engine/workspace.h"
#include "published_sets.h"

namespace solvane {
namespace {

TEST(PkaTableTest, EachGroupReachesItsOwnWorkspaceValue) {
  Workspace ws;
  // Each group gets a distinct value, 100 plus its index, so two groups sharing one field, or a
  // group landing in the wrong field, fails a check below.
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
  // All 24 letter slots are compared; histidine is the one allowed to differ, 6.01 against 6.0.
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

// One run for each table in testing::published_sets(), named by the table's name.
class PublishedSetTest : public ::testing::TestWithParam<testing::PublishedSet> {};

TEST_P(PublishedSetTest, HasTheValuesAndRulesOfItsTable) {
  const testing::PublishedSet& published = GetParam();
  const BuiltinPkaSet* set = find_builtin_pka_set(published.name);
  ASSERT_NE(set, nullptr) << published.name;
  for (std::size_t i = 0; i < kPublishedOrder.size(); ++i) {
    const std::optional<double> pka = set->values.pka[kPublishedOrder[i]];
    // A NaN in the published table means the group does not titrate, so the set must hold no value
    // there.
    if (std::isnan(published.pka[i])) {
      EXPECT_FALSE(pka.has_value()) << "group " << i << " does not titrate";
    } else {
      EXPECT_EQ(pka, published.pka[i]) << "group " << i;
    }
  }
  // All 26 letters are checked, so a letter with no terminal rule in the table must be empty in
  // the set as well. nterm_by_first is looked up by the chain's first residue and cterm_by_last by
  // its last.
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
  // There are as many built-in sets as published tables, and lookup by name ignores case.
  EXPECT_EQ(builtin_pka_sets().size(), testing::published_sets().size());
  EXPECT_EQ(builtin_pka_sets().front().name, "default") << "the start-up set comes first";
  EXPECT_EQ(find_builtin_pka_set("IPC2_Protein"), find_builtin_pka_set("ipc2_protein"));
  // A name that is not built in gives nullptr.
  EXPECT_EQ(find_builtin_pka_set("ipc3"), nullptr);
}

// The menu's order, worked out here from the README's accuracy table: the program's three, then
// RMSD 0.82 pH on 1,743 proteins55, 0.8377, 0.8982, ...
TEST(PkaTableTest, TheMenuOrderIsTheProgramsSetsThenTheMostAccurateFirst) {
  std::vector<std::string_view> names;
  for (const BuiltinPkaSet* set : pka_sets_in_menu_order()) names.push_back(set->name);
  EXPECT_EQ(names, (std::vector<std::string_view>{
                       "default",  "lehninger", "tanford",    "ipc2_protein",   "ipc_protein",
                       "toseland", "dawson",    "bjellqvist", "ipc2_peptide",   "wikipedia",
                       "rodwell",  "grimsley",  "solomon",    "lehninger_book", "ipc_peptide",
                       "nozaki",   "emboss",    "dtaselect",  "thurlkill",      "emboss_ipc",
                       "sillero",  "patrickios"}));
}

struct ExplanationCase {
  const char* name;
  const char* explanation;
};

class ExplanationTest : public ::testing::TestWithParam<ExplanationCase> {};

// The explanation is the set's name, what the set is and its RMSD on 1,743 proteins to two places.
// Only ipc2_protein adds " (most accurate)", though default comes first in the menu.
TEST_P(ExplanationTest, NamesTheSetWhatItIsAndItsRmsd) {
  const BuiltinPkaSet* set = find_builtin_pka_set(GetParam().name);
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(pka_set_explanation(*set), GetParam().explanation);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ExplanationTest,
    ::testing::Values(
        ExplanationCase{"ipc2_protein",
                        "ipc2_protein \xE2\x80\x94 IPC 2.0, fitted to proteins \xE2\x80\x94 "
                        "RMSD 0.83 pH on 1,743 proteins (most accurate)"},
        ExplanationCase{"ipc_protein",
                        "ipc_protein \xE2\x80\x94 IPC, fitted to proteins \xE2\x80\x94 RMSD 0.84 "
                        "pH on 1,743 proteins"},
        ExplanationCase{"default",
                        "default \xE2\x80\x94 the desktop program's start-up set \xE2\x80\x94 "
                        "RMSD 0.95 pH on 1,743 proteins"},
        ExplanationCase{"patrickios",
                        "patrickios \xE2\x80\x94 Patrickios and Yamasaki: Cys, Tyr and His do "
                        "not titrate \xE2\x80\x94 RMSD 1.43 pH on 1,743 proteins"}),
    [](const auto& info) { return std::string(info.param.name); });

// Counting over every built-in set, not only those in ExplanationTest, makes sure no second set
// carries the mark.
TEST(PkaTableTest, OneSetIsMarkedMostAccurate) {
  int marked = 0;
  for (const BuiltinPkaSet& set : builtin_pka_sets()) {
    marked += pka_set_explanation(set).ends_with(" (most accurate)");
  }
  EXPECT_EQ(marked, 1);
}

// rule lists residues with their pKa in any order; text must list them alphabetically.
struct RuleTextCase {
  const char* name;
  std::vector<std::pair<char, double>> rule;
  const char* text;
};

class TerminalRuleTextTest : public ::testing::TestWithParam<RuleTextCase> {};

TEST_P(TerminalRuleTextTest, ListsTheResiduesInOrderAsTheFieldsShowNumbers) {
  TerminalRule rule;
  // Each residue letter fills its slot from 'A' = 0; letters not listed stay empty.
  for (const auto& [residue, pka] : GetParam().rule) rule[residue - 'A'] = pka;
  EXPECT_EQ(terminal_rule_text(rule), GetParam().text);
}

// Numbers are written with no trailing zeros and no leading zero below one: 7.0 gives "7", 12
// gives "12" and 0.25 gives ".25". An empty rule gives an empty text.
INSTANTIATE_TEST_SUITE_P(
    Table, TerminalRuleTextTest,
    ::testing::Values(RuleTextCase{"none", {}, ""},
                      RuleTextCase{"bjellqvists_amine",
                                   {{'V', 7.44}, {'A', 7.59}, {'M', 7.0}, {'E', 7.7}},
                                   "A 7.59, E 7.7, M 7, V 7.44"},
                      RuleTextCase{"ends_of_the_alphabet", {{'Z', 3.5}, {'A', 12}}, "A 12, Z 3.5"},
                      RuleTextCase{"below_one", {{'D', 0.25}}, "D .25"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace solvane
