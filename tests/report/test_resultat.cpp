/*
 * Exercises the Resultat report viewer through the GUI fixture. Each test calls start() and writes
 * .TIT files with write(); most then set program_workspace().report_path and call show_report()
 * with a path and a caption. They then check the form that find_form<Resultat>() returns, its
 * Txtfile box, the messages recorded in script.shown, and that program_files().free_number() is 1
 * again. Some tests drive the viewer directly, through its menu actions, unload(), load_report()
 * or show().
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenuBar>
#include <QTextBlock>
#include <QTextLayout>

#include "gui_fixture.h"
#include "report/resultat.h"

namespace solvane::testing {
namespace {

using ResultatTest = GuiTest;

TEST_F(ResultatTest, ShowsTheFileUnderTheCaption) {
  start();
  // The file's CRLF endings come out as LF. The lone byte 0xE9 is shown as é (UTF-8 C3 A9), so the
  // text is decoded as Latin-1, not as UTF-8.
  write("r.TIT", "Selection in protein x\r\nAA  1  to AA  1 \r\n\xE9\r\n");
  program_workspace().report_path = path_of("r.TIT");
  show_report(path_of("r.TIT"), "pHi and Solvane curve");
  Resultat* viewer = find_form<Resultat>();
  ASSERT_NE(viewer, nullptr);
  EXPECT_TRUE(viewer->isVisible());
  EXPECT_EQ(viewer->windowTitle(), "pHi and Solvane curve");
  EXPECT_EQ(viewer->Txtfile->toPlainText(),
            QString::fromUtf8("Selection in protein x\nAA  1  to AA  1 \n\xC3\xA9\n"));
  EXPECT_TRUE(script.shown.empty());
  // free_number() is back at 1, so the load has given back the file number it used; the
  // missing-file and show() tests check the same.
  EXPECT_EQ(program_files().free_number(), 1);
  EXPECT_TRUE(QFontInfo(viewer->Txtfile->font()).fixedPitch());
}

TEST_F(ResultatTest, AMissingReportSaysSoOnceAndLeavesAnEmptyViewer) {
  start();
  program_workspace().report_path = path_of("missing.TIT");
  show_report(path_of("missing.TIT"), "pHi and Solvane curve");
  ASSERT_EQ(script.shown.size(), 1u);
  // A file that cannot be opened gives exactly one message, with style 0 and the caption
  // "Solvane". The viewer is still created and titled, with an empty box.
  EXPECT_EQ(script.shown[0].text, "Error encountered while trying to open file, please retry.");
  EXPECT_EQ(script.shown[0].style, 0);
  EXPECT_EQ(script.shown[0].caption, "Solvane");
  ASSERT_NE(find_form<Resultat>(), nullptr);
  EXPECT_TRUE(find_form<Resultat>()->Txtfile->toPlainText().isEmpty());
  EXPECT_EQ(find_form<Resultat>()->windowTitle(), "pHi and Solvane curve");
  EXPECT_EQ(program_files().free_number(), 1);
}

TEST_F(ResultatTest, TheLoadHandlerReadsTheWorkspaceReportFirst) {
  start();
  write("a.TIT", "from report_path");
  write("b.TIT", "from the call");
  program_workspace().report_path = path_of("a.TIT");
  // With both files readable, the call's b.TIT is what the box ends with, although report_path
  // names a.TIT.
  show_report(path_of("b.TIT"), "caption");
  EXPECT_EQ(find_form<Resultat>()->Txtfile->toPlainText(), "from the call");
  // When the call's file cannot be read, the box holds report_path's text instead, and the caption
  // still changes to the new one. The one recorded message comes from this failed read.
  show_report(path_of("unreadable.TIT"), "other");
  EXPECT_EQ(find_form<Resultat>()->Txtfile->toPlainText(), "from report_path");
  EXPECT_EQ(find_form<Resultat>()->windowTitle(), "other");
  EXPECT_EQ(script.shown.size(), 1u);
}

TEST_F(ResultatTest, MenusPrintDoesNothingCloseUnloadsExtractIsHidden) {
  start();
  show_report(path_of("none.TIT"), "c");
  Resultat* viewer = find_form<Resultat>();
  // The bar has exactly two menus, File and Extract, and Extract is present but hidden.
  const QList<QAction*> bar = viewer->menuBar()->actions();
  ASSERT_EQ(bar.size(), 2);
  EXPECT_EQ(bar[0]->text(), "&File");
  EXPECT_EQ(bar[1]->text(), "&Extract");
  EXPECT_FALSE(bar[1]->isVisible());
  const QList<QAction*> items = bar[0]->menu()->actions();
  ASSERT_EQ(items.size(), 2);
  EXPECT_EQ(items[0]->text(), "&Print");
  EXPECT_EQ(items[1]->text(), "&Close");
  const std::size_t messages = script.shown.size();
  // Print shows no message and leaves the same viewer in place. Close unloads it, so find_form
  // finds none afterwards.
  items[0]->trigger();
  EXPECT_EQ(find_form<Resultat>(), viewer);
  EXPECT_EQ(script.shown.size(), messages);
  items[1]->trigger();
  EXPECT_EQ(find_form<Resultat>(), nullptr);
}

TEST_F(ResultatTest, TextTypedIntoTheViewerIsNeverWritten) {
  start();
  write("r.TIT", "report\r\n");
  show_report(path_of("r.TIT"), "c");
  // Text typed into the box stays in memory only; unloading leaves the file's bytes, CRLF
  // included, unchanged.
  find_form<Resultat>()->Txtfile->appendPlainText("typed");
  find_form<Resultat>()->unload();
  EXPECT_EQ(read("r.TIT"), "report\r\n");
}

TEST_F(ResultatTest, LongLinesWrapAndThereAreNoScrollBars) {
  start();
  write("r.TIT", std::string(500, 'K') + "\r\nshort\r\n");
  show_report(path_of("r.TIT"), "c");
  Resultat* viewer = find_form<Resultat>();
  // Events are processed first, so the box has its size and laid out its wrapped lines before they
  // are measured.
  QCoreApplication::processEvents();
  QPlainTextEdit& box = *viewer->Txtfile;
  EXPECT_EQ(box.lineWrapMode(), QPlainTextEdit::WidgetWidth);
  EXPECT_EQ(box.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(box.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  const QTextLayout* first = box.document()->firstBlock().layout();
  ASSERT_GT(first->lineCount(), 1) << "500 letters do not fit one line of the window";
  // Every visual line of the 500-letter block is no wider than the viewport. Without wrapping,
  // this would fail and a horizontal scroll bar would be needed.
  for (int i = 0; i < first->lineCount(); ++i) {
    EXPECT_LE(first->lineAt(i).naturalTextWidth(), box.viewport()->width()) << i;
  }
}

TEST_F(ResultatTest, ALargeReportShowsWhole) {
  start();
  std::string report = "Selection in protein large\r\n";
  std::string shown = "Selection in protein large\n";
  // 60,000 lines of 50 letters, cycling through ten letters, make a file of about 3.1 MB (52 bytes
  // a line with CRLF). The whole of it must reach the box, converted to LF.
  for (int line = 0; line < 60'000; ++line) {
    report += std::string(50, "ACDEFGHIKL"[line % 10]) + "\r\n";
    shown += std::string(50, "ACDEFGHIKL"[line % 10]) + "\n";
  }
  write("large.TIT", report);
  program_workspace().report_path = path_of("large.TIT");
  show_report(path_of("large.TIT"), "pHi and Solvane curve");
  EXPECT_EQ(find_form<Resultat>()->Txtfile->toPlainText(), QString::fromStdString(shown));
}

TEST_F(ResultatTest, AViewerShownWithoutAnotherLoadShowsTheWorkspaceReport) {
  start();
  write("r.TIT", "from report_path\r\n");
  program_workspace().report_path = path_of("r.TIT");
  Resultat& viewer = form<Resultat>();
  // show() with no show_report() call still loads the file that report_path names, and gives back
  // its file number.
  viewer.show();
  EXPECT_EQ(viewer.Txtfile->toPlainText(), "from report_path\n");
  EXPECT_EQ(program_files().free_number(), 1);
}

TEST_F(ResultatTest, AnUnloadedViewerLetsGoOfItsTextAtOnce) {
  start();
  write("r.TIT", "report\r\n");
  show_report(path_of("r.TIT"), "c");
  const QPointer<Resultat> viewer = find_form<Resultat>();
  // unload() empties the box at once; only the deletion of the form waits for the event loop, so
  // the QPointer is still valid here.
  viewer->unload();
  ASSERT_FALSE(viewer.isNull()) << "deleted once control is back in the event loop";
  EXPECT_TRUE(viewer->Txtfile->document()->isEmpty());
}

TEST_F(ResultatTest, LoadingAReportAgainReplacesWhatWasTyped) {
  start();
  write("r.TIT", "report\r\n");
  show_report(path_of("r.TIT"), "c");
  Resultat& viewer = *find_form<Resultat>();
  viewer.Txtfile->appendPlainText("typed");
  // load_report() on an already shown viewer returns true and replaces the typed text rather than
  // appending to it.
  ASSERT_TRUE(viewer.load_report(path_of("r.TIT")));
  EXPECT_EQ(viewer.Txtfile->toPlainText(), "report\n");
}

TEST_F(ResultatTest, TheTextBoxFillsTheWindow) {
  start();
  show_report(path_of("none.TIT"), "c");
  Resultat* viewer = find_form<Resultat>();
  viewer->resize(900, 700);
  // After the resize is processed, the box spans the window's full width and reaches its bottom
  // edge.
  QCoreApplication::processEvents();
  EXPECT_EQ(viewer->Txtfile->width(), viewer->width());
  EXPECT_EQ(viewer->Txtfile->geometry().bottom(), viewer->rect().bottom());
}

}  // namespace
}  // namespace solvane::testing
