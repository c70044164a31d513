#include <gtest/gtest.h>

#include "dialogs/frm_aa.h"
#include "dialogs/parametres.h"
#include "graph/frmgraf_titr.h"
#include "gui_fixture.h"
#include "report/resultat.h"

namespace solvane::testing {
namespace {

using FrmAaTest = GuiTest;

struct ButtonCase {
  int index;
  const char* caption;
  char code;
  QColor face;  // invalid: the standard face
};

class PickerButtonTest : public GuiTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(PickerButtonTest, CaptionColourAndResidue) {
  start();
  FrmAa& picker = show_form<FrmAa>();
  QPushButton* button = picker.cmdAmino[GetParam().index];
  EXPECT_EQ(button->text(), GetParam().caption);
  if (GetParam().face.isValid()) {
    EXPECT_EQ(button->palette().color(QPalette::Button), GetParam().face);
  } else {
    EXPECT_EQ(button->palette().color(QPalette::Button),
              QPushButton().palette().color(QPalette::Button));
  }
  button->click();
  const Workspace& ws = program_workspace();
  EXPECT_EQ(ws.residue_index, GetParam().index + 1);
  EXPECT_EQ(ws.analysed_text, std::string(1, GetParam().code));
  EXPECT_NE(find_form<FrmgrafTitr>(), nullptr);
  EXPECT_EQ(find_form<Resultat>(), nullptr);
}

const QColor kBasic(192, 192, 255);
const QColor kCarboxyl(255, 192, 192);
const QColor kThiolPhenol(192, 255, 192);

INSTANTIATE_TEST_SUITE_P(
    Table, PickerButtonTest,
    ::testing::Values(ButtonCase{0, "Ala", 'A', {}}, ButtonCase{1, "Arg", 'R', kBasic},
                      ButtonCase{2, "Asn", 'N', {}}, ButtonCase{3, "Asp", 'D', kCarboxyl},
                      ButtonCase{4, "Cys", 'C', kThiolPhenol}, ButtonCase{5, "Glu", 'E', kCarboxyl},
                      ButtonCase{6, "Gln", 'Q', {}}, ButtonCase{7, "Gly", 'G', {}},
                      ButtonCase{8, "His", 'H', kBasic}, ButtonCase{9, "Ile", 'I', {}},
                      ButtonCase{10, "Leu", 'L', {}}, ButtonCase{11, "Lys", 'K', kBasic},
                      ButtonCase{12, "Met", 'M', {}}, ButtonCase{13, "Phe", 'F', {}},
                      ButtonCase{14, "Pro", 'P', {}}, ButtonCase{15, "Ser", 'S', {}},
                      ButtonCase{16, "Thr", 'T', {}}, ButtonCase{17, "Trp", 'W', {}},
                      ButtonCase{18, "Tyr", 'Y', kThiolPhenol}, ButtonCase{19, "Val", 'V', {}}));

TEST_F(FrmAaTest, OpensThePkaDialogBesideItWithoutCoveringIt) {
  start();
  FrmAa& picker = show_form<FrmAa>();
  EXPECT_EQ(picker.windowTitle(), "Select Residue");
  Parametres* dialog = find_form<Parametres>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_FALSE(picker.frameGeometry().intersects(dialog->frameGeometry()));
  const std::vector<Form*> order = open_forms();
  EXPECT_EQ(order[1], &picker);
  EXPECT_EQ(order[2], dialog);
  EXPECT_EQ(picker.cmdAmino[5]->geometry().topLeft(),
            picker.cmdAmino[1]->geometry().topLeft() +
                QPoint(0, picker.cmdAmino[4]->y() - picker.cmdAmino[0]->y()));
}

TEST_F(FrmAaTest, AnOpenPkaDialogKeepsItsFieldTexts) {
  FrmEditor& editor = start();
  editor.table_pka_Click();
  Parametres* dialog = find_form<Parametres>();
  {
    const QSignalBlocker quiet(dialog->Text[GROUP_GLU]);
    dialog->Text[GROUP_GLU]->setText("not reloaded");
  }
  editor.aa_Click();
  EXPECT_EQ(find_form<Parametres>(), dialog);
  EXPECT_EQ(dialog->Text[GROUP_GLU]->text(), "not reloaded");
}

TEST_F(FrmAaTest, EachPressReplacesTheGraph) {
  start();
  FrmAa& picker = show_form<FrmAa>();
  picker.cmdAmino_Click(0);
  const QPointer<FrmgrafTitr> first = find_form<FrmgrafTitr>();
  picker.cmdAmino_Click(0);
  flush_deletions();
  EXPECT_TRUE(first.isNull());
  const QPointer<FrmgrafTitr> second = find_form<FrmgrafTitr>();
  picker.cmdAmino_Click(11);
  flush_deletions();
  EXPECT_TRUE(second.isNull());
  EXPECT_EQ(program_workspace().mode, MODE_BASIC);
  EXPECT_TRUE(find_form<FrmgrafTitr>()->windowTitle().contains("Lysine.SEQ"));
}

TEST_F(FrmAaTest, GlycineAfterGlutamateKeepsTheFourthLabelAndSidePka) {
  start();
  FrmAa& picker = show_form<FrmAa>();
  picker.cmdAmino_Click(5);
  picker.cmdAmino_Click(7);
  EXPECT_EQ(program_workspace().labels[3], "  Glu --:");
  EXPECT_EQ(program_workspace().side_pka, 4.25);
}

TEST_F(FrmAaTest, CloseShutsTheDialogAndThePicker) {
  start();
  FrmAa& picker = show_form<FrmAa>();
  picker.Command1_Click();
  EXPECT_EQ(find_form<Parametres>(), nullptr);
  EXPECT_EQ(find_form<FrmAa>(), nullptr);
}

TEST_F(FrmAaTest, CloseAfterTheDialogWasClosedShutsThePickerAlone) {
  start();
  FrmAa& picker = show_form<FrmAa>();
  find_form<Parametres>()->Command4_Click();
  picker.Command1_Click();
  EXPECT_EQ(find_form<FrmAa>(), nullptr);
  EXPECT_EQ(open_forms().size(), 1u);
}

TEST_F(FrmAaTest, TheCloseBoxShutsThePickerAloneAndTheMenuBringsItForward) {
  FrmEditor& editor = start();
  editor.aa_Click();
  FrmAa* picker = find_form<FrmAa>();
  editor.aa_Click();
  EXPECT_EQ(find_form<FrmAa>(), picker);
  EXPECT_TRUE(picker->close());
  EXPECT_EQ(find_form<FrmAa>(), nullptr);
  EXPECT_NE(find_form<Parametres>(), nullptr);
}

}  // namespace
}  // namespace solvane::testing
