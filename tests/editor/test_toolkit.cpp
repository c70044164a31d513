#include <gtest/gtest.h>

#include <QScreen>
#include <QTimer>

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
class OtherProbe : public Form {};

using ToolkitTest = GuiTest;

TEST_F(ToolkitTest, AWindowIsCreatedOnFirstReferenceAndLoadedOnce) {
  Probe& probe = form<Probe>();
  EXPECT_EQ(probe.loads, 1);
  EXPECT_EQ(&form<Probe>(), &probe);
  EXPECT_EQ(probe.loads, 1);
}

TEST_F(ToolkitTest, ShowAnewReplacesTheWindowAndKeepsCreationOrder) {
  Probe& first = show_anew<Probe>();
  OtherProbe& other = form<OtherProbe>();
  QPointer<Probe> old = &first;
  Probe& second = show_anew<Probe>();
  flush_deletions();
  EXPECT_TRUE(old.isNull());
  EXPECT_EQ(second.loads, 1);
  EXPECT_TRUE(second.isVisible());
  EXPECT_EQ(open_forms(), (std::vector<Form*>{&other, &second}));
}

TEST_F(ToolkitTest, UnloadingAWindowThatIsNotOpenDoesNothing) {
  unload_form<Probe>();
  EXPECT_TRUE(open_forms().empty());
}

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
  QTimer::singleShot(0, &probe, [&] {
    was_visible = probe.isVisible() && probe.windowModality() == Qt::ApplicationModal;
    probe.unload();
  });
  show_modal(probe);  // returns only once the timer has unloaded the window
  EXPECT_TRUE(was_visible);
  EXPECT_EQ(find_form<Probe>(), nullptr);
}

TEST_F(ToolkitTest, TwipsFollowTheScreensLogicalDpi) {
  const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchX();
  EXPECT_EQ(twips_x(1440), qRound(dpi));
  EXPECT_EQ(twips_x(0), 0);
  EXPECT_EQ(
      twips_size(2880, 720),
      QSize(qRound(2 * dpi), qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY() / 2)));
}

TEST_F(ToolkitTest, TheMainWindowIsCentredOnTheScreen) {
  FrmEditor& editor = start();
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const QRect outer = editor.frameGeometry();
  // The frame is not known before the first show, so its margins may shift the centre a little.
  EXPECT_LE(std::abs(outer.center().x() - screen.center().x()), 8);
  EXPECT_LE(std::abs(outer.center().y() - screen.center().y()), 8);
  EXPECT_GT(outer.width(), 400) << "the design size is several inches wide";
}

TEST(NameFiltersTest, OffersLowerCaseNamesAndEveryFileForStarDotStar) {
  EXPECT_EQ(qt_name_filters("Sequences files (*.SEQ)|*.SEQ|All files (*.*)|*.*"),
            "Sequences files (*.SEQ *.seq);;All files (*)");
}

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
