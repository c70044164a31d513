/*
 * Drives the residue picker and the pKa dialog through the GuiTest fixture, whose start() runs
 * first in each test and returns the editor. The picker opens through show_form or the editor's
 * aa_Click, and the pKa dialog comes up with it. The tests check each residue button's caption,
 * face and effect on the program workspace, and where the two windows are placed. They also check
 * that an open dialog is reused with its fields untouched, that each press replaces the titration
 * graph, and which windows each way of closing shuts.
 */
#include <gtest/gtest.h>

#include <QScreen>

#include "dialogs/frm_aa.h"
#include "dialogs/parametres.h"
#include "graph/frmgraf_titr.h"
#include "gui_fixture.h"
#include "report/resultat.h"

namespace solvane::testing {
namespace {

using FrmAaTest = GuiTest;

// One picker button: its slot in cmdAmino, its caption, the one-letter code a press puts in the
// workspace, and its expected face.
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
    // A fresh QPushButton's palette gives the platform's standard face to compare against.
    EXPECT_EQ(button->palette().color(QPalette::Button),
              QPushButton().palette().color(QPalette::Button));
  }
  button->click();
  const Workspace& ws = program_workspace();
  // residue_index counts from 1, so button 0 sets 1. The press also opens a titration graph and no
  // result form.
  EXPECT_EQ(ws.residue_index, GetParam().index + 1);
  EXPECT_EQ(ws.analysed_text, std::string(1, GetParam().code));
  EXPECT_NE(find_form<FrmgrafTitr>(), nullptr);
  EXPECT_EQ(find_form<Resultat>(), nullptr);
}

// Faces by side-chain kind, as the table uses them: basic for Arg, His and Lys, carboxyl for Asp
// and Glu, and the third for Cys and Tyr.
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

constexpr int kGap = 16;  // pixels between the picker and the pKa dialog

// Side by side, tops aligned, `kGap` apart, both on the screen's free area.
void expect_side_by_side(const QRect& left, const QRect& right, const QRect& area) {
  // QRect::right() is the last pixel column, one less than left plus width, so the next window
  // starts at right() + 1 + kGap. A picker spanning x 0 to 299 puts the dialog at 316.
  EXPECT_EQ(left.right() + 1 + kGap, right.left());
  EXPECT_EQ(left.top(), right.top());
  EXPECT_TRUE(area.contains(left)) << "the left window is on the screen";
  EXPECT_TRUE(area.contains(right)) << "the right window is on the screen";
}

TEST_F(FrmAaTest, OpensThePkaDialogBesideItWithoutCoveringIt) {
  start();
  FrmAa& picker = show_form<FrmAa>();
  EXPECT_EQ(picker.windowTitle(), "Select Residue");
  Parametres* dialog = find_form<Parametres>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  QCoreApplication::processEvents();
  expect_side_by_side(picker.frameGeometry(), dialog->frameGeometry(),
                      picker.screen()->availableGeometry());
  const std::vector<Form*> order = open_forms();
  EXPECT_EQ(order[1], &picker);
  EXPECT_EQ(order[2], dialog);
  // Button 5 sits one row below button 1 by the same step as button 4 lies below button 0.
  EXPECT_EQ(picker.cmdAmino[5]->geometry().topLeft(),
            picker.cmdAmino[1]->geometry().topLeft() +
                QPoint(0, picker.cmdAmino[4]->y() - picker.cmdAmino[0]->y()));
}

enum Side { kLeft, kRight };

struct BesideCase {
  const char* name;
  // Where the user left the pKa dialog's frame, on a screen's free area.
  QPoint (*dialog_at)(const QRect& area, const QSize& dialog);
  Side picker_side;
  bool dialog_stays;  // false: no room on either side, so the two move as a pair
};

class PickerBesideTest : public GuiTest, public ::testing::WithParamInterface<BesideCase> {};

TEST_P(PickerBesideTest, ComesBesideTheOpenPkaDialogOnTheScreen) {
  FrmEditor& editor = start();
  editor.table_pka_Click();
  Parametres* dialog = find_form<Parametres>();
  QCoreApplication::processEvents();
  const QRect area = dialog->screen()->availableGeometry();
  // The dialog is opened first and moved where the case puts it, as a user would drag it, before
  // the picker is asked for.
  dialog->move(GetParam().dialog_at(area, dialog->frameGeometry().size()));
  QCoreApplication::processEvents();
  const QRect left_by_the_user = dialog->frameGeometry();
  editor.aa_Click();
  QCoreApplication::processEvents();
  const QRect picker = find_form<FrmAa>()->frameGeometry();
  const QRect placed = dialog->frameGeometry();
  // In every case the picker must not overlap the dialog, and both must stay on the free area,
  // whether or not the dialog moved.
  EXPECT_EQ(placed == left_by_the_user, GetParam().dialog_stays);
  EXPECT_FALSE(picker.intersects(placed));
  if (GetParam().picker_side == kLeft) {
    expect_side_by_side(picker, placed, area);
  } else {
    expect_side_by_side(placed, picker, area);
  }
}

