#include <gtest/gtest.h>

#include "engine/pka_table.h"
#include "engine/workspace.h"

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

}  // namespace
}  // namespace solvane
