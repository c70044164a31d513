/*
 * Tests the form toolkit under the editor and its small helpers. Forms are one per type, created
 * and loaded on first reference. The tests also cover replacement by show_anew, modal showing,
 * twip conversion and centring. Other helpers turn file URLs into local byte names, dialog filter
 * strings into Qt name filters, and text to and from cp1252. The record chooser's live filter is
 * tested last. Probe counts form_load calls, so a test can tell a fresh form from a reused one.
 * The table tests take rows named by row_name.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QTimer>
#include <QUrl>

#include <cerrno>

#include "editor/file_names.h"
#include "editor/item_dialog.h"
#include "editor/screen.h"
#include "editor/text_8bit.h"
#include "gui_fixture.h"

namespace solvane::testing {
namespace {

class Probe : public Form {
 public:
  int loads = 0;
  void form_load() override { ++loads; }
};
// A second form type with no behaviour of its own, used to check creation order across types.
class OtherProbe : public Form {};

using ToolkitTest = GuiTest;

// A reader that stopped early once ended the program by SIGPIPE, without a word.
TEST(ProcessTest, ABrokenPipeIsAFailedWriteNotTheProgramsEnd) {
  // Must run before the write: without it, writing to a pipe whose reader has closed raises
  // SIGPIPE, which ends the process by default instead of failing with EPIPE.
  ignore_broken_pipes();
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ::close(ends[0]);
  // Cleared so the check sees only the error set by this write.
  errno = 0;
  EXPECT_EQ(::write(ends[1], "x", 1), -1);
  EXPECT_EQ(errno, EPIPE);
  ::close(ends[1]);
}

// The first form<Probe>() creates and loads the form; a second call returns the same object
// without loading it again.
TEST_F(ToolkitTest, AWindowIsCreatedOnFirstReferenceAndLoadedOnce) {
  Probe& probe = form<Probe>();
  EXPECT_EQ(probe.loads, 1);
  EXPECT_EQ(&form<Probe>(), &probe);
  EXPECT_EQ(probe.loads, 1);
}

// OtherProbe is created between the two Probes. The replacement Probe is therefore expected after
// it in open_forms, not in the old one's place.
TEST_F(ToolkitTest, ShowAnewReplacesTheWindowAndKeepsCreationOrder) {
  Probe& first = show_anew<Probe>();
  OtherProbe& other = form<OtherProbe>();
  // A QPointer becomes null once its object is destroyed, which shows that the old form was
  // deleted.
  QPointer<Probe> old = &first;
  Probe& second = show_anew<Probe>();
  flush_deletions();
  EXPECT_TRUE(old.isNull());
  EXPECT_EQ(second.loads, 1);
  EXPECT_TRUE(second.isVisible());
  EXPECT_EQ(open_forms(), (std::vector<Form*>{&other, &second}));
}

// Unloading a type with no open form neither creates one nor fails.
TEST_F(ToolkitTest, UnloadingAWindowThatIsNotOpenDoesNothing) {
  unload_form<Probe>();
  EXPECT_TRUE(open_forms().empty());
}

// A second show_form returns the open form as it is: it is not loaded again, and the size set on
// it is kept.
TEST_F(ToolkitTest, ShowingAnOpenWindowOnlyBringsItForward) {
  Probe& probe = show_form<Probe>();
  probe.resize(321, 123);
  EXPECT_EQ(&show_form<Probe>(), &probe);
  EXPECT_EQ(probe.loads, 1);
  EXPECT_EQ(probe.size(), QSize(321, 123));
}

TEST_F(ToolkitTest, AModalWindowHoldsTheCallerUntilItIsUnloaded) {
  Probe& probe = form<Probe>();
  bool was_visible = false;
  // A zero-delay timer runs inside the event loop that show_modal waits in. The check therefore
  // sees the window shown and application-modal. Without the unload, show_modal would not return.
  QTimer::singleShot(0, &probe, [&] {
    was_visible = probe.isVisible() && probe.windowModality() == Qt::ApplicationModal;
    probe.unload();
  });
  show_modal(probe);  // returns only once the timer has unloaded the window
  EXPECT_TRUE(was_visible);
  EXPECT_EQ(find_form<Probe>(), nullptr);
}

// 1440 twips make one inch, that is dpi pixels. At 96 dpi, twips_x(1440) is 96, and
// twips_size(2880, 720) is 192 by 48 when the vertical dpi is also 96.
TEST_F(ToolkitTest, TwipsFollowTheScreensLogicalDpi) {
  const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchX();
  EXPECT_EQ(twips_x(1440), qRound(dpi));
  EXPECT_EQ(twips_x(0), 0);
  EXPECT_EQ(
      twips_size(2880, 720),
      QSize(qRound(2 * dpi), qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY() / 2)));
}

// Centred by the outer size: top = (screen height - outer height) / 2, then left likewise.
void expect_centred_by_outer_size(const QWidget& window) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const QRect outer = window.frameGeometry();
  // If the frame added nothing, outer and inner sizes would agree and the check could not tell
  // which one centring used.
  ASSERT_NE(outer.size(), window.size()) << "the offscreen platform frames its windows";
  // For a screen 1024 high and an outer height of 230: top = (1024 - 230) / 2 = 397.
  EXPECT_EQ(outer.top(), screen.top() + (screen.height() - outer.height()) / 2);
  EXPECT_EQ(outer.left(), screen.left() + (screen.width() - outer.width()) / 2);
}

TEST_F(ToolkitTest, TheMainWindowIsCentredByItsFramedSize) {
  FrmEditor& editor = start();
  // Lets the platform frame the window before its outer geometry is measured.
  QCoreApplication::processEvents();
  expect_centred_by_outer_size(editor);
}

TEST_F(ToolkitTest, AWindowCentredBeforeItIsFramedIsCentredAgainOnceThenLeftAlone) {
  Probe& probe = form<Probe>();
  probe.resize(300, 200);
  center_on_screen(probe);
  probe.show();
  QCoreApplication::processEvents();
  expect_centred_by_outer_size(probe);
  // Move and resize like a user; after the events are processed, the window must not be centred
  // again.
  probe.move(10, 20);
  probe.resize(320, 210);
  QCoreApplication::processEvents();
  EXPECT_EQ(probe.frameGeometry().topLeft(), QPoint(10, 20)) << "where the user put it";
}

struct UrlCase {
  const char* name;
  QUrl url;
  QByteArray file;  // empty: no local file
};

class LocalFileNameTest : public ::testing::TestWithParam<UrlCase> {};

// local_file_name gives the name as the file system's raw bytes.
TEST_P(LocalFileNameTest, IsTheFileSystemsBytes) {
  EXPECT_EQ(local_file_name(GetParam().url), GetParam().file);
}

// Percent-escaped bytes that are not valid UTF-8 come back as those same bytes. A literal % in a
// UTF-8 name survives. An empty URL, as from a cancelled dialog, and a URL that is not a file both
// give an empty name.
INSTANTIATE_TEST_SUITE_P(
    Table, LocalFileNameTest,
    ::testing::Values(UrlCase{"plain", QUrl("file:///data/p.SEQ"), "/data/p.SEQ"},
                      UrlCase{"not UTF-8", QUrl("file:///data/%E9t%E9.SEQ"), "/data/\xE9t\xE9.SEQ"},
                      UrlCase{"UTF-8",
                              QUrl::fromLocalFile(QString::fromUtf8("/data/\xC3\xA9 100%.SEQ")),
                              "/data/\xC3\xA9 100%.SEQ"},
                      UrlCase{"cancelled", QUrl(), ""},
                      UrlCase{"not a file", QUrl("https://example.org/p.SEQ"), ""}),
    row_name<UrlCase>);

// filter holds description|patterns pairs with patterns split by ';'; qt_filters is the
// ';;'-joined form Qt dialogs take.
struct FilterCase {
  const char* name;
  QString filter;
  QString qt_filters;
};

class NameFiltersTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(NameFiltersTest, OfferEachPatternOnceWithLowerCaseNames) {
  EXPECT_EQ(qt_name_filters(GetParam().filter), GetParam().qt_filters);
}

// "*.*" becomes "*". Each pattern gains a lower-case twin unless it is already named, so "*.SEQ"
// gives "*.SEQ *.seq". A description with no pattern keeps an empty "()".
INSTANTIATE_TEST_SUITE_P(
    Table, NameFiltersTest,
    ::testing::Values(
        FilterCase{"star dot star is every file",
                   "Sequences files (*.SEQ)|*.SEQ|All files (*.*)|*.*",
                   "Sequences files (*.SEQ *.seq);;All files (*)"},
        FilterCase{"a pattern named twice is offered once",
                   "Sequence files (*.SEQ *.seq *.fasta)|*.SEQ;*.seq;*.fasta|Text (*.TXT)|*.TXT",
                   "Sequence files (*.SEQ *.seq *.fasta);;Text (*.TXT *.txt)"},
        FilterCase{"no pattern", "Nothing|", "Nothing ()"}),
    row_name<FilterCase>);

// Paragraph separators become CR LF, and a character cp1252 cannot hold becomes '?'. Every byte
// from 1 to 255 must survive the round trip through from_cp1252.
TEST(Text8BitTest, SelectionsComeBackAsCp1252WithCrLf) {
  EXPECT_EQ(to_cp1252(QString("AB") + QChar::ParagraphSeparator + "C" + QChar(0xE9)),
            "AB\r\nC\xE9");
  EXPECT_EQ(to_cp1252(QString::fromUtf8("\xE2\x82\xAC\xE4\xB8\xAD")), "\x80?");
  for (int byte = 1; byte < 256; ++byte) {
    const std::string one(1, static_cast<char>(byte));
    EXPECT_EQ(to_cp1252(from_cp1252(one)), one) << byte;
  }
}

}  // namespace
}  // namespace solvane::testing

namespace solvane::testing {
namespace {

// A proteome's records, as the list offers them.
QStringList records() {
  // The 4352 generated records take indexes 0 to 4351, and the one real entry sits last, at index
  // 4352, for 4353 items in all. For i = 1 the item is "sp|P10001|PROT1_ECOLI protein 1 (101
  // residues)".
  QStringList items;
  for (int i = 1; i <= 4352; ++i) {
    items << QStringLiteral("sp|P%1|PROT%2_ECOLI protein %2 (%3 residues)")
                 .arg(10000 + i)
                 .arg(i)
                 .arg(100 + i);
  }
  items << QStringLiteral("sp|P00698|LYSC_CHICK Lysozyme C (147 residues)");
  return items;
}

struct RecordFilterCase {
  const char* name;
  QString typed;
  int shown;
  // Index in the whole list, or nullopt when nothing is shown.
  std::optional<int> chosen;  // the first item shown
};

class RecordFilterTest : public GuiTest, public ::testing::WithParamInterface<RecordFilterCase> {};

// Typing narrows the list to the items that hold the text, in any case; the count says how many
// of all are shown, and the item chosen is one shown, by its index in the whole list.
TEST_P(RecordFilterTest, NarrowsTheListAsOneTypes) {
  ItemChooser chooser(QStringLiteral("choose a record"), QStringLiteral("Load which one?"),
                      records(), nullptr);
  // Before anything is typed, every item is shown.
  EXPECT_EQ(chooser.count->text(), "4353 of 4353 shown");
  chooser.filter->setText(GetParam().typed);
  EXPECT_EQ(chooser.count->text(), QString::number(GetParam().shown) + " of 4353 shown");
  int visible = 0;
  // Hidden rows still count in list->count(), so the filter hides rows rather than removing them.
  for (int row = 0; row < chooser.list->count(); ++row) visible += !chooser.list->isRowHidden(row);
  EXPECT_EQ(visible, GetParam().shown);
  EXPECT_EQ(chooser.chosen(), GetParam().chosen);
}

// "protein 435" matches i = 435 and i = 4350 to 4352, four items; the first is i = 435, at index
// 434. Blanks around the typed text are ignored, and no match chooses nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, RecordFilterTest,
    ::testing::Values(RecordFilterCase{"nothing", "", 4353, 0},
                      RecordFilterCase{"identifier", "P00698", 1, 4352},
                      RecordFilterCase{"entry_name_any_case", "lysc_chick", 1, 4352},
                      RecordFilterCase{"title_word", "protein 4351", 1, 4350},
                      RecordFilterCase{"many", "protein 435", 4, 434},
                      RecordFilterCase{"none", "no such record", 0, std::nullopt},
                      RecordFilterCase{"blanks_around", "  P00698 ", 1, 4352}),
    row_name<RecordFilterCase>);

TEST_F(GuiTest, ClearingTheFilterShowsEveryItemAndKeepsTheChoice) {
  ItemChooser chooser(QStringLiteral("t"), QStringLiteral("l"), records(), nullptr);
  chooser.filter->setText(QStringLiteral("P00698"));
  chooser.filter->clear();
  EXPECT_EQ(chooser.count->text(), "4353 of 4353 shown");
  // Clearing the filter shows every item again and keeps the item chosen while filtered, here the
  // last one.
  EXPECT_EQ(chooser.chosen(), 4352);
}

}  // namespace
}  // namespace solvane::testing