// The offscreen platform's screen is 800 pixels wide; the two windows take about 600 side by side.
INSTANTIATE_TEST_SUITE_P(
    Table, PickerBesideTest,
    ::testing::Values(BesideCase{"room on the left",
                                 [](const QRect& area, const QSize& dialog) {
                                   // Ten pixels from the right edge, so only the left side has
                                   // room for the picker.
                                   return QPoint(area.right() + 1 - dialog.width() - 10,
                                                 area.top() + 300);
                                 },
                                 kLeft, true},
                      BesideCase{"at the left edge",
                                 [](const QRect& area, const QSize&) {
                                   // Flush with the left edge, so the picker has to go on its
                                   // right.
                                   return QPoint(area.left(), area.top() + 100);
                                 },
                                 kRight, true},
                      BesideCase{"low in the right corner",
                                 [](const QRect& area, const QSize& dialog) {
                                   // In the bottom-right corner; the picker goes to its left with
                                   // their tops level.
                                   return QPoint(area.right() + 1 - dialog.width(),
                                                 area.bottom() + 1 - dialog.height());
                                 },
                                 kLeft, true},
                      BesideCase{"no room on either side",
                                 [](const QRect& area, const QSize& dialog) {
                                   // Centred, so neither side fits the picker and its gap, and the
                                   // two move together with the picker on the left.
                                   return QPoint(area.center().x() - dialog.width() / 2,
                                                 area.top() + 200);
                                 },
                                 kLeft, false}),
    row_name<BesideCase>);

TEST_F(FrmAaTest, CloseStandsWhereTheDesignPutsIt) {
  start();
  const FrmAa& picker = show_form<FrmAa>();
  EXPECT_EQ(picker.Command1->text(), "&Close");
  EXPECT_EQ(picker.Command1->geometry(), design_rect(1440, 2160, 1095, 375));
  EXPECT_TRUE(picker.Command1->isVisible());
}

TEST_F(FrmAaTest, AnOpenPkaDialogKeepsItsFieldTexts) {
  FrmEditor& editor = start();
  editor.table_pka_Click();
  Parametres* dialog = find_form<Parametres>();
  {
    // The blocker keeps setText from running the field's change handling, so only the text itself
    // differs from what the dialog loaded.
    const QSignalBlocker quiet(dialog->Text[GROUP_GLU]);
    dialog->Text[GROUP_GLU]->setText("not reloaded");
  }
  editor.aa_Click();
  // aa_Click must reuse this dialog rather than open a new one or reload its fields.
  EXPECT_EQ(find_form<Parametres>(), dialog);
  EXPECT_EQ(dialog->Text[GROUP_GLU]->text(), "not reloaded");
}

TEST_F(FrmAaTest, EachPressReplacesTheGraph) {
  start();
  FrmAa& picker = show_form<FrmAa>();
  picker.cmdAmino_Click(0);
  const QPointer<FrmgrafTitr> first = find_form<FrmgrafTitr>();
  picker.cmdAmino_Click(0);
  // flush_deletions runs the pending deletions, after which a QPointer to a deleted graph reads
  // null. Pressing the same button again still replaces the graph.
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
  // Glycine, pressed after glutamate, leaves the fourth label and the side pKa of 4.25 as
  // glutamate set them.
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
  // Only one form is left open once both the dialog and the picker are shut.
  EXPECT_EQ(open_forms().size(), 1u);
}

TEST_F(FrmAaTest, TheCloseBoxShutsThePickerAloneAndTheMenuBringsItForward) {
  FrmEditor& editor = start();
  editor.aa_Click();
  FrmAa* picker = find_form<FrmAa>();
  // A second aa_Click brings the open picker forward rather than making another.
  editor.aa_Click();
  EXPECT_EQ(find_form<FrmAa>(), picker);
  // close() returns true when the window accepts the close, and the pKa dialog stays open.
  EXPECT_TRUE(picker->close());
  EXPECT_EQ(find_form<FrmAa>(), nullptr);
  EXPECT_NE(find_form<Parametres>(), nullptr);
}

}  // namespace
}  // namespace solvane::testing
