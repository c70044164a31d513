// What the editor shows is what is titrated: edits are run, marked until saved, saved back whole,
// and never lost without a question.
#include <gtest/gtest.h>

#include <QTextCursor>

#include "gui_fixture.h"
#include "report/resultat.h"

namespace solvane::testing {
namespace {

class EditsTest : public GuiTest {
 protected:
  FrmEditor& loaded(const std::string& text = ">p lysozyme\r\nMKTAYIAKQRQISFVKSHFSRQ\r\n") {
    FrmEditor& editor = start();
    write("p.SEQ", text);
    open_file(editor, "p.SEQ");
    script.shown.clear();
    return editor;
  }
  // Types `text` at the end of the editor's text, as the user would.
  static void type_at_end(FrmEditor& editor, const QString& text) {
    QTextCursor cursor(editor.Txtedit->document());
    cursor.movePosition(QTextCursor::End);
    editor.Txtedit->setTextCursor(cursor);
    editor.Txtedit->insertPlainText(text);
  }
  static QString caption(const std::string& path) {
    return QString::fromStdString("Solvane Editor: " + path);
  }
};

TEST_F(EditsTest, AnEditedSequenceIsTitratedAsTheEditorShowsIt) {
  FrmEditor& editor = loaded(">p\r\nMKTAYIAKQRQISFVKSHFSRQ");
  type_at_end(editor, "DDDDEEEE");
  editor.solvane_Click();
  const std::string edited = read("p.TIT");
  EXPECT_NE(edited.find("AA  1  to AA  30 \r\nMKTAYIAKQRQISFVKSHFSRQDDDDEEEE\r\n"),
            std::string::npos)
      << edited;
  // The same letters read from a file of their own give the same pHi.
  const auto phi_edited = program_workspace().phi;
  script.answers.push_back(Answer::No);  // the edits need not be saved
  loaded(">q\r\nMKTAYIAKQRQISFVKSHFSRQDDDDEEEE\r\n");
  EXPECT_FALSE(editor.has_edits());
  editor.solvane_Click();
  EXPECT_EQ(program_workspace().phi, phi_edited);
}

TEST_F(EditsTest, TheCaptionMarksEditsUntilSaved) {
  FrmEditor& editor = loaded();
  EXPECT_EQ(editor.windowTitle(), caption(path_of("p.SEQ")));
  type_at_end(editor, "KK");
  EXPECT_EQ(editor.windowTitle(), caption(path_of("p.SEQ")) + " (edited, not saved)");
  EXPECT_TRUE(editor.save_Click());
  EXPECT_EQ(editor.windowTitle(), caption(path_of("p.SEQ")));
}

struct SaveCase {
  const char* name;
  std::string file;   // as loaded
  QString typed;      // at the end of the editor's text
  std::string saved;  // the file afterwards
};

class SaveTest : public EditsTest, public ::testing::WithParamInterface<SaveCase> {};

// The file keeps its own line ends and the case of a title left as shown.
TEST_P(SaveTest, WritesTheEditorsTextBackWhole) {
  FrmEditor& editor = loaded(GetParam().file);
  type_at_end(editor, GetParam().typed);
  editor.mnuFileItem_Click(FrmEditor::FILE_SAVE);
  EXPECT_TRUE(script.shown.empty()) << script.shown[0].text.toStdString();
  EXPECT_EQ(read("p.SEQ"), GetParam().saved);
  EXPECT_FALSE(editor.has_edits());
  EXPECT_EQ(program_workspace().sequence, editor_sequence(GetParam().saved));
}

INSTANTIATE_TEST_SUITE_P(
    Table, SaveTest,
    ::testing::Values(SaveCase{"crlf", ">p Lysozyme\r\nGDKHY\r\n", "KK",
                               ">p Lysozyme\r\nGDKHY\r\nKK"},
                      SaveCase{"lf_typed_lower_case", ">p\nGDK\nHY\n", "kk\n", ">p\nGDK\nHY\nkk\n"},
                      SaveCase{"new_line", ">p\r\nGDKHY", "\nDD", ">p\r\nGDKHY\r\nDD"}),
    row_name<SaveCase>);

// A record picked from a file of several is written back in its place; the others are kept
// byte for byte.
TEST_F(EditsTest, SavingARecordOfSeveralReplacesItAlone) {
  const std::string first = ">sp|P1|ONE first\r\nGDKHY\r\n";
  const std::string last = ">sp|P3|THREE\nWWW\n";
  write("all.fasta", first + ">sp|P2|TWO\r\nDDDD\r\n" + last);
  FrmEditor& editor = start();
  script.picks.push_back(1);
  open_file(editor, "all.fasta");
  type_at_end(editor, "EE");
  ASSERT_TRUE(editor.save_Click());
  EXPECT_EQ(read("all.fasta"), first + ">sp|P2|TWO\r\nDDDD\r\nEE\r\n" + last);
}

TEST_F(EditsTest, ARecordThatChangedInTheFileIsNotOverwritten) {
  write("all.fasta", ">A\r\nGD\r\n>B\r\nKK\r\n");
  FrmEditor& editor = start();
  script.picks.push_back(1);
  open_file(editor, "all.fasta");
  write("all.fasta", ">C\r\nHH\r\n");
  type_at_end(editor, "EE");
  EXPECT_FALSE(editor.save_Click());
  ASSERT_EQ(script.shown.size(), 2u);  // the format message, then why it was not saved
  EXPECT_TRUE(script.shown[1].text.startsWith("The sequence was not saved"));
  EXPECT_EQ(read("all.fasta"), ">C\r\nHH\r\n");
  EXPECT_TRUE(editor.has_edits());
}

struct QuitCase {
  const char* name;
  Answer answer;
  bool quits;
  std::string file_after;
};

class QuitWithEditsTest : public EditsTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(QuitWithEditsTest, AsksWhetherToSaveFirst) {
  FrmEditor& editor = loaded(">p\r\nGDKHY\r\n");
  type_at_end(editor, "KK");
  script.answers.push_back(GetParam().answer);
  editor.mnuFileItem_Click(FrmEditor::FILE_QUIT);
  ASSERT_EQ(script.shown.size(), 1u) << "one question";
  EXPECT_EQ(script.shown[0].text,
            QString::fromStdString("The sequence in the editor has edits that are not saved. "
                                   "Save them to " +
                                   path_of("p.SEQ") + " first?"));
  EXPECT_EQ(script.shown[0].style, 35);
  EXPECT_EQ(program_ended, GetParam().quits ? 1 : 0);
  EXPECT_EQ(read("p.SEQ"), GetParam().file_after);
}

INSTANTIATE_TEST_SUITE_P(
    Table, QuitWithEditsTest,
    ::testing::Values(QuitCase{"yes_saves_and_quits", Answer::Yes, true, ">p\r\nGDKHY\r\nKK"},
                      QuitCase{"no_quits_without_saving", Answer::No, true, ">p\r\nGDKHY\r\n"},
                      QuitCase{"cancel_stays", Answer::Cancel, false, ">p\r\nGDKHY\r\n"}),
    row_name<QuitCase>);

TEST_F(EditsTest, OpeningAnotherFileAsksFirstAndCancelKeepsTheEdits) {
  FrmEditor& editor = loaded(">p\r\nGDKHY\r\n");
  type_at_end(editor, "KK");
  script.answers.push_back(Answer::Cancel);
  open_file(editor, "p.SEQ");
  ASSERT_EQ(script.shown.size(), 1u);
  EXPECT_TRUE(editor.has_edits());
  EXPECT_TRUE(editor.Txtedit->toPlainText().endsWith("KK"));
}

TEST_F(EditsTest, QuittingWithoutEditsAsksTheUsualQuestion) {
  FrmEditor& editor = loaded();
  script.answers.push_back(Answer::No);
  editor.mnuFileItem_Click(FrmEditor::FILE_QUIT);
  ASSERT_EQ(script.shown.size(), 1u);
  EXPECT_EQ(script.shown[0].text, "Really want to quit Solvane? ");
}

}  // namespace
}  // namespace solvane::testing
