// The pKa dialog's "Set" menu, each item explaining its set, and the terminal rules of the set
// in use shown under the dialog's buttons.
#include <gtest/gtest.h>

#include <QLabel>
#include <QMenu>
#include <QTest>

#include "dialogs/parametres.h"
#include "gui_fixture.h"
#include "published_sets.h"

namespace solvane::testing {
namespace {

// A chain whose ends Bjellqvist's rules know: Met first, Glu last.
const std::string kBody = "MKDCCHYRAKCE";

// Shared helpers for the set-menu tests, which find set items by the set name kept in each
// QAction's data.
class SetMenuTest : public GuiTest {
 protected:
  // Titrates kBody first so the dialog has a run to repeat and Bjellqvist-style rules have known
  // chain ends to act on, then clears the recorded messages so each test counts only its own.
  Parametres& dialog_after_a_run() {
    FrmEditor& editor = start();
    write("c.SEQ", ">c\r\n" + kBody + "\r\n");
    open_file(editor, "c.SEQ");
    editor.solvane_Click();
    script.shown.clear();
    editor.table_pka_Click();
    return *find_form<Parametres>();
  }
  // The items that choose a set, in the menu's order.
  static std::vector<QAction*> set_items(const Parametres& dialog) {
    std::vector<QAction*> items;
    for (QAction* item : dialog.set_menu()->actions()) {
      // Items with empty data, such as the trailing "edited copy" entry and any separators, are
      // not set choices.
      if (!item->data().toString().isEmpty()) items.push_back(item);
    }
    return items;
  }
  static QAction* item_of(const Parametres& dialog, const QString& name) {
    for (QAction* item : set_items(dialog)) {
      if (item->data().toString() == name) return item;
    }
    return nullptr;
  }
  static QStringList checked(const Parametres& dialog) {
    QStringList names;
    for (QAction* item : dialog.set_menu()->actions()) {
      if (item->isChecked())
        names << (item->data().toString().isEmpty() ? "edited" : item->data().toString());
    }
    return names;
  }
  static QSize client_size(const Parametres& dialog) { return dialog.centralWidget()->size(); }
};

// Item i must match pka_sets_in_menu_order()[i] in name, explanation text and source, which go to
// both the tooltip and the status tip.
TEST_F(SetMenuTest, ItemsExplainTheirSetsTheProgramsThreeFirstThenTheMostAccurate) {
  start();
  const Parametres& dialog = show_form<Parametres>();
  const std::vector<QAction*> items = set_items(dialog);
  ASSERT_EQ(items.size(), builtin_pka_sets().size());
  ASSERT_EQ(items.size(), pka_sets_in_menu_order().size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    const BuiltinPkaSet& set = *pka_sets_in_menu_order()[i];
    EXPECT_EQ(items[i]->data().toString().toStdString(), set.name);
    EXPECT_EQ(items[i]->text().toStdString(), pka_set_explanation(set)) << "the list's own words";
    EXPECT_EQ(items[i]->toolTip().toStdString(), set.source);
    EXPECT_EQ(items[i]->statusTip().toStdString(), set.source) << "the status line cites it too";
    EXPECT_TRUE(items[i]->isCheckable());
  }
  const auto* menu = qobject_cast<const QMenu*>(items[0]->parent());
  EXPECT_TRUE(menu != nullptr && menu->toolTipsVisible())
      << "a menu shows no tooltip unless told to";
  EXPECT_EQ(items[0]->text(),
            QString::fromUtf8("default \xE2\x80\x94 the desktop program's "
                              "start-up set \xE2\x80\x94 RMSD 0.95 pH on 1,743 proteins"));
  EXPECT_EQ(items[1]->data(), "lehninger");
  EXPECT_EQ(items[2]->data(), "tanford");
  EXPECT_EQ(
      items[3]->text(),
      QString::fromUtf8("ipc2_protein \xE2\x80\x94 IPC 2.0, fitted to "
                        "proteins \xE2\x80\x94 RMSD 0.83 pH on 1,743 proteins (most accurate)"));
  // After the three, by the README's accuracy table: RMSD never falls.
  const auto rmsd_of = [](QAction* item) {
    return find_builtin_pka_set(item->data().toString().toStdString())->accuracy->rmsd;
  };
  // Starting at i = 4 compares items[3] with items[4], so from the most accurate set on, RMSD
  // never decreases down the menu.
  for (std::size_t i = 4; i < items.size(); ++i) {
    EXPECT_LE(rmsd_of(items[i - 1]), rmsd_of(items[i]))
        << items[i]->data().toString().toStdString();
  }
  EXPECT_EQ(dialog.set_menu()->actions().back()->text(), "edited copy");
}

// Choosing a set checks only its item, renames the menu and the workspace set, and refills the
// fields, and one typed key moves the check to the edited copy until a preset button checks its
// own set again.
TEST_F(SetMenuTest, TheSetInUseAloneIsCheckedAndAnItemChoosesItsSet) {
  Parametres& dialog = dialog_after_a_run();
  EXPECT_EQ(checked(dialog), QStringList{"default"});
  item_of(dialog, "toseland")->trigger();
  EXPECT_EQ(dialog.set_menu()->title(), "&Set: toseland");
  EXPECT_EQ(program_workspace().pka_set_name, "toseland");
  EXPECT_EQ(dialog.Text[GROUP_HIS]->text(), " 6.33");
  EXPECT_EQ(checked(dialog), QStringList{"toseland"});
  dialog.Text[GROUP_HIS]->selectAll();
  QTest::keyClicks(dialog.Text[GROUP_HIS], "7");
  EXPECT_EQ(checked(dialog), QStringList{"edited"});
  dialog.Command2_Click();  // Tanford
  EXPECT_EQ(checked(dialog), QStringList{"tanford"});
}

// The rules label is hidden and the client area keeps the designed 4272 by 3096 twips.
TEST_F(SetMenuTest, WithoutTerminalRulesTheDialogLooksAsDesigned) {
  start();
  const Parametres& dialog = show_form<Parametres>();
  QCoreApplication::processEvents();
  EXPECT_FALSE(dialog.terminal_rules()->isVisible());
  EXPECT_EQ(client_size(dialog), design_size(4272, 3096));
}

// Bjellqvist's terminal rules are shown where the dialog grows below its buttons, and what they
// and the fields show titrates the chain as the program did.
TEST_F(SetMenuTest, TerminalRulesAreShownSoThatTheRunCanBeReproduced) {
  // processEvents lets the layout settle so that the rules label's visibility and the dialog's
  // grown height can be read.
  Parametres& dialog = dialog_after_a_run();
  item_of(dialog, "bjellqvist")->trigger();
  QCoreApplication::processEvents();
  const QLabel& rules = *dialog.terminal_rules();
  ASSERT_TRUE(rules.isVisible());
  EXPECT_EQ(rules.text(),
            "Terminal rules of the set, not edited here:\n"
            "Ter NH3+ of a chain beginning with A 7.59, E 7.7, M 7, P 8.36, S 6.93, T 6.82, V "
            "7.44\n"
            "Cter of a chain ending with D 4.55, E 4.75\n"
            "Any other chain end: the value in its field.");
  EXPECT_EQ(client_size(dialog).width(), design_size(4272, 3096).width());
  EXPECT_GT(client_size(dialog).height(), design_size(4272, 3096).height());
  // The label must sit below the buttons and fit inside the client area at a height no smaller
  // than its text needs at its width.
  EXPECT_GE(rules.geometry().top(), dialog.Command1->geometry().bottom());
  EXPECT_LE(rules.geometry().bottom(), client_size(dialog).height()) << "the rules show whole";
  EXPECT_GE(rules.height(), rules.heightForWidth(rules.width()));

  // The fields, then the rule lines, read back into a set of the tests' own.
  PublishedSet shown{"shown", {}, {}, {}};
  // published_order[i] is the dialog field holding the published set's i-th value, so His comes
  // last at index 8.
  const int published_order[] = {GROUP_CTERM, GROUP_ASP, GROUP_GLU, GROUP_CYS, GROUP_TYR,
                                 GROUP_NTERM, GROUP_LYS, GROUP_ARG, GROUP_HIS};
  for (int i = 0; i < 9; ++i) shown.pka[i] = dialog.Text[published_order[i]]->text().toDouble();
  const QStringList lines = rules.text().split('\n');
  // Each entry has the form "letter value", so "M 7" gives rule['M'] = 7 and the value is read
  // from position 2 on.
  const auto read_rules = [](const QString& line, const QString& lead) {
    std::map<char, double> rule;
    for (const QString& entry : line.mid(lead.size()).split(", ")) {
      rule[entry.at(0).toLatin1()] = entry.mid(2).toDouble();
    }
    return rule;
  };
  shown.nterm_rules = read_rules(lines[1], "Ter NH3+ of a chain beginning with ");
  shown.cterm_rules = read_rules(lines[2], "Cter of a chain ending with ");
  const std::optional<double> expected = reference_pi(shown, ReferenceChain{kBody});
  ASSERT_TRUE(expected.has_value());
  // The program's pI must match the independent reference computed from only what the dialog
  // displays, within 0.0051 pH.
  EXPECT_NEAR(*program_workspace().phi, *expected, 0.0051);
}

TEST_F(SetMenuTest, AnEditedCopyKeepsTheRulesShownAndASetWithoutThemHidesThem) {
  // Typing over a field of a set with rules keeps the rules shown under the "(edited)" name, and
  // choosing a set without rules hides them and gives back the designed size.
  Parametres& dialog = dialog_after_a_run();
  item_of(dialog, "bjellqvist")->trigger();
  dialog.Text[GROUP_LYS]->selectAll();
  QTest::keyClicks(dialog.Text[GROUP_LYS], "10.2");
  EXPECT_EQ(program_workspace().pka_set_name, "bjellqvist (edited)");
  EXPECT_TRUE(dialog.terminal_rules()->isVisible());
  item_of(dialog, "default")->trigger();
  QCoreApplication::processEvents();
  EXPECT_FALSE(dialog.terminal_rules()->isVisible());
  EXPECT_EQ(client_size(dialog), design_size(4272, 3096)) << "back to its designed size";
}

// Setting only the N-terminal rules in the workspace is enough for a newly opened dialog to show
// the label, with three lines: the header, the NH3+ rules and the closing line, but no Cter line.
TEST_F(SetMenuTest, ADialogOpenedWhileASetWithRulesIsInUseShowsThem) {
  start();
  program_workspace().nterm_by_first = find_builtin_pka_set("bjellqvist")->values.nterm_by_first;
  const Parametres& dialog = show_form<Parametres>();
  EXPECT_TRUE(dialog.terminal_rules()->isVisible());
  EXPECT_EQ(dialog.terminal_rules()->text().split('\n').size(), 3) << "no line for the carboxyl";
}

}  // namespace
}  // namespace solvane::testing
