// File > Paste sequence and "Select residues...": the clipboard's text saved as a sequence file
// and opened, and a stretch of residues selected by number, then titrated.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>

#include <functional>

#include "editor/text_8bit.h"
#include "gui_fixture.h"

namespace solvane::testing {
namespace {

// The exact filter string the paste's save dialog must receive: a caption, then pairs of
// description and pattern, split by '|'.
const std::string kSaveFilter =
    "Save the pasted sequence|Sequences files (*.SEQ)|*.SEQ|All files (*.*)|*.*";

class PasteTest : public GuiTest {
 protected:
  // Puts plain text on the system clipboard, which is where File > Paste sequence reads from.
  static void copy(const QString& text) { QGuiApplication::clipboard()->setText(text); }
  // File > Paste sequence, the save dialog answered with `name` in the scratch folder.
  void paste_saving_as(FrmEditor& editor, const std::string& name) {
    // The save dialog's answer is queued before the click because the dialog is asked for during
    // that click.
    script.saved_as.push_back(QByteArray::fromStdString(path_of(name)));
    editor.mnuFileItem_Click(FrmEditor::FILE_PASTE);
  }
  // Lists the scratch folder's file names in sorted order, so a test can check that no file was
  // written and the result does not depend on directory order.
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(PasteTest, AFastaRecordIsSavedThenOpenedAsFileOpenOpensIt) {
  FrmEditor& editor = start();
  copy(">sp|P00698|LYSC_CHICK Lysozyme C\nkvfgrcelaa amkrhgldny\n");
  paste_saving_as(editor, "lyso.SEQ");
  ASSERT_EQ(script.filters.size(), 1u);
  EXPECT_EQ(script.filters[0].toStdString(), kSaveFilter);
  ASSERT_EQ(script.suggested.size(), 1u);
  // The suggested name is the title's first word with each '|' turned into '_':
  // "sp|P00698|LYSC_CHICK" becomes "sp_P00698_LYSC_CHICK.SEQ".
  EXPECT_EQ(script.suggested[0].toStdString(), path_of("sp_P00698_LYSC_CHICK.SEQ"))
      << "the title's first word, in the current folder before any file is loaded";
  // The file keeps the title's case but writes the body upper-cased and without blanks, with CR LF
  // line ends: "kvfgrcelaa amkrhgldny" becomes twenty capitals on one line.
  EXPECT_EQ(read("lyso.SEQ"), ">sp|P00698|LYSC_CHICK Lysozyme C\r\nKVFGRCELAAAMKRHGLDNY\r\n");
  ASSERT_EQ(script.shown.size(), 1u);
  EXPECT_EQ(script.shown[0].text, "Pearson or Olsen format");
  EXPECT_EQ(script.shown[0].style, 64);
  EXPECT_EQ(editor.Txtedit->toPlainText(),
            ">SP|P00698|LYSC_CHICK LYSOZYME C\nKVFGRCELAAAMKRHGLDNY\n");
  EXPECT_EQ(editor.windowTitle(), QString::fromStdString("Solvane Editor: " + path_of("lyso.SEQ")));
  EXPECT_TRUE(editor.solvane->isEnabled());
  const Workspace& ws = program_workspace();
  EXPECT_EQ(ws.seq_path, path_of("lyso.SEQ"));
  // After a paste, seq_path and loaded_file both point at the saved file, as they would after File
  // > Open.
  EXPECT_EQ(ws.loaded_file, path_of("lyso.SEQ"));
  EXPECT_EQ(ws.sequence, "KVFGRCELAAAMKRHGLDNY");

  editor.solvane_Click();
  // The report is named after the saved file, with a .TIT ending.
  EXPECT_EQ(ws.report_path, path_of("lyso.TIT"));
  EXPECT_NE(read("lyso.TIT").find("KVFGRCELAAAMKRHGLDNY"), std::string::npos);

  // Once a file is loaded, the next paste proposes its folder.
  copy("GDKHY");
  // No save answer is queued, so only the suggestion is checked; text without a title gets
  // "sequence" as its name.
  editor.mnuFileItem_Click(FrmEditor::FILE_PASTE);
  ASSERT_EQ(script.suggested.size(), 2u);
  EXPECT_EQ(script.suggested[1].toStdString(), path_of("sequence.SEQ"));
}

struct PastedCase {
  const char* name;
  QString clipboard;
  std::string file;
  std::string sequence;
};

class PastedKindTest : public PasteTest, public ::testing::WithParamInterface<PastedCase> {};

// Each row starts from a fresh editor, so exactly one message, the open's format notice, shows
// that the paste was accepted.
TEST_P(PastedKindTest, IsWrittenAsASequenceFileAndLoaded) {
  FrmEditor& editor = start();
  copy(GetParam().clipboard);
  paste_saving_as(editor, "p.SEQ");
  EXPECT_EQ(read("p.SEQ"), GetParam().file);
  EXPECT_EQ(program_workspace().sequence, GetParam().sequence);
  EXPECT_TRUE(editor.solvane->isEnabled());
  ASSERT_EQ(script.shown.size(), 1u);
  EXPECT_EQ(script.shown[0].text, "Pearson or Olsen format");
}

// Twenty residue letters repeated three times; the "sixty one residues" row needs exactly sixty on
// its first line.
const std::string k60 = "ACDEFGHIKLMNPQRSTVWYACDEFGHIKLMNPQRSTVWYACDEFGHIKLMNPQRSTVWY";  // sixty

INSTANTIATE_TEST_SUITE_P(
    Table, PastedKindTest,
    ::testing::Values(
        PastedCase{"fasta with CR LF", ">t\r\nGDK\r\nHY\r\n", ">t\r\nGDKHY\r\n", "GDKHY"},
        PastedCase{"bare letters with digits and blanks", "   1 MKVL AAGI\n  11 VALL 14\n",
                   ">sequence\r\nMKVLAAGIVALL\r\n", "MKVLAAGIVALL"},
        PastedCase{"lower case", ">p\nacdefghiklmnpqrstvwy", ">p\r\nACDEFGHIKLMNPQRSTVWY\r\n",
                   "ACDEFGHIKLMNPQRSTVWY"},
        PastedCase{"sixty one residues", QString::fromStdString(k60 + "\nK"),
                   ">sequence\r\n" + k60 + "\r\nK\r\n", k60 + "K"},
        PastedCase{"accented title", QString::fromUtf8(">l\xC3\xA9so\nGD"), ">l\xE9so\r\nGD\r\n",
                   "GD"}),
    row_name<PastedCase>);

TEST_F(PasteTest, OfSeveralRecordsTheOneChosenIsPasted) {
  FrmEditor& editor = start();
  copy(">first\nGDK\n>second one\nHYWK\n");
  // Pick 1 chooses the second record in the list offered.
  script.picks.push_back(1);
  paste_saving_as(editor, "two.SEQ");
  ASSERT_EQ(script.offered.size(), 1u);
  // Each record is offered by its title and its residue count.
  EXPECT_EQ(script.offered[0], (QStringList{"first (3 residues)", "second one (4 residues)"}));
  // The suggested name comes from the chosen record's first title word, "second", not from the
  // first record.
  EXPECT_EQ(script.suggested.at(0).toStdString(), path_of("second.SEQ"));
  EXPECT_EQ(read("two.SEQ"), ">second one\r\nHYWK\r\n");
  EXPECT_EQ(program_workspace().sequence, "HYWK");
}

TEST_F(PasteTest, CancellingTheListOrTheSaveDialogWritesNothing) {
  FrmEditor& editor = start();
  editor.set_text("before");
  copy(">first\nGDK\n>second\nHY\n");
  // A null pick cancels the record list, so the paste stops before any save dialog.
  script.picks.push_back(std::nullopt);
  editor.mnuFileItem_Click(FrmEditor::FILE_PASTE);
  EXPECT_EQ(script.offered.size(), 1u);
  EXPECT_TRUE(script.suggested.empty()) << "no save dialog after the list's Cancel";
  copy("GDKHY");
  // No save answer is queued for this second paste; the suggestion is recorded, and no file is
  // written, no message shown and the editor keeps "before".
  editor.mnuFileItem_Click(FrmEditor::FILE_PASTE);  // the save dialog is cancelled
  EXPECT_EQ(script.suggested.size(), 1u);
  EXPECT_TRUE(files().empty());
  EXPECT_TRUE(script.shown.empty());
  EXPECT_EQ(editor.Txtedit->toPlainText(), "before");
  EXPECT_FALSE(editor.solvane->isEnabled());
  EXPECT_EQ(program_workspace().loaded_file, "");
}

TEST_F(PasteTest, AFileThatCannotBeWrittenIsSaidAndNothingIsLoaded) {
  FrmEditor& editor = start();
  copy("GDKHY");
  // The save path lies in a folder that does not exist, so writing fails.
  paste_saving_as(editor, "no-such-folder/p.SEQ");
  ASSERT_EQ(script.shown.size(), 1u);
  EXPECT_EQ(script.shown[0].style, 48);
  // Only the message's start, up to the path and the colon, is checked, since the reason after it
  // comes from the system.
  EXPECT_TRUE(script.shown[0].text.startsWith(QString::fromStdString(
      "The sequence could not be saved as " + path_of("no-such-folder/p.SEQ") + ": ")))
      << script.shown[0].text.toStdString();
  EXPECT_FALSE(editor.solvane->isEnabled());
  EXPECT_EQ(program_workspace().loaded_file, "");
}

struct BadClipboardCase {
  const char* name;
  // A function instead of text, so each row can fill the clipboard its own way: text, raw bytes or
  // an image.
  std::function<void()> copy;
  std::string_view reason;
};

class BadClipboardTest : public PasteTest,
                         public ::testing::WithParamInterface<BadClipboardCase> {};

TEST_P(BadClipboardTest, GetsAMessageAndNothingIsWritten) {
  FrmEditor& editor = start();
  editor.set_text("before");
  GetParam().copy();
  // A save answer is queued anyway; the empty suggestion list below proves the save dialog was
  // never reached.
  script.saved_as.push_back(QByteArray::fromStdString(path_of("p.SEQ")));
  editor.mnuFileItem_Click(FrmEditor::FILE_PASTE);
  ASSERT_EQ(script.shown.size(), 1u);
  EXPECT_EQ(script.shown[0].style, 48);
  EXPECT_TRUE(script.shown[0].text.startsWith(from_view(GetParam().reason)))
      << script.shown[0].text.toStdString();
  // Every refusal ends with the same kPasteWhat text, whatever its reason.
  EXPECT_TRUE(script.shown[0].text.endsWith(from_view(texts::kPasteWhat)));
  EXPECT_TRUE(script.suggested.empty()) << "no save dialog";
  EXPECT_TRUE(files().empty());
  EXPECT_EQ(editor.Txtedit->toPlainText(), "before");
  EXPECT_FALSE(editor.solvane->isEnabled());
}

// Puts raw bytes on the clipboard as text/plain, with no QString conversion; the clipboard takes
// ownership of the QMimeData.
void copy_bytes(const QByteArray& bytes) {
  auto* data = new QMimeData();
  data->setData(QStringLiteral("text/plain"), bytes);
  QGuiApplication::clipboard()->setMimeData(data);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadClipboardTest,
    ::testing::Values(
        BadClipboardCase{"empty", [] { QGuiApplication::clipboard()->setText(""); },
                         texts::kPasteNoText},
        BadClipboardCase{"digits and blanks",
                         [] { QGuiApplication::clipboard()->setText("  12 34\n 56\t"); },
                         texts::kPasteNoResidue},
        BadClipboardCase{"binary junk",
                         [] { copy_bytes(QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16)); },
                         texts::kPasteNotText},
        BadClipboardCase{"a picture alone",
                         [] {
                           // An image with no text at all gets the same reason as an empty
                           // clipboard.
                           QImage picture(8, 8, QImage::Format_RGB32);
                           picture.fill(Qt::red);
                           QGuiApplication::clipboard()->setImage(picture);
                         },
                         texts::kPasteNoText},
        BadClipboardCase{"prose",
                         [] { QGuiApplication::clipboard()->setText("Dear colleague, here"); },
                         "Line 1 of the clipboard's text: \"o\" is no residue letter"}),
    row_name<BadClipboardCase>);

TEST_F(PasteTest, CtrlShiftVPastesAndTheItemComesAfterOpen) {
  FrmEditor& editor = start();
  QMenu* file = editor.menuBar()->actions().front()->menu();
  ASSERT_NE(file, nullptr);
  // The paste item comes right after Open, at index 1 of the File menu.
  EXPECT_EQ(file->actions()[1]->text(), "&Paste sequence");
  EXPECT_EQ(file->actions()[1]->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
  copy("GDKHY");
  QApplication::setActiveWindow(&editor);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
  QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
  // The shortcut reached the paste command only if the save dialog was asked for.
  ASSERT_EQ(script.suggested.size(), 1u) << "the shortcut asked where to save";
  EXPECT_EQ(script.suggested[0].toStdString(), path_of("sequence.SEQ"));
}

class SelectResiduesTest : public GuiTest {
 protected:
  // Ten residues on two lines.
  FrmEditor& loaded() {
    FrmEditor& editor = start();
    // Ten residues, M K D E H on one line and Y R C A K on the next, numbered 1 to 10.
    write("p.SEQ", ">p\r\nMKDEH\r\nYRCAK\r\n");
    open_file(editor, "p.SEQ");
    script.shown.clear();
    return editor;
  }
  void select_residues(FrmEditor& editor, const QString& first, const QString& last) {
    // The two answers are queued in the order asked: the first residue, then the last.
    script.typed.push_back(QStringList{first, last});
    editor.select_residues_Click();
  }
  // Reads the editor's selection as the run reads it, with the file's CR LF line ends.
  static std::string selection() { return QtDesktop().editor_selection().text; }
};

struct InBoundsCase {
  const char* name;
  const char* first;
  const char* last;
  std::string selected;  // as the run reads it
  std::string report;    // the report's range line and letters
};

class ResidueRangeTest : public SelectResiduesTest,
                         public ::testing::WithParamInterface<InBoundsCase> {};

TEST_P(ResidueRangeTest, SelectsThoseResiduesAndTheTitrationTakesThem) {
  FrmEditor& editor = loaded();
  select_residues(editor, GetParam().first, GetParam().last);
  EXPECT_TRUE(script.shown.empty());
  ASSERT_EQ(script.text_questions.size(), 1u);
  EXPECT_EQ(script.text_questions[0].fields, (QStringList{"First residue", "Last residue"}));
  // The dialog proposes the whole sequence, 1 to 10, as its default range.
  EXPECT_EQ(script.text_questions[0].proposed, (QStringList{"1", "10"}));
  EXPECT_TRUE(script.text_questions[0].label.contains("from 1 to 10"));
  EXPECT_EQ(selection(), GetParam().selected);
  editor.solvane_Click();
  EXPECT_NE(read("p.TIT").find(GetParam().report), std::string::npos) << read("p.TIT");
  // The composition is that of the residues asked for, counted here from the letters.
  std::string letters;
  // Only letters are kept, so the CR LF inside a selection is not counted as residues.
  for (char c : GetParam().selected) {
    if (std::isalpha(static_cast<unsigned char>(c))) letters += c;
  }
  const Workspace& ws = program_workspace();
  // K is residue 2 and residue 10, so its count checks that only the residues asked for are
  // counted.
  for (const char code : std::string("MKDEHYRCA")) {
    EXPECT_EQ(ws.composition[letter_index(code)], std::count(letters.begin(), letters.end(), code))
        << code;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ResidueRangeTest,
    ::testing::Values(
        InBoundsCase{"within a line", "2", "4", "KDE", "AA  2  to AA  4 \r\nKDE\r\n"},
        InBoundsCase{"across the line end", "4", "7", "EH\r\nYR", "AA  4  to AA  7 \r\nEHYR\r\n"},
        InBoundsCase{"all", "1", "10", "MKDEH\r\nYRCAK", "AA  1  to AA  10 \r\nMKDEHYRCAK\r\n"},
        InBoundsCase{"one, typed with blanks", " 6 ", "6", "Y", "AA  6  to AA  6 \r\nY\r\n"},
        InBoundsCase{"a letter that occurs earlier", "10", "10", "K",
                     "AA  10  to AA  10 \r\nK\r\n"}),
    row_name<InBoundsCase>);

struct OutOfBoundsCase {
  const char* name;
  const char* first;
  const char* last;
};

class ResidueRangeRefusedTest : public SelectResiduesTest,
                                public ::testing::WithParamInterface<OutOfBoundsCase> {};

TEST_P(ResidueRangeRefusedTest, NamesTheLengthAndSelectsNothing) {
  FrmEditor& editor = loaded();
  select_residues(editor, GetParam().first, GetParam().last);
  ASSERT_EQ(script.shown.size(), 1u);
  // Every refused range gets the same message, which names the sequence's length.
  EXPECT_EQ(script.shown[0].text,
            "Give the numbers of a first and a last residue from 1 to 10, the first not after the "
            "last: this sequence holds 10 residues.");
  EXPECT_EQ(script.shown[0].style, 48);
  // After a refusal nothing is selected.
  EXPECT_EQ(selection(), "");
}

INSTANTIATE_TEST_SUITE_P(Table, ResidueRangeRefusedTest,
                         ::testing::Values(OutOfBoundsCase{"zero", "0", "3"},
                                           OutOfBoundsCase{"beyond the count", "2", "11"},
                                           OutOfBoundsCase{"first after last", "5", "4"},
                                           OutOfBoundsCase{"not a number", "abc", "3"},
                                           OutOfBoundsCase{"nothing typed", "", ""},
                                           OutOfBoundsCase{"negative", "-1", "3"},
                                           OutOfBoundsCase{"decimal", "3.5", "4"}),
                         row_name<OutOfBoundsCase>);

TEST_F(SelectResiduesTest, DigitsAndBlanksOfANumberedListingAreNoResidues) {
  FrmEditor& editor = start();
  // In a numbered listing, the digits and blanks are not residues; the digit in the title "t1" is
  // not counted either, so ten residues are proposed.
  write("n.SEQ", ">t1\r\n1 MKDE HYRC\r\n9 AK\r\n");
  open_file(editor, "n.SEQ");
  select_residues(editor, "5", "9");
  ASSERT_EQ(script.text_questions.size(), 1u);
  EXPECT_EQ(script.text_questions[0].proposed, (QStringList{"1", "10"}));
  // Residue 5 is H and residue 9 is A; the digit and the blank between them are kept in the
  // selected text but not counted.
  EXPECT_EQ(selection(), "HYRC\r\n9 A");
}

TEST_F(SelectResiduesTest, WithoutASequenceItSaysSoAndAsksNothing) {
  FrmEditor& editor = start();
  editor.select_residues_Click();
  write("t.SEQ", ">only a title\r\n");
  open_file(editor, "t.SEQ");
  editor.select_residues_Click();
  // Three messages: no sequence to select from, then the open's format notice, then no residue in
  // a title-only file.
  ASSERT_EQ(script.shown.size(), 3u);
  EXPECT_EQ(script.shown[0].text.toStdString(), texts::kNoSequenceToSelect);
  EXPECT_EQ(script.shown[2].text.toStdString(), texts::kNoResidueToSelect);
  EXPECT_TRUE(script.text_questions.empty());
}

TEST_F(SelectResiduesTest, CancelKeepsTheSelection) {
  FrmEditor& editor = loaded();
  // Characters 3 to 5 of ">P\nMKDEH..." are "MK".
  select(editor, 3, 5);
  // No typed answer is queued, and the question is cancelled without a message.
  editor.select_residues_Click();  // the question is cancelled
  EXPECT_EQ(script.text_questions.size(), 1u);
  EXPECT_TRUE(script.shown.empty());
  EXPECT_EQ(selection(), "MK");
}

}  // namespace
}  // namespace solvane::testing
