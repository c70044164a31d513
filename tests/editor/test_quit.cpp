/*
 * Checks how the program quits. Closing the main window or choosing its quit item asks one
 * question, through the fixture's script. A No leaves every window open. A Yes, or the end of the
 * session, closes every open form, newest first. Each question shown is recorded in script.shown,
 * and replies are taken from script.answers in order. record_closing hooks only the forms open
 * when it is called, so it must follow start_with_windows. Keeper shows that a form refusing a
 * session-end unload keeps the main window open too.
 */
#include <gtest/gtest.h>

#include <QCloseEvent>

#include "graph/frmgraf_titr.h"
#include "gui_fixture.h"
#include "report/resultat.h"

namespace solvane::testing {
namespace {

class QuitTest : public GuiTest {
 protected:
  // The main window, a report viewer and a graph window, in that order of creation.
  FrmEditor& start_with_windows() {
    // The order of creation matters: the tests below expect the forms to go in the reverse of it.
    FrmEditor& editor = start();
    form<Resultat>().show();
    form<FrmgrafTitr>().show();
    return editor;
  }
  // Class names of the hooked forms, in the order they were destroyed.
  std::vector<QString> closing_order;
  void record_closing() {
    for (Form* each : open_forms()) {
      // The name is taken now, not inside the handler: by the time destroyed fires, the derived
      // destructors have run, so a virtual metaObject call would no longer give the form's own
      // class.
      QObject::connect(each, &QObject::destroyed,
                       [this, name = QString(each->metaObject()->className())] {
                         closing_order.push_back(name);
                       });
    }
  }
};

// A No makes close() return false and shows exactly one question with this text, style and
// caption. All three forms stay open and program_ended stays 0.
TEST_F(QuitTest, NoKeepsEverythingOpen) {
  FrmEditor& editor = start_with_windows();
  script.answers.push_back(Answer::No);
  EXPECT_FALSE(editor.close());
  ASSERT_EQ(script.shown.size(), 1u);
  EXPECT_EQ(script.shown[0].text, "Really want to quit Solvane? ");
  EXPECT_EQ(script.shown[0].style, 36);
  EXPECT_EQ(script.shown[0].caption, "Solvane");
  EXPECT_EQ(open_forms().size(), 3u);
  EXPECT_EQ(program_ended, 0);
}

// One Yes closes all three forms with one question, not one per window. closing_order is read only
// after flush_deletions has run, and it lists the newest form first.
TEST_F(QuitTest, YesClosesEveryWindowNewestFirstAndAsksOnce) {
  FrmEditor& editor = start_with_windows();
  record_closing();
  script.answers.push_back(Answer::Yes);
  editor.close();
  flush_deletions();
  EXPECT_EQ(script.shown.size(), 1u);
  EXPECT_TRUE(open_forms().empty());
  EXPECT_EQ(closing_order, (std::vector<QString>{"solvane::FrmgrafTitr", "solvane::Resultat",
                                                 "solvane::FrmEditor"}));
  EXPECT_EQ(program_ended, 1);
}

// The File menu's quit item asks the same question each time it is chosen. After a No and then a
// Yes, two questions have been shown and no form is left.
TEST_F(QuitTest, FileQuitAsksTheSameQuestion) {
  FrmEditor& editor = start_with_windows();
  script.answers.push_back(Answer::No);
  editor.mnuFileItem_Click(FrmEditor::FILE_QUIT);
  ASSERT_EQ(script.shown.size(), 1u);
  EXPECT_EQ(script.shown[0].text, "Really want to quit Solvane? ");
  EXPECT_EQ(open_forms().size(), 3u);
  script.answers.push_back(Answer::Yes);
  editor.mnuFileItem_Click(FrmEditor::FILE_QUIT);
  EXPECT_EQ(script.shown.size(), 2u);
  EXPECT_TRUE(open_forms().empty());
  EXPECT_EQ(program_ended, 1);
}

// Quitting by a Yes from the close box emits unloaded for the main window exactly once.
TEST_F(QuitTest, YesFromTheCloseBoxUnloadsTheMainWindowOnce) {
  FrmEditor& editor = start_with_windows();
  int unloads = 0;
  QObject::connect(&editor, &Form::unloaded, [&] { ++unloads; });
  script.answers.push_back(Answer::Yes);
  EXPECT_TRUE(editor.close());
  EXPECT_EQ(unloads, 1);
  EXPECT_EQ(program_ended, 1);
}

// At the end of the session no question is shown, and the forms still go newest first.
// program_ended stays 0 because the session itself ends the program.
TEST_F(QuitTest, TheSessionEndClosesEveryWindowNewestFirstWithoutAsking) {
  start_with_windows();
  record_closing();
  close_for_session_end();
  flush_deletions();
  EXPECT_TRUE(script.shown.empty());
  EXPECT_TRUE(open_forms().empty());
  EXPECT_EQ(closing_order, (std::vector<QString>{"solvane::FrmgrafTitr", "solvane::Resultat",
                                                 "solvane::FrmEditor"}));
  EXPECT_EQ(program_ended, 0) << "the session ends the program";
}

// A window that stays open when the session ends, as one holding unsaved work would.
class Keeper : public Form {
 public:
  // Every reason query_unload was called with, in order.
  std::vector<int16_t> reasons;

