/*
 * Drives the pKa parameters dialog (Parametres) through the shared GUI fixture and checks what it
 * shows, where it places its fields, and what each edit or button does to the program workspace
 * and to later titration runs. Each test calls start() first, opens the dialog, acts on its Text
 * fields or Command buttons, then reads back program_workspace(), the open forms, the messages the
 * fixture records in script.shown, or files in the test directory. The modal-dialog tests install
 * a set_modal_runner callback that stands in for the user while the analysis waits, so TearDown
 * must clear it before the fixture's own teardown.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "dialogs/parametres.h"
#include "editor/gui_engine.h"
#include "graph/frmgraf_titr.h"
#include "gui_fixture.h"
#include "report/resultat.h"

namespace solvane::testing {
namespace {

class ParametresTest : public GuiTest {
 protected:
  // The runner lambdas capture test locals by reference, so they are cleared here before the base
  // teardown and cannot be called after the test's stack is gone.
  void TearDown() override {
    set_modal_runner(nullptr);
    GuiTest::TearDown();
  }
  Parametres& open_dialog() { return show_form<Parametres>(); }
  // Texts come in Text's index order, which is the GROUP_* order the expected lists below follow.
  static QStringList field_texts(const Parametres& dialog) {
    QStringList texts;
    for (const QLineEdit* field : dialog.Text) texts << field->text();
    return texts;
  }
  // One Cys in GDKHYC is what lets the Cys-value checks below trigger.
  void load_protein(FrmEditor& editor) {
    write("p.SEQ", ">p\r\nGDKHYC\r\n");
    open_file(editor, "p.SEQ");
  }
};

// The fields show the start-up workspace values, each formatted with a leading blank, and His
// reads " 6.01" here while the Command3 preset gives 6.0.
TEST_F(ParametresTest, LoadShowsTheWorkspaceValuesWithALeadingBlank) {
  start();
  const Parametres& dialog = open_dialog();
  EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Param\xC3\xA8tres de Pka"));
  EXPECT_EQ(field_texts(dialog), (QStringList{" 9.69", " 6.01", " 12.48", " 10.53", " 2.2", " 3.8",
                                              " 4.25", " 10.07", " 8.33"}));
  // side_pka keeps whichever side-chain value was written last while the fields are filled, and
  // the Cys field is filled last, so it ends at 8.33.
  EXPECT_EQ(program_workspace().side_pka, 8.33) << "Cys is filled last";
  EXPECT_EQ(dialog.Command1->text(), "&Valid");
  EXPECT_EQ(dialog.Command2->text(), "Tanford");
  EXPECT_EQ(dialog.Command3->text(), "Lehninger");
  EXPECT_EQ(dialog.Command4->text(), "&Close");
  EXPECT_EQ(dialog.Text[0]->palette().color(QPalette::Text), QColor(0, 0, 128));
  EXPECT_EQ(dialog.Text[1]->palette().color(QPalette::Text), QColor(0, 0, 192));
  EXPECT_EQ(dialog.Text[5]->palette().color(QPalette::Text), QColor(255, 0, 0));
  EXPECT_EQ(dialog.Text[8]->palette().color(QPalette::Text), QColor(0, 128, 0));
}

// One row per field: the caption that finds its label, the index into Text, and both rectangles in
// design twips.
struct FieldPlaceCase {
  const char* name;  // the label's caption
  int field;
  QRect label;  // twips
  QRect box;    // twips
};

class FieldPlaceTest : public ParametresTest,
                       public ::testing::WithParamInterface<FieldPlaceCase> {};

TEST_P(FieldPlaceTest, LabelAndFieldStandWhereTheDesignPutsThem) {
  start();
  const Parametres& dialog = open_dialog();
  const FieldPlaceCase& c = GetParam();
  const QLabel* label = nullptr;
  // Only the last label whose caption matches is kept, so a caption shared by two labels would
  // check only the later one.
  for (const QLabel* each : dialog.centralWidget()->findChildren<QLabel*>()) {
    if (each->text() == c.name) label = each;
  }
  ASSERT_NE(label, nullptr);
  // design_rect turns the table's twips into the pixel geometry the dialog lays out, so the
  // comparison does not depend on screen scaling.
  const auto in_pixels = [](QRect twips) {
    return design_rect(twips.x(), twips.y(), twips.width(), twips.height());
  };
  EXPECT_EQ(label->geometry(), in_pixels(c.label));
  EXPECT_EQ(dialog.Text[c.field]->geometry(), in_pixels(c.box));
  EXPECT_TRUE(label->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Table, FieldPlaceTest,
    ::testing::Values(
        FieldPlaceCase{"Ter NH3+", GROUP_NTERM, {120, 120, 855, 255}, {1080, 120, 855, 285}},
        FieldPlaceCase{"His", GROUP_HIS, {240, 480, 495, 255}, {1080, 480, 855, 285}},
        FieldPlaceCase{"Arg", GROUP_ARG, {240, 840, 495, 255}, {1080, 840, 855, 285}},
        FieldPlaceCase{"Lys", GROUP_LYS, {240, 1200, 615, 255}, {1080, 1200, 855, 285}},
        FieldPlaceCase{"Cter", GROUP_CTERM, {2280, 120, 495, 255}, {3000, 120, 855, 285}},
        FieldPlaceCase{"Asp", GROUP_ASP, {2280, 480, 495, 255}, {3000, 480, 855, 285}},
        FieldPlaceCase{"Glu", GROUP_GLU, {2280, 840, 495, 255}, {3000, 840, 855, 285}},
        FieldPlaceCase{"Tyr", GROUP_TYR, {2280, 1200, 495, 255}, {3000, 1200, 855, 285}},
        FieldPlaceCase{"Cys", GROUP_CYS, {2280, 1560, 375, 255}, {3000, 1560, 855, 285}}),
    row_name<FieldPlaceCase>);

struct TypedCase {
  int field;
  const char* typed;
  double stored;
};

class TypedFieldTest : public ParametresTest, public ::testing::WithParamInterface<TypedCase> {};

// Each setText fires the field's edit handler at once, with no Valid needed, and the parsed value
// is then read back through pka_of.
TEST_P(TypedFieldTest, EveryEditIsStoredAtOnce) {
  start();
  Parametres& dialog = open_dialog();
  Workspace& ws = program_workspace();
  // -1 is a sentinel: it stays put only if the edit leaves side_pka alone, which the terminal
  // fields are expected to do.
  ws.side_pka = -1;
  dialog.Text[GetParam().field]->setText(QString::fromUtf8(GetParam().typed));  // as typed
  EXPECT_EQ(pka_of(ws, GetParam().field), GetParam().stored);
  // Only the seven side-chain groups update side_pka, while the NH3+ and COO- termini do not.
  const bool side_chain = GetParam().field != GROUP_NTERM && GetParam().field != GROUP_CTERM;
  EXPECT_EQ(ws.side_pka, side_chain ? GetParam().stored : -1);
}

// The cases expect the parse to take the leading number and stop at a comma or trailing junk
// ("6,2" gives 6, "-7e-3x" gives -0.007), skip blanks inside it (" 3 . 1" gives 3.1), give 0 for
// empty or non-numeric text, and clamp an overflow such as 1e400 to the largest finite double.
INSTANTIATE_TEST_SUITE_P(Table, TypedFieldTest,
                         ::testing::Values(TypedCase{GROUP_HIS, "6,2", 6},
                                           TypedCase{GROUP_ASP, "", 0},
                                           TypedCase{GROUP_NTERM, "8.5", 8.5},
                                           TypedCase{GROUP_CTERM, " 3 . 1", 3.1},
                                           TypedCase{GROUP_LYS, "abc", 0},
                                           TypedCase{GROUP_TYR, "1e400", 1.7976931348623157e308},
                                           TypedCase{GROUP_CYS, "-7e-3x", -0.007}));

// The two presets as published, in the order of the fields.
constexpr std::array<double, kPkaGroups> kTanford = {8.0, 6.2, 12.0, 10.4, 3.5, 4.5, 4.6, 9.7, 9.3};
// His is 6.0 here, not the 6.01 the dialog shows on load, so the check after Command3 tells the
// preset apart from the start-up values.
constexpr std::array<double, kPkaGroups> kLehninger = {9.69, 6.0,  12.48, 10.53, 2.2,
                                                       3.8,  4.25, 10.07, 8.33};

TEST_F(ParametresTest, TanfordAndLehningerFillTheFieldsAndTheWorkspace) {
  start();
  Parametres& dialog = open_dialog();
  dialog.Command2_Click();
  // Whole numbers lose their trailing ".0": 8.0 shows as " 8" and 12.0 as " 12".
  EXPECT_EQ(field_texts(dialog),
            (QStringList{" 8", " 6.2", " 12", " 10.4", " 3.5", " 4.5", " 4.6", " 9.7", " 9.3"}));
  Workspace& ws = program_workspace();
  for (int group = 0; group < kPkaGroups; ++group) EXPECT_EQ(pka_of(ws, group), kTanford[group]);
  EXPECT_EQ(ws.side_pka, 9.3);
  dialog.Command3_Click();
  EXPECT_EQ(dialog.Text[GROUP_HIS]->text(), " 6");
  EXPECT_EQ(ws.pka[LETTER_H], 6.0);
  for (int group = 0; group < kPkaGroups; ++group) EXPECT_EQ(pka_of(ws, group), kLehninger[group]);
  // With no analysis run yet, a preset button stores values but opens neither the graph nor the
  // report.
  EXPECT_TRUE(find_form<FrmgrafTitr>() == nullptr && find_form<Resultat>() == nullptr)
      << "no run before any analysis";
}

// Valid repeats the last analysis, and with none done npoints stays 0 and the two forms already
// open stay the only ones.
TEST_F(ParametresTest, ValidBeforeAnyRunDoesNothingMore) {
  start();
  Parametres& dialog = open_dialog();
  dialog.Text[GROUP_HIS]->setText("7");
  dialog.Command1_Click();
  EXPECT_EQ(program_workspace().npoints, 0);
  EXPECT_EQ(open_forms().size(), 2u);
}

// The values have more digits than the fields show, so any write back from field text on load or
// close would change them and fail the equality checks.
TEST_F(ParametresTest, OpeningAndClosingLeavesTheValuesAsTheyWere) {
  start();
  Workspace& ws = program_workspace();
  ws.pka[LETTER_K] = 10.123456789012;
  ws.pka_cterm = 0.000123456789012345;
  ws.pka[LETTER_D] = -3.5;
  const Workspace before = ws;
  open_dialog().Command4_Click();
  EXPECT_EQ(find_form<Parametres>(), nullptr);
  EXPECT_EQ(ws.pka, before.pka);
  EXPECT_EQ(ws.pka_nterm, before.pka_nterm);
  EXPECT_EQ(ws.pka_cterm, before.pka_cterm);
  // Closing leaves side_pka equal to the Cys value, the last side-chain field filled on load.
  EXPECT_EQ(ws.side_pka, ws.pka[LETTER_C]);
}

// Valid after a protein run replaces the report: the old Resultat is deleted later, so
// flush_deletions must run before its QPointer reads null, and the new report is expected last in
// open_forms.
TEST_F(ParametresTest, ValidAfterAProteinRunShowsTheGraphThenTheReport) {
  FrmEditor& editor = start();
  load_protein(editor);
  editor.solvane_Click();
  Parametres& dialog = open_dialog();
  dialog.Text[GROUP_HIS]->setText("7.5");
  const QPointer<Resultat> old_report = find_form<Resultat>();
  dialog.Command1_Click();
  flush_deletions();
  EXPECT_TRUE(old_report.isNull());
  ASSERT_GE(open_forms().size(), 2u);
  EXPECT_NE(dynamic_cast<Resultat*>(open_forms().back()), nullptr)
      << "the report comes last, on top";
  EXPECT_NE(find_form<FrmgrafTitr>(), nullptr);
  EXPECT_EQ(program_workspace().pka[LETTER_H], 7.5);
  EXPECT_EQ(program_workspace().mode, MODE_PROTEIN);
}

// A single-residue run repeats with the new pKa: Ka2 becomes 10^-4.8, the graph opens, no report
// does, and the curve is written to Aspartate.TIT.
TEST_F(ParametresTest, ValidAfterAResidueRunTitratesItAgainWithoutAReport) {
  start();
  Engine engine = gui_engine();
  engine.ws.residue_index = 4;
  titrate_residue(engine, engine.ws.residue_index);
  // phi is dereferenced, so the first titration must have set it for the comparison after Valid.
  const double phi_before = *engine.ws.phi;
  Parametres& dialog = open_dialog();
  dialog.Text[GROUP_ASP]->setText("4.8");
  dialog.Command1_Click();
  EXPECT_EQ(engine.ws.ka2, std::pow(10.0, -4.8));
  EXPECT_EQ(engine.ws.side_pka, 4.8);
  EXPECT_GT(*engine.ws.phi, phi_before) << "a weaker acid has a higher isoelectric point";
  EXPECT_EQ(find_form<Resultat>(), nullptr);
  EXPECT_NE(find_form<FrmgrafTitr>(), nullptr);
  EXPECT_TRUE(std::filesystem::exists(dir / "Aspartate.TIT"));
}

// A Cter value of -1e5 gets one message box with style 48, and Valid then runs nothing, so npoints
// keeps its earlier count.
TEST_F(ParametresTest, AnAbsurdPkaGetsAMessageInsteadOfARun) {
  start();
  Engine engine = gui_engine();
  engine.ws.residue_index = 1;
  titrate_residue(engine, 1);
  Parametres& dialog = open_dialog();
  dialog.Text[GROUP_CTERM]->setText("-1e5");
  const int runs_before = engine.ws.npoints;
  script.shown.clear();
  dialog.Command1_Click();
  ASSERT_EQ(script.shown.size(), 1u);
  EXPECT_EQ(script.shown[0].style, 48);
  EXPECT_EQ(engine.ws.npoints, runs_before);
}

// With a Cys in the chain and its pKa at 0, starting the analysis opens the dialog modally once,
// the runner types 8.33 and closes, and the waiting run then goes on to a report with that value.
TEST_F(ParametresTest, AMissingCysValueShowsTheDialogModallyBeforeTheRun) {
  FrmEditor& editor = start();
  load_protein(editor);
  program_workspace().pka[LETTER_C] = 0;
  int modal = 0;
  set_modal_runner([&](Form& window) {
    ++modal;
    auto& dialog = dynamic_cast<Parametres&>(window);
    EXPECT_EQ(dialog.Text[GROUP_CYS]->text(), " 0");
    dialog.Text[GROUP_CYS]->setText("8.33");  // the user types the value and closes
    dialog.Command4_Click();
  });
  editor.solvane_Click();
  EXPECT_EQ(modal, 1);
  EXPECT_EQ(program_workspace().pka[LETTER_C], 8.33);
  EXPECT_EQ(program_workspace().composition[LETTER_C], 1);
  EXPECT_NE(find_form<Resultat>(), nullptr);
}

// Inside the modal dialog, Command2 fills the preset values and repeats the earlier run, so a
// report exists before Close, and the outer run then resumes with the same values, Cys at 9.3 and
// NH3+ at 8.0.
TEST_F(ParametresTest, ValidInsideTheModalDialogRunsANestedAnalysis) {
  FrmEditor& editor = start();
  load_protein(editor);
  editor.solvane_Click();  // a first run, so that "&Valid" has something to repeat
  unload_form<Resultat>();
  unload_form<FrmgrafTitr>();
  program_workspace().pka[LETTER_C] = 0;
  int modal = 0;
  int reports_during = 0;
  set_modal_runner([&](Form& window) {
    ++modal;
    auto& dialog = dynamic_cast<Parametres&>(window);
    dialog.Command2_Click();  // Tanford, then a nested "&Valid": two runs, neither asks again
    reports_during = find_form<Resultat>() != nullptr;
    dialog.Command4_Click();
  });
  editor.solvane_Click();
  EXPECT_EQ(modal, 1);
  EXPECT_EQ(reports_during, 1);
  EXPECT_EQ(program_workspace().pka[LETTER_C], 9.3);
  EXPECT_EQ(program_workspace().pka_nterm, 8.0) << "the waiting run goes on with Tanford's values";
}

// An already open dialog makes the run skip the Cys check even with Cys typed as 0, so the runner
// never fires and the titration finishes with 1401 points.
TEST_F(ParametresTest, TheCheckIsSkippedWhileTheDialogIsOpen) {
  FrmEditor& editor = start();
  load_protein(editor);
  open_dialog().Text[GROUP_CYS]->setText("0");
  int modal = 0;
  set_modal_runner([&](Form&) { ++modal; });
  editor.solvane_Click();
  EXPECT_EQ(modal, 0);
  EXPECT_EQ(program_workspace().npoints, 1401);
}

// The blocker stops the edit handler from storing the text, so the field differs from the
// workspace, and the text surviving the second menu click shows the dialog was raised rather than
// reloaded.
TEST_F(ParametresTest, TheMenuBringsAnOpenDialogForwardWithoutReloadingIt) {
  FrmEditor& editor = start();
  editor.table_pka_Click();
  Parametres* dialog = find_form<Parametres>();
  ASSERT_NE(dialog, nullptr);
  {
    const QSignalBlocker quiet(dialog->Text[GROUP_HIS]);
    dialog->Text[GROUP_HIS]->setText("typed, not stored");
  }
  editor.table_pka_Click();
  EXPECT_EQ(find_form<Parametres>(), dialog);
  EXPECT_EQ(dialog->Text[GROUP_HIS]->text(), "typed, not stored");
}

}  // namespace
}  // namespace solvane::testing
