#include <gtest/gtest.h>

#include "editor/frm_editor.h"
#include "engine/TEXEDIT.h"

namespace solvane {
namespace {

TEST(FrmEditorTest, StartsWithTheBareCaptionAndTheStartUpPkaSet) {
  Workspace& ws = program_workspace();
  ws.pka_nterm = 0;
  ws.pka[LETTER_H] = 0;
  FrmEditor editor;
  EXPECT_EQ(editor.windowTitle(), "Solvane Editor: ");
  EXPECT_EQ(ws.pka_cterm, 2.2);
  EXPECT_EQ(ws.pka_nterm, 9.69);
  const std::pair<int, double> side_chains[] = {
      {LETTER_C, 8.33},  {LETTER_D, 3.8},   {LETTER_E, 4.25}, {LETTER_H, 6.01},
      {LETTER_K, 10.53}, {LETTER_R, 12.48}, {LETTER_Y, 10.07}};
  for (const auto& [letter, pka] : side_chains) EXPECT_EQ(ws.pka[letter], pka) << letter;
  for (int i = 0; i < 24; ++i) {
    if (i != LETTER_C && i != LETTER_D && i != LETTER_E && i != LETTER_H && i != LETTER_K &&
        i != LETTER_R && i != LETTER_Y) {
      EXPECT_EQ(ws.pka[i], 0) << i;
    }
  }
  EXPECT_EQ(ws.npoints, 0);
  EXPECT_TRUE(ws.analysed_text.empty());
  EXPECT_EQ(ws.mode, MODE_PROTEIN);
  EXPECT_FALSE(ws.phi.has_value());
}

}  // namespace
}  // namespace solvane
