/*
 * Checks the editor window through the GUI fixture: its state at start-up, its menus and
 * shortcuts, its layout, how opening a file shows the text and loads the sequence, and how
 * titrating the whole text or a selection writes a report and shows the report viewer and the
 * graph. Each test calls start(), writes its files into the scratch folder, and drives every
 * dialog through the fixture's script. Answers such as chosen paths, answers and picks are queued
 * before the click that asks for them, and what the code showed (shown, filters) is read back
 * afterwards. program_workspace() exposes what a load or a titration left behind, so most checks
 * read it directly.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDate>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>

#include "graph/frmgraf_titr.h"
#include "gui_fixture.h"
#include "report/resultat.h"

namespace solvane::testing {
namespace {

using FrmEditorTest = GuiTest;

// Collects the top-level menu titles with their '&' mnemonics, so the expected list must spell
// them the same way.
QStringList menu_bar_texts(FrmEditor& editor) {
  QStringList texts;
  for (QAction* action : editor.menuBar()->actions()) texts << action->text();
  return texts;
}

// The start-up pKa values are compared with EXPECT_EQ on doubles, so they must match the set
// literals exactly and not just closely.
TEST_F(FrmEditorTest, StartsEmptyWithTheStartUpPkaSetAndTitrationGreyedOut) {
  FrmEditor& editor = start();
  const Workspace& ws = program_workspace();
  EXPECT_EQ(editor.windowTitle(), "Solvane Editor: ");
  EXPECT_TRUE(editor.Txtedit->toPlainText().isEmpty());
  EXPECT_FALSE(editor.solvane->isEnabled());
  EXPECT_EQ(editor.Txtedit->toolTip(), "Solvane editor");
  EXPECT_TRUE(QFontInfo(editor.Txtedit->font()).fixedPitch());
  EXPECT_EQ(editor.Txtedit->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  // With both scroll bars off and wrapping at the widget's width, the text box scrolls only by
  // cursor and wheel.
  EXPECT_EQ(editor.Txtedit->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(editor.Txtedit->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(ws.pka_cterm, 2.2);
  EXPECT_EQ(ws.pka_nterm, 9.69);
  const std::pair<int, double> side_chains[] = {
      {LETTER_C, 8.33},  {LETTER_D, 3.8},   {LETTER_E, 4.25}, {LETTER_H, 6.01},
      {LETTER_K, 10.53}, {LETTER_R, 12.48}, {LETTER_Y, 10.07}};
  for (const auto& [letter, pka] : side_chains) EXPECT_EQ(ws.pka[letter], pka) << letter;
  EXPECT_EQ(ws.npoints, 0);
  EXPECT_FALSE(ws.phi.has_value());
  // Only the editor itself is open at start-up: no report viewer or graph yet.
  EXPECT_EQ(open_forms().size(), 1u);
}

TEST_F(FrmEditorTest, MenuBarInItsOrderWithShortcuts) {
  FrmEditor& editor = start();
  // The chain settings' command comes beside the pKa dialog's.
  // "Select residues..." comes before the titration it prepares.
  EXPECT_EQ(menu_bar_texts(editor),
            (QStringList{"&File", "&Select residues...", "&Titration curve", "&Amino acids",
                         "&Valeurs des Pk", "C&hain...", "&About"}));
  QMenu* file = editor.menuBar()->actions().front()->menu();
  ASSERT_NE(file, nullptr);
  QStringList items;
  for (QAction* action : file->actions()) {
    // Hidden actions are left out and separators are written as "-", so the expected list shows
    // the menu as the user sees it.
    if (action->isVisible()) items << (action->isSeparator() ? "-" : action->text());
  }
  EXPECT_EQ(items, (QStringList{"&Open...", "&Paste sequence", "&Save", "-", "&Quit"}));
  // The shortcut checks index the menu's actions directly, separator included, which is why Quit
  // sits at index 4; a hidden action placed before Quit would shift these indexes and not the
  // visible list.
  EXPECT_EQ(file->actions()[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
  EXPECT_EQ(file->actions()[1]->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
  EXPECT_EQ(file->actions()[2]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
  EXPECT_EQ(file->actions()[4]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
}

// The small size of 200 by 120 checks that the text box still fills the client area when the
// window is narrower than any text line.
TEST_F(FrmEditorTest, TheTextBoxFillsTheClientAreaAtEverySize) {
  FrmEditor& editor = start();
  for (QSize size : {QSize(900, 300), QSize(200, 120), QSize(1400, 800)}) {
    editor.resize(size);
    // Processing events lets the resize reach the layout before the geometries are compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(editor.Txtedit->geometry(), editor.centralWidget()->geometry());
    EXPECT_EQ(editor.Txtedit->width(), editor.width());
    EXPECT_EQ(editor.Txtedit->geometry().bottom(), editor.rect().bottom());
  }
}

TEST_F(FrmEditorTest, OpeningShowsTheFileUpperCasedAndEnablesTitration) {
  FrmEditor& editor = start();
  // The title bytes 0xE9 are Latin-1; the editor is expected to show them as UTF-8 'É' after
  // upper-casing, while the body letters are only upper-cased.
  write("lyso.SEQ", ">lysozyme \xE9t\xE9\nkvfgrcelaa\nAMKRHGLDNY\n");
  open_file(editor, "lyso.SEQ");
  ASSERT_EQ(script.filters.size(), 1u);
  EXPECT_EQ(script.filters[0],
            "Choose a filename|Sequences files (*.SEQ)|*.SEQ|FASTA and other sequence files "
            "(*.SEQ *.seq *.fasta *.fa *.faa *.fas *.txt)|*.SEQ;*.seq;*.fasta;*.fa;*.faa;*.fas;"
            "*.txt|All files (*.*)|*.*|1");
  // A successful open shows exactly one message, the format notice.
  ASSERT_EQ(script.shown.size(), 1u);
  EXPECT_EQ(script.shown[0].text, "Pearson or Olsen format");
  EXPECT_EQ(script.shown[0].style, 64);
  EXPECT_EQ(script.shown[0].caption, "Solvane");
  EXPECT_EQ(editor.Txtedit->toPlainText(),
            QString::fromUtf8(">LYSOZYME \xC3\x89T\xC3\x89\nKVFGRCELAA\nAMKRHGLDNY\n"));
  EXPECT_EQ(editor.windowTitle(), QString::fromStdString("Solvane Editor: " + path_of("lyso.SEQ")));
  EXPECT_TRUE(editor.solvane->isEnabled());
  EXPECT_EQ(program_workspace().sequence, "KVFGRCELAAAMKRHGLDNY");
  // After reading, no file number is left open and number 1 is free again, so opening does not
  // leak a handle.
  EXPECT_FALSE(program_files().is_open(1));
  EXPECT_EQ(program_files().free_number(), 1);
}

// Covers a folder and file whose names are not valid UTF-8, from opening through the report and
// the saved picture.
TEST_F(FrmEditorTest, ANameThatIsNotUtf8OpensAndItsReportAndPictureGoBesideIt) {
  // Latin-1 names, as older systems wrote them: 0xE9 alone is no UTF-8.
  const std::string folder = path_of("d\xE9");
  const std::string sequence = folder + "/\xE9.SEQ";
  // This assertion guards the premise: if the name did survive a trip through QString, the test
  // would not cover raw byte names.
  ASSERT_NE(QFile::encodeName(QFile::decodeName(sequence.c_str())).toStdString(), sequence)
      << "no QString holds this name, so the dialog hands over its bytes";
  std::filesystem::create_directory(folder);
  std::ofstream(sequence, std::ios::binary) << ">e\r\nGDKHY\r\n";
  FrmEditor& editor = start();
  // The chosen path is queued as raw bytes, so the open dialog returns it without any QString
  // decoding.
  script.chosen.push_back(QByteArray::fromStdString(sequence));
  editor.mnuFileItem_Click(FrmEditor::FILE_OPEN);
  EXPECT_EQ(editor.Txtedit->toPlainText(), ">E\nGDKHY\n");
  EXPECT_EQ(program_workspace().sequence, "GDKHY");
  editor.solvane_Click();
  ASSERT_NE(find_form<Resultat>(), nullptr);
  EXPECT_TRUE(find_form<Resultat>()->Txtfile->toPlainText().contains("GDKHY"));
  // The report takes the sequence's name with a .TIT ending and goes in the same non-UTF-8 folder.
  EXPECT_TRUE(std::filesystem::exists(folder + "/\xE9.TIT"));
  ASSERT_NE(find_form<FrmgrafTitr>(), nullptr);
  find_form<FrmgrafTitr>()->mnu_graf_Click(FrmgrafTitr::GRAPH_SAVE);
  EXPECT_TRUE(std::filesystem::exists(folder + "/phi.BMP"));
  // A single message, the format notice, shows that neither the report nor the picture raised an
  // error.
  ASSERT_EQ(script.shown.size(), 1u) << script.shown.back().text.toStdString();
  EXPECT_EQ(script.shown[0].text, "Pearson or Olsen format");
}

TEST_F(FrmEditorTest, ARefusedFileKeepsThePreviousOneAndCancelDoesNothing) {
  FrmEditor& editor = start();
  write("good.SEQ", ">good\r\nGDKHY\r\n");
  // The leading blank before '>' makes the file a refused one; the message that follows gives the
  // Pearson format as an example.
  write("bad.SEQ", " >bad\r\nKKKK\r\n");
  open_file(editor, "good.SEQ");
  const QString shown = editor.Txtedit->toPlainText();
  open_file(editor, "bad.SEQ");
  EXPECT_EQ(script.shown.back().style, 16);
  EXPECT_TRUE(script.shown.back().text.startsWith("Pearson format:\r\n>My_favourite_protein\r\n"));
  // A refused file leaves the editor's text and the titration command as they were, but seq_path
  // already names the refused file.
  EXPECT_EQ(editor.Txtedit->toPlainText(), shown);
  EXPECT_TRUE(editor.solvane->isEnabled());
  EXPECT_EQ(program_workspace().seq_path, path_of("bad.SEQ"));

  const std::size_t messages = script.shown.size();
  // Cancelling the open dialog shows no message and keeps the text and sequence, yet clears
  // seq_path.
  editor.mnuFileItem_Click(FrmEditor::FILE_OPEN);  // the dialog is cancelled
  EXPECT_EQ(script.shown.size(), messages);
  EXPECT_EQ(editor.Txtedit->toPlainText(), shown);
  EXPECT_EQ(program_workspace().sequence, "GDKHY");
  EXPECT_EQ(program_workspace().seq_path, "");
}

struct FileKindCase {
  const char* name;
  std::string content;
  bool accepted;
  // A null editor_text means the row expects the editor to still show "before".
  const char* editor_text;  // null: unchanged
};

class FileKindTest : public GuiTest, public ::testing::WithParamInterface<FileKindCase> {};

TEST_P(FileKindTest, OpensOrRefusesAsItShould) {
  FrmEditor& editor = start();
  editor.set_text("before");
  const FileKindCase& c = GetParam();
  // The "missing" row writes no file, so the open reads a path that does not exist.
  if (std::string(c.name) != "missing") write("f.SEQ", c.content);
  open_file(editor, "f.SEQ");
  EXPECT_EQ(editor.solvane->isEnabled(), c.accepted);
  EXPECT_EQ(editor.Txtedit->toPlainText(),
            c.editor_text ? QString::fromUtf8(c.editor_text) : "before");
  // Every row, refused or accepted, must leave file number 1 free, so no failure path keeps a file
  // open.
  EXPECT_EQ(program_files().free_number(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FileKindTest,
    ::testing::Values(FileKindCase{"title only", ">t", true, ">T"},
                      FileKindCase{"LF only", ">t\nab\ncd", true, ">T\nAB\nCD"},
                      FileKindCase{"CR only", ">t\rab\rcd", true, ">T\nAB\nCD"},
                      FileKindCase{"mixed case", ">t\r\naB cD 12\r\n", true, ">T\nAB CD 12\n"},
                      FileKindCase{"blank first", " >t\r\nAB", false, nullptr},
                      FileKindCase{"empty", "", false, nullptr},
                      FileKindCase{"binary", std::string("\x89PNG\r\n\x1A\n\0\0", 10), false,
                                   nullptr},
                      FileKindCase{"missing", "", false, nullptr}));

TEST_F(FrmEditorTest, AFiveMegabyteFileOpens) {
  FrmEditor& editor = start();
  std::string content = ">big\n";
  // Lines of 60 'K' plus LF, 61 bytes each, are added until the content reaches five million
  // bytes.
  for (int i = 0; content.size() < 5'000'000; ++i) content += std::string(60, 'K') + "\n";
  write("big.SEQ", content);
  open_file(editor, "big.SEQ");
  EXPECT_EQ(editor.Txtedit->toPlainText(), QString::fromStdString(content).toUpper());
  // The content is 5 title bytes plus 61 bytes per line, so content.size() / 61 gives the line
  // count n and the sequence holds 5 + 61n - 5 - n = 60n residues.
  EXPECT_EQ(program_workspace().sequence.size(), content.size() - 5 - content.size() / 61);
}

struct LineEndCase {
  const char* name;
  const char* line_end;
  // Titles of two, three and four characters move each line end by one byte per row, so a CR LF
  // pair cannot land at the same spot in every row.
  const char* title;  // its length shifts every line end against any fixed slice of the file
};

class ManyLinesTest : public GuiTest, public ::testing::WithParamInterface<LineEndCase> {};

// 600,000 lines: far more than a document holds as one paragraph a line, and more than a megabyte.
TEST_P(ManyLinesTest, EveryLineEndShowsAsOneLineBreak) {
  FrmEditor& editor = start();
  constexpr int kLines = 600'000;
  std::string content = std::string(GetParam().title) + GetParam().line_end;
  std::string shown = QString(GetParam().title).toUpper().toStdString() + "\n";
  for (int i = 0; i < kLines; ++i) {
    content.append("k").append(GetParam().line_end);
    shown.append("K\n");
  }
  write("lines.SEQ", content);
  open_file(editor, "lines.SEQ");
  // Each line end, whatever its kind, must show as exactly one '\n', with a lone CR never doubled
  // or dropped.
  EXPECT_EQ(editor.Txtedit->toPlainText(), QString::fromStdString(shown));
  EXPECT_EQ(program_workspace().sequence, std::string(kLines, 'K'));
}

INSTANTIATE_TEST_SUITE_P(Table, ManyLinesTest,
                         ::testing::Values(LineEndCase{"CR LF", "\r\n", ">t"},
                                           LineEndCase{"CR LF one later", "\r\n", ">tt"},
                                           LineEndCase{"CR LF two later", "\r\n", ">ttt"},
                                           LineEndCase{"CR alone", "\r", ">t"},
                                           LineEndCase{"LF alone", "\n", ">t"}),
                         row_name<LineEndCase>);

// 20,000 lines of ACDEFGHIKL and one of WWWWWYYYYY at line 10,000.
class LargeFileTest : public GuiTest {
 protected:
  FrmEditor& open_large_file() {
    FrmEditor& editor = start();
    std::string content = ">large\r\n";
    for (int line = 1; line <= 20'000; ++line) {
      content += line == 10'000 ? "wwwwwyyyyy\r\n" : "acdefghikl\r\n";
    }
    write("large.SEQ", content);
    open_file(editor, "large.SEQ");
    return editor;
  }
};

TEST_F(LargeFileTest, ASelectionAcrossLinesReadsAsTheFileHasIt) {
  FrmEditor& editor = open_large_file();
  const QString text = editor.Txtedit->toPlainText();
  // The line before the W line ends "FGHIKL\n", so seven characters back from the first W lands on
  // its F.
  const qsizetype from = text.indexOf("WWWWW") - 7;  // "FGHIKL" ends the line before
  // The selection length is 6 + 1 + 10 + 1 + 5 = 23: "FGHIKL", a line break, the W line, a line
  // break and "ACDEF".
  select(editor, static_cast<int>(from), static_cast<int>(from + 6 + 1 + 10 + 1 + 5));
  QtDesktop desktop;
  const EditorSelection selection = desktop.editor_selection();
  // The selection is read back with CR LF line ends, as the file holds them, even though the
  // editor shows LF.
  EXPECT_EQ(selection.text, "FGHIKL\r\nWWWWWYYYYY\r\nACDEF");
  // The offset counts the residue letters before the selection, title excluded: 9,998 full lines
  // of ten plus "ACDE" gives 99,984.
  EXPECT_EQ(selection.offset, 9'998 * 10 + 4);  // 9,998 whole lines, then "ACDE"
  editor.solvane_Click();
  EXPECT_NE(read("large.TIT").find("FGHIKLWWWWWYYYYYACDEF"), std::string::npos);
  EXPECT_EQ(program_workspace().composition[LETTER_Y], 5);
}

TEST_F(LargeFileTest, ShowsEveryLineWrappedAndEditableWithNothingToUndo) {
  FrmEditor& editor = open_large_file();
  QPlainTextEdit& box = *editor.Txtedit;
  // The title line plus 20,000 body lines, each ending in a break, give 20,001 breaks.
  EXPECT_EQ(box.toPlainText().count('\n'), 20'001);
  EXPECT_EQ(box.lineWrapMode(), QPlainTextEdit::WidgetWidth);
  EXPECT_EQ(box.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(box.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_FALSE(box.isReadOnly());
  // Loading a file must leave nothing to undo, so one undo after typing brings back exactly the
  // file's text.
  EXPECT_FALSE(box.document()->isUndoAvailable()) << "opening a file is no edit";
  QTextCursor at_start(box.document());
  at_start.insertText("typed ");
  EXPECT_TRUE(box.toPlainText().startsWith("typed >LARGE"));
  box.setTextCursor(at_start);
  // The cursor from the insertion is set first so that the undo applies to that typing.
  box.undo();
  EXPECT_TRUE(box.toPlainText().startsWith(">LARGE\nACDEFGHIKL\n"));
}

TEST_F(FrmEditorTest, TitratingASelectionOfThreeBodyLines) {
  FrmEditor& editor = start();
  write("p.SEQ", ">p\r\nMKKKK\r\nDDEE\r\nHHRR\r\nYYCC\r\n");
  open_file(editor, "p.SEQ");
  const QString text = editor.Txtedit->toPlainText();
  // The first "KKK" starts at the second residue, so +1 starts the selection at residue 3; with M
  // as residue 1, the selection "KKK DDEE HHRR YY" runs from 3 to 15 and holds 13 letters.
  select(editor, text.indexOf("KKK") + 1, text.indexOf("YY") + 2);  // "KKK\nDDEE\nHHRR\nYY"
  editor.solvane_Click();
  const Workspace& ws = program_workspace();
  EXPECT_EQ(ws.composition[LETTER_K], 3);
  EXPECT_EQ(ws.composition[LETTER_Y], 2);
  EXPECT_EQ(ws.composition[LETTER_C], 0);
  // The M left outside the selection must not be counted.
  EXPECT_EQ(ws.composition[letter_index('M')], 0);
  EXPECT_NE(read("p.TIT").find("AA  3  to AA  15 \r\nKKKDDEEHHRRYY\r\n"), std::string::npos);
  // The report viewer, then the graph window, are shown.
  auto* viewer = find_form<Resultat>();
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->windowTitle(), "pHi and Solvane curve");
  // The viewer shows the report file's text with each CR LF pair and each lone CR turned into one
  // LF.
  EXPECT_EQ(viewer->Txtfile->toPlainText().toStdString(), [&] {
    std::string report = read("p.TIT");
    std::string lf;
    for (std::size_t i = 0; i < report.size(); ++i) {
      // On a CR LF pair the CR is skipped, so only the LF is copied; a lone CR is replaced by LF
      // below.
      if (report.compare(i, 2, "\r\n") == 0) ++i;
      lf += report[i] == '\r' ? '\n' : report[i];
    }
    return lf;
  }());
  ASSERT_NE(find_form<FrmgrafTitr>(), nullptr);
  EXPECT_TRUE(find_form<FrmgrafTitr>()->windowTitle().startsWith("pHi = "));
  // The graph must be the form opened last, after the report viewer.
  EXPECT_EQ(open_forms().back(), find_form<FrmgrafTitr>()) << "the graph comes after the report";
}

struct SelectionWarningCase {
  const char* selected;  // text to select in the editor
  const char* warning;
};

class SelectionWarningTest : public GuiTest,
                             public ::testing::WithParamInterface<SelectionWarningCase> {};

TEST_P(SelectionWarningTest, WarnsAndShowsTheGraphOfTheCurveHeld) {
  FrmEditor& editor = start();
  // The file holds a title, a body line, a line of blanks and another body line, so each row can
  // select blanks, the title or a span that crosses the title's end.
  write("p.SEQ", ">title line\r\nGDKHY\r\n   \r\nAAAA\r\n");
  open_file(editor, "p.SEQ");
  const QString text = editor.Txtedit->toPlainText();
  const QString selected = QString::fromUtf8(GetParam().selected);
  select(editor, text.indexOf(selected), text.indexOf(selected) + selected.size());
  script.shown.clear();
  editor.solvane_Click();
  ASSERT_EQ(script.shown.size(), 1u);
  EXPECT_EQ(script.shown[0].text, GetParam().warning);
  // Each warning shows one message; no report viewer follows, but the graph of the sequence
  // already held is shown.
  EXPECT_EQ(script.shown[0].style, 48);
  EXPECT_EQ(find_form<Resultat>(), nullptr);
  EXPECT_NE(find_form<FrmgrafTitr>(), nullptr) << "analysed_text holds the sequence";
}

INSTANTIATE_TEST_SUITE_P(
    Table, SelectionWarningTest,
    ::testing::Values(
        SelectionWarningCase{"   ", "Please select at least one AA in your sequence!"},
        SelectionWarningCase{">TITLE LINE", "You should not consider the title as the sequence!"},
        SelectionWarningCase{"LINE\nGD", "You should not consider the title as the sequence!"}));

// No residue letter, no titration: the termini alone would make up a pHi.
TEST_F(FrmEditorTest, ATitleOnlyFileIsNotTitratedAndLeavesTheGraphAlone) {
  FrmEditor& editor = start();
  write("t.SEQ", ">only a title\r\n");
  open_file(editor, "t.SEQ");
  // Messages from the open are cleared, so only the titration's refusal is counted.
  script.shown.clear();
  editor.solvane_Click();
  ASSERT_EQ(script.shown.size(), 1u);
  EXPECT_EQ(script.shown[0].text, "The sequence holds no residue letter: nothing to titrate.");
  EXPECT_EQ(find_form<FrmgrafTitr>(), nullptr);
  EXPECT_EQ(find_form<Resultat>(), nullptr);
  // No .TIT file is written when there is nothing to titrate.
  EXPECT_FALSE(std::filesystem::exists(path_of("t.TIT")));
}

TEST_F(FrmEditorTest, EachTitrationShowsAFreshGraphAndReport) {
  FrmEditor& editor = start();
  write("p.SEQ", ">p\r\nGDKHY\r\n");
  open_file(editor, "p.SEQ");
  editor.solvane_Click();
  const QPointer<Resultat> first_viewer = find_form<Resultat>();
  const QPointer<FrmgrafTitr> first_graph = find_form<FrmgrafTitr>();
  // The first viewer is resized so that a reused viewer could be told apart from a new one by its
  // size.
  first_viewer->resize(777, 333);
  editor.solvane_Click();
  // The old forms are deleted later, so pending deletions are flushed before their guarded
  // pointers are checked.
  flush_deletions();
  EXPECT_TRUE(first_viewer.isNull());
  EXPECT_TRUE(first_graph.isNull());
  ASSERT_NE(find_form<Resultat>(), nullptr);
  EXPECT_NE(find_form<Resultat>()->size(), QSize(777, 333));
  // Three forms remain after the second titration: the editor, the new viewer and the new graph.
  EXPECT_EQ(open_forms().size(), 3u);
}

TEST_F(FrmEditorTest, AProteinReportIsNamedAfterTheLoadedFileAfterARefusal) {
  FrmEditor& editor = start();
  write("good.SEQ", ">good\r\nGDKHY\r\n");
  write("bad.SEQ", "no title\r\n");
  open_file(editor, "good.SEQ");
  open_file(editor, "bad.SEQ");
  editor.solvane_Click();
  // After a refused file, the report is still named after the file whose sequence is loaded, not
  // after the one that was refused.
  EXPECT_TRUE(std::filesystem::exists(dir / "good.TIT"));
  EXPECT_FALSE(std::filesystem::exists(dir / "bad.TIT"));
}

TEST_F(FrmEditorTest, AboutBoxHasElevenLinesAndTheCurrentYear) {
  FrmEditor& editor = start();
  editor.about_Click();
  ASSERT_EQ(script.shown.size(), 1u);
  EXPECT_EQ(script.shown[0].style, 64);
  EXPECT_EQ(script.shown[0].caption, "Solvane");
  const QString text = script.shown[0].text;
  EXPECT_TRUE(text.endsWith("\r\n"));
  // The text ends in CR LF; dropping those two characters before splitting gives 11 lines and no
  // empty last one.
  const QStringList lines = text.chopped(2).split("\r\n");
  ASSERT_EQ(lines.size(), 11);
  // The blank lines are 44 spaces each, not empty strings.
  for (int blank : {1, 2, 4, 6}) EXPECT_EQ(lines[blank], QString(44, ' '));
  EXPECT_EQ(lines[0], "   Solvane " SOLVANE_TEST_VERSION "   ") << "the project's version";
  const int year = QDate::currentDate().year();
  EXPECT_TRUE(lines[5].contains(year > 2026 ? "2026-" + QString::number(year) : "2026,"));
  EXPECT_FALSE(text.contains("example.org")) << "no address that leads nowhere";
}

struct YearsCase {
  const char* name;
  int year;
  const char* line;
};

class AboutYearsTest : public ::testing::TestWithParam<YearsCase> {};

// "2026-2026" once stood in the first year's box.
TEST_P(AboutYearsTest, NamesThePeriodFromTheFirstYear) {
  // about_text is static and takes the year, so every row runs without a window or a clock;
  // value(5) gives an empty string when there are too few lines, which then fails the comparison
  // instead of crashing.
  const QStringList lines = FrmEditor::about_text(GetParam().year).split("\r\n");
  EXPECT_EQ(lines.value(5), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AboutYearsTest,
    ::testing::Values(YearsCase{"FirstYear", 2026, "Copyright (C) 2026, the Solvane developers"},
                      YearsCase{"Later", 2031, "Copyright (C) 2026-2031, the Solvane developers"},
                      YearsCase{"ClockBeforeTheFirst", 1999,
                                "Copyright (C) 2026, the Solvane developers"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrmEditorTest, ShortcutsReachTheFileCommands) {
  FrmEditor& editor = start();
  // Key clicks reach the menu shortcuts only in an active window, so the test waits for activation
  // first.
  QApplication::setActiveWindow(&editor);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
  QTest::keyClick(&editor, Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(script.filters.size(), 1u) << "Ctrl+O opens the dialog";
  script.answers.push_back(Answer::No);
  QTest::keyClick(&editor, Qt::Key_Q, Qt::ControlModifier);
  ASSERT_EQ(script.shown.size(), 1u) << "Ctrl+Q asks the quit question";
  EXPECT_EQ(script.shown[0].text, "Really want to quit Solvane? ");
  // Answering No to the quit question leaves the editor open as the only form.
  EXPECT_EQ(open_forms().size(), 1u);
}

}  // namespace
}  // namespace solvane::testing