 protected:
  // Cancels only a session-end unload, so a close for any other reason goes through.
  void query_unload(int16_t reason, int16_t& cancel) override {
    reasons.push_back(reason);
    if (reason == UNLOAD_SESSION_END) cancel = 1;
  }
};

// The session end is refused by Keeper, which is queried once with UNLOAD_SESSION_END. The main
// window then stays as well, so two forms remain open. A later close of the main window asks the
// user again.
TEST_F(QuitTest, WhenTheSessionGoesOnTheMainWindowStaysAndAsksAgain) {
  FrmEditor& editor = start();
  Keeper& keeper = form<Keeper>();
  close_for_session_end();
  EXPECT_EQ(keeper.reasons, std::vector<int16_t>{UNLOAD_SESSION_END});
  EXPECT_EQ(open_forms().size(), 2u) << "the main window never goes while another stays";
  script.answers.push_back(Answer::No);
  EXPECT_FALSE(editor.close());
  ASSERT_EQ(script.shown.size(), 1u) << "a close after the session went on is the user's";
  EXPECT_EQ(script.shown[0].text, "Really want to quit Solvane? ");
  EXPECT_EQ(open_forms().size(), 2u);
}

// Only the main window asks; closing the report viewer and the graph window leaves just the main
// window.
TEST_F(QuitTest, OtherWindowsCloseWithoutAQuestion) {
  start_with_windows();
  EXPECT_TRUE(find_form<Resultat>()->close());
  EXPECT_TRUE(find_form<FrmgrafTitr>()->close());
  EXPECT_TRUE(script.shown.empty());
  EXPECT_EQ(open_forms().size(), 1u);
}

// Called directly with reason 1 or 2, confirm_quit leaves cancel at 0 and shows nothing. With
// UNLOAD_TASK_MANAGER it asks, and a No sets cancel to 1.
TEST_F(QuitTest, OnlyCloseByTheUserOrAnotherProgramAsks) {
  start();
  for (int16_t reason : {int16_t(1), int16_t(2)}) {
    int16_t cancel = 0;
    confirm_quit(reason, cancel);
    EXPECT_EQ(cancel, 0);
  }
  EXPECT_TRUE(script.shown.empty());
  script.answers.push_back(Answer::No);
  int16_t cancel = 0;
  confirm_quit(UNLOAD_TASK_MANAGER, cancel);
  EXPECT_EQ(cancel, 1);
  EXPECT_EQ(script.shown.size(), 1u);
}

}  // namespace
}  // namespace solvane::testing
