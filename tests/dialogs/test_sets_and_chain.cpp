// The pKa dialog's menu of built-in sets and the chain settings dialog: what they put in the
// workspace, and what the next run, its report and its graph make of it.
#include <gtest/gtest.h>

#include <QStatusBar>

#include <QTest>

#include "dialogs/frm_aa.h"
#include "dialogs/frm_chain.h"
#include "dialogs/parametres.h"
#include "engine/curve_notes.h"
#include "graph/frmgraf_titr.h"
#include "gui_fixture.h"
#include "published_sets.h"

namespace solvane::testing {
namespace {

// A chain whose ends Bjellqvist's rules know: Met first, Glu last.
const std::string kBody = "MKDCCHYRAKCE";

// Fixture for the set-menu and chain-settings tests, which judge each run by its pI against
// reference_pi, the last line of c.TIT and the graph's caption.
class SetsAndChainTest : public GuiTest {
 protected:
  // Titrates kBody, which has three Cys, and clears the recorded messages so later checks count
  // only what the test itself triggers.
  FrmEditor& titrated() {
    FrmEditor& editor = start();
    write("c.SEQ", ">c\r\n" + kBody + "\r\n");
    open_file(editor, "c.SEQ");
    editor.solvane_Click();
    script.shown.clear();
    return editor;
  }
  Parametres& pka_dialog(FrmEditor& editor) {
    editor.table_pka_Click();
    return *find_form<Parametres>();
  }
  // Dereferenced unchecked, so the name must be one of the built-in sets.
  static const BuiltinPkaSet& set_named(const char* name) { return *find_builtin_pka_set(name); }
  // An unknown name throws, so a misspelt set fails the test instead of reading some other set.
  static const PublishedSet& published(const std::string& name) {
    for (const PublishedSet& set : published_sets()) {
      if (set.name == name) return set;
    }
    throw std::logic_error(name);
  }
  // Returns the text between the last two CRLFs, so for "...\r\nA\r\nB\r\n" it gives "B", and the
  // report must end with a CRLF.
  std::string last_report_line() const {
    const std::string report = read("c.TIT");
    const auto end = report.rfind("\r\n");
    return report.substr(report.rfind("\r\n", end - 1) + 2,
                         end - report.rfind("\r\n", end - 1) - 2);
  }
  static QStringList field_texts(const Parametres& dialog) {
    QStringList texts;
    for (const QLineEdit* field : dialog.Text) texts << field->text();
    return texts;
  }
  // Types `text` over the whole of a field, as the user does.
  static void retype(Parametres& dialog, int field, const char* text) {
    dialog.Text[field]->selectAll();
    QTest::keyClicks(dialog.Text[field], text);
  }
  // The edited-copy item is the menu's last action.
  static bool edited_item_checked(const Parametres& dialog) {
    return dialog.set_menu()->actions().back()->isChecked();
  }
};

// choose_set both refills the fields and reruns the titration, so pI, report line and graph
// caption all follow the chosen set.
TEST_F(SetsAndChainTest, ASetFromTheMenuFillsTheFieldsAndTitratesWithItsTerminalRules) {
  FrmEditor& editor = titrated();
  Parametres& dialog = pka_dialog(editor);
  EXPECT_EQ(dialog.set_menu()->title(), "&Set: default");
  dialog.choose_set(set_named("bjellqvist"));
  // The fields show the set's own terminal values; the rules apply in the run.
  EXPECT_EQ(field_texts(dialog),
            (QStringList{" 7.5", " 5.98", " 12", " 10", " 3.55", " 4.05", " 4.45", " 10", " 9"}));
  EXPECT_EQ(dialog.set_menu()->title(), "&Set: bjellqvist");
  const Workspace& ws = program_workspace();
  const auto expected = reference_pi(published("bjellqvist"), ReferenceChain{kBody});
  ASSERT_TRUE(expected.has_value());
  EXPECT_NEAR(*ws.phi, *expected, 0.0051) << "Met's amine at 7.0, Glu's carboxyl at 4.75";
  EXPECT_EQ(last_report_line(),
            "pKa set bjellqvist; free N-termini 1, free C-termini 1, disulfide bridges 0, "
            "modified Lys 0");
  ASSERT_NE(find_form<FrmgrafTitr>(), nullptr);
  EXPECT_TRUE(find_form<FrmgrafTitr>()->windowTitle().endsWith("  (pKa set bjellqvist)"));
}

// A group the set leaves out shows "-" and is not titrated, and no missing-Cys message comes up,
// unlike a Cys value of 0.
TEST_F(SetsAndChainTest, GroupsASetLeavesOutShowADashAndDoNotTitrate) {
  FrmEditor& editor = titrated();
  Parametres& dialog = pka_dialog(editor);
  dialog.choose_set(set_named("patrickios"));
  EXPECT_EQ(dialog.Text[GROUP_HIS]->text(), "-");
  EXPECT_EQ(dialog.Text[GROUP_TYR]->text(), "-");
  EXPECT_EQ(dialog.Text[GROUP_CYS]->text(), "-");
  EXPECT_TRUE(script.shown.empty()) << "a Cys left out is not a Cys value missing";
  const auto expected = reference_pi(published("patrickios"), ReferenceChain{kBody});
  ASSERT_TRUE(expected.has_value());
  EXPECT_NEAR(*program_workspace().phi, *expected, 0.0051);
}

// His is edited in the dialog while the run keeps the set's terminal rules, so the reference is
// the published set with only His changed.
TEST_F(SetsAndChainTest, AValueTypedMakesAnEditedCopyThatKeepsTheSetsTerminalRules) {
  FrmEditor& editor = titrated();
  Parametres& dialog = pka_dialog(editor);
  dialog.choose_set(set_named("bjellqvist"));
  retype(dialog, GROUP_HIS, "6.5");
  const Workspace& ws = program_workspace();
  EXPECT_EQ(dialog.set_menu()->title(), "&Set: bjellqvist (edited)");
  EXPECT_TRUE(edited_item_checked(dialog));
  EXPECT_EQ(ws.pka_set_name, "bjellqvist (edited)");
  EXPECT_TRUE(pka_set_of(ws).has_terminal_rules()) << "what the run computes keeps them";
  EXPECT_EQ(ws.pka[LETTER_H], 6.5);
  dialog.Command1_Click();
  EXPECT_EQ(last_report_line().rfind("pKa set bjellqvist (edited); ", 0), 0u);
  PublishedSet with_his = published("bjellqvist");
  with_his.pka[8] = 6.5;  // His, last in the published order
  const auto expected = reference_pi(with_his, ReferenceChain{kBody});
  ASSERT_TRUE(expected.has_value());
  EXPECT_NEAR(*ws.phi, *expected, 0.0051);
}

// Lysozyme's charge at pH 7 once moved from 8.5028 to 8.7625 for a value typed as it stood.
TEST_F(SetsAndChainTest, RetypingTheValueShownChangesNothing) {
  // Typing a value equal to the one shown, or typing another and then returning to it, keeps the
  // set name, so the rerun's charge is compared for exact equality.
  FrmEditor& editor = titrated();
  Parametres& dialog = pka_dialog(editor);
  dialog.choose_set(set_named("bjellqvist"));
  const Workspace& ws = program_workspace();
  const auto charge = ws.charge;
  retype(dialog, GROUP_HIS, "5.98");
  EXPECT_EQ(dialog.set_menu()->title(), "&Set: bjellqvist");
  EXPECT_FALSE(edited_item_checked(dialog));
  retype(dialog, GROUP_LYS, "10.5");
  retype(dialog, GROUP_LYS, "10");  // and back again
  EXPECT_EQ(ws.pka_set_name, "bjellqvist");
  dialog.Command1_Click();
  EXPECT_EQ(ws.charge, charge);
  EXPECT_EQ(last_report_line().rfind("pKa set bjellqvist; ", 0), 0u);
}

// The Command2 and Command3 presets leave no "pKa set" line: the report's last line stays the "pH
// i" line and the graph caption has no set name, yet the menu title still follows the last preset.
TEST_F(SetsAndChainTest, TheDialogsOwnPresetsKeepTheReportAndTheCaptionAsTheyWere) {
  FrmEditor& editor = titrated();
  const std::string plain = read("c.TIT");
  EXPECT_EQ(plain.find("pKa set"), std::string::npos);
  Parametres& dialog = pka_dialog(editor);
  for (QPushButton* preset : {dialog.Command2, dialog.Command3}) {
    preset->click();
    EXPECT_EQ(last_report_line().rfind("pH i", 0), 0u) << preset->text().toStdString();
    ASSERT_NE(find_form<FrmgrafTitr>(), nullptr);
    EXPECT_FALSE(find_form<FrmgrafTitr>()->windowTitle().contains("pKa set"));
  }
  EXPECT_EQ(dialog.set_menu()->title(), "&Set: lehninger");
}

// A value outside -50 to 100 sets a tooltip on its field alone, makes Valid show one message and
// leave c.TIT untouched, and the tooltip clears once a valid value is typed.
TEST_F(SetsAndChainTest, AValueOutOfRangeIsMarkedInItsFieldAndRefusedByValid) {
  FrmEditor& editor = titrated();
  Parametres& dialog = pka_dialog(editor);
  const std::string report = read("c.TIT");
  retype(dialog, GROUP_TYR, "-308");
  EXPECT_TRUE(dialog.Text[GROUP_TYR]->toolTip().contains("-50 to 100"));
  EXPECT_TRUE(dialog.Text[GROUP_HIS]->toolTip().isEmpty());
  dialog.Command1_Click();
  ASSERT_EQ(script.shown.size(), 1u);
  EXPECT_EQ(script.shown[0].text.toStdString(),
            "A pKa value is out of range: Tyr -308 lies outside -50 to 100; this protein cannot "
            "be titrated.");
  EXPECT_EQ(read("c.TIT"), report);
  retype(dialog, GROUP_TYR, "10");
  EXPECT_TRUE(dialog.Text[GROUP_TYR]->toolTip().isEmpty());
}

// Cysteine titrated, then a set without Cys chosen: the run is refused, and nothing changes.
TEST_F(SetsAndChainTest, ASetThatCannotTitrateTheResidueChangesNothing) {
  // Titrates a single Cys through the amino-acid form, then tries a set that leaves Cys out: one
  // message, and the fields, set name, menu title, charge and curve notes all stay as before.
  FrmEditor& editor = start();
  editor.aa_Click();
  find_form<FrmAa>()->cmdAmino_Click(4);  // Cys
  Parametres& dialog = *find_form<Parametres>();
  const QStringList fields = field_texts(dialog);
  const Workspace& ws = program_workspace();
  const auto charge = ws.charge;
  script.shown.clear();
  dialog.choose_set(set_named("patrickios"));
  ASSERT_EQ(script.shown.size(), 1u);
  EXPECT_EQ(script.shown[0].text.toStdString(),
            "The pKa set in use leaves out a group of this residue: it cannot be titrated.");
  EXPECT_EQ(field_texts(dialog), fields);
  EXPECT_EQ(ws.pka_set_name, "default");
  EXPECT_EQ(dialog.set_menu()->title(), "&Set: default");
  EXPECT_EQ(ws.charge, charge);
  const std::vector<std::string> notes = curve_notes(ws);
  EXPECT_NE(std::find(notes.begin(), notes.end(), "pKa set default"), notes.end());
}

// Valid in the chain form reruns at once, and the report line lists the counts in the order
// ReferenceChain takes them for the reference pI.
TEST_F(SetsAndChainTest, ChainSettingsApplyToTheNextRunAndItsReport) {
  FrmEditor& editor = titrated();
  editor.chain_Click();
  FrmChain* chain = find_form<FrmChain>();
  ASSERT_NE(chain, nullptr);
  EXPECT_EQ(chain->Count[FrmChain::FREE_NTERM]->value(), 1);
  chain->Count[FrmChain::FREE_NTERM]->setValue(0);
  chain->Count[FrmChain::BRIDGES]->setValue(1);
  chain->Valid_Click();
  EXPECT_EQ(last_report_line(),
            "pKa set default; free N-termini 0, free C-termini 1, disulfide bridges 1, modified "
            "Lys 0");
  ReferenceChain expected_chain{kBody, 0, 1, 1, 0};
  const auto expected = reference_pi(published("default"), expected_chain);
  ASSERT_TRUE(expected.has_value());
  EXPECT_NEAR(*program_workspace().phi, *expected, 0.0051);
}

// A million once showed as "000000": every field shows its largest value whole.
TEST_F(SetsAndChainTest, EachChainFieldShowsWhatItHolds) {
  FrmEditor& editor = start();
  editor.chain_Click();
  FrmChain* chain = find_form<FrmChain>();
  ASSERT_NE(chain, nullptr);
  for (QSpinBox* field : chain->Count) {
    field->setValue(field->maximum());
    EXPECT_EQ(field->text(), "1000000");
    EXPECT_GE(field->width(), field->sizeHint().width()) << "room for the largest value";
    EXPECT_LE(field->geometry().right(), chain->centralWidget()->width());
    field->setValue(field->maximum() + 1);
    EXPECT_EQ(field->value(), field->maximum()) << "nothing beyond what the program takes";
  }
}

// Appended to every mismatch message that offers to reset the chain settings.
const std::string kResetOffer =
    " Reset the chain settings (one free N- and C-terminus, no disulfide bridge, no modified Lys) "
    "and titrate?";

// kBody has three Cys, so two bridges cannot fit, and after a No answer nothing is titrated, the
// message uses style 36, and the settings and field go back to the defaults.
TEST_F(SetsAndChainTest, MoreBridgesThanTheCysAllowStopTheRunUnlessReset) {
  FrmEditor& editor = titrated();
  const std::string report = read("c.TIT");
  editor.chain_Click();
  FrmChain* chain = find_form<FrmChain>();
  chain->Count[FrmChain::BRIDGES]->setValue(2);  // three Cys make one bridge at most
  script.answers.push_back(Answer::No);
  chain->Valid_Click();
  ASSERT_EQ(script.shown.size(), 1u);
  EXPECT_EQ(script.shown[0].text.toStdString(),
            "The chain settings do not fit this stretch of sequence: 2 disulfide bridges need 4 "
            "Cys; the chain has 3." +
                kResetOffer);
  EXPECT_EQ(script.shown[0].style, 36);
  EXPECT_EQ(read("c.TIT"), report);
  // Refused settings are not kept: the next run, the fields and the curve's notes say so.
  EXPECT_EQ(program_workspace().chain, ChainSettings{});
  EXPECT_EQ(chain->Count[FrmChain::BRIDGES]->value(), 0);
  for (const std::string& note : curve_notes(program_workspace())) {
    EXPECT_EQ(note.find("disulfide bridges 2"), std::string::npos) << note;
  }
}

// Settings kept from another chain follow the user silently no more: the main window's status
// line names them, and a chain they do not fit offers to reset them.
TEST_F(SetsAndChainTest, SettingsThatDoNotFitTheNextChainAreShownAndMayBeReset) {
  // The status line shows only for settings other than the defaults, and a next chain they do not
  // fit (no Cys for one bridge) offers a reset that a Yes accepts, then titrates pep.SEQ and hides
  // the status line again.
  FrmEditor& editor = titrated();
  EXPECT_FALSE(editor.statusBar()->isVisible()) << "the defaults need no word";
  editor.chain_Click();
  FrmChain* chain = find_form<FrmChain>();
  chain->Count[FrmChain::BRIDGES]->setValue(1);
  chain->Valid_Click();
  EXPECT_TRUE(editor.statusBar()->isVisible());
  EXPECT_EQ(editor.chain_status->text().toStdString(),
            "Chain settings: free N-termini 1, free C-termini 1, disulfide bridges 1, modified "
            "Lys 0 (not the defaults: Chain... changes them)");
  write("pep.SEQ", ">pep\r\nGDKHY\r\n");
  open_file(editor, "pep.SEQ");
  script.shown.clear();
  script.answers.push_back(Answer::Yes);
  editor.solvane_Click();
  ASSERT_EQ(script.shown.size(), 1u);
  EXPECT_EQ(script.shown[0].text.toStdString(),
            "The chain settings do not fit this stretch of sequence: 1 disulfide bridge needs 2 "
            "Cys; the chain has 0." +
                kResetOffer);
  EXPECT_EQ(program_workspace().chain, ChainSettings{});
  EXPECT_FALSE(editor.statusBar()->isVisible());
  EXPECT_NE(read("pep.TIT").find("pH i"), std::string::npos) << "titrated after the reset";
}

}  // namespace
}  // namespace solvane::testing
