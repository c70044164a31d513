/*
 * Checks the drawing surface over a QImage: set_scale maps a user rectangle onto the pixels, and
 * lines and printed text move a current position as they draw. Printing advances the position like
 * a print statement, and numbers get a print form. Line objects are kept off the image and painted
 * only through another painter. take_dirty reports the changed area once.
 */
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QPainter>

#include "graph/palette.h"
#include "graph/surface.h"
#include "gui_fixture.h"

namespace solvane::testing {
namespace {

// Each test gets a fresh 400 by 200 image, so user and device units coincide whenever the scale is
// set to 0, 0, 400, 200.
class SurfaceTest : public ::testing::Test {
 protected:
  QImage image{400, 200, QImage::Format_RGB32};
  QFont font{"Sans", 10};
  Surface surface{image, font};
};

// Worked example: x spans 1700 units over 400 pixels, so 650 lies 850 units in, at pixel 200; y
// falls from 10 to -20 over 200 pixels, so -5 lies 15 units down, at pixel 100.
TEST_F(SurfaceTest, MapsUserCornersOntoTheDevice) {
  ASSERT_TRUE(surface.set_scale(-200, 10, 1500, -20));
  EXPECT_EQ(surface.to_device({-200, 10}), QPointF(0, 0));
  EXPECT_EQ(surface.to_device({1500, -20}), QPointF(400, 200));
  EXPECT_EQ(surface.to_device({650, -5}), QPointF(200, 100));
  EXPECT_EQ(surface.to_user({200, 100}), QPointF(650, -5));
}

// A scale with equal x's or equal y's returns false, and the mapping set before stays in force, as
// the corner (100, 50) still shows.
TEST_F(SurfaceTest, RefusesAZeroWidthOrHeightAndKeepsThePreviousSystem) {
  ASSERT_TRUE(surface.set_scale(0, 0, 100, 50));
  EXPECT_FALSE(surface.set_scale(0, 3, 100, 3));
  EXPECT_FALSE(surface.set_scale(7, 0, 7, 50));
  EXPECT_EQ(surface.to_device({100, 50}), QPointF(400, 200));
}

// Setting the background paints the whole image and also puts the position back at the origin.
TEST_F(SurfaceTest, ClearPaintsTheBackgroundAndResetsThePosition) {
  surface.set_position(30, 40);
  surface.set_background(PAL_WHITE);
  EXPECT_EQ(surface.position(), QPointF(0, 0));
  EXPECT_EQ(image.pixelColor(123, 45), QColor(255, 255, 255));
}

TEST_F(SurfaceTest, LinesMoveThePositionAndTakeTheirColour) {
  surface.set_background(PAL_WHITE);
  surface.set_scale(0, 0, 400, 200);
  surface.set_foreground(PAL_LIGHT_BLUE);
  surface.line(10, 100, 390, 100);
  EXPECT_EQ(surface.position(), QPointF(390, 100));
  EXPECT_EQ(image.pixelColor(200, 100), QColor(0, 0, 255));
  surface.line(200, 10, 200, 190, PAL_LIGHT_RED);
  EXPECT_EQ(image.pixelColor(200, 50), QColor(255, 0, 0));
}

// NextZone jumps to the next multiple of fourteen average character widths; from zone * 2 - 1,
// even an empty text moves on to zone * 2.
TEST_F(SurfaceTest, TextEndingsMoveThePositionAsAPrintStatement) {
  surface.set_scale(0, 0, 400, 200);
  const QFontMetricsF metrics(font, &image);
  surface.set_position(20, 30);
  surface.print("pH", Ending::NoGap);
  EXPECT_NEAR(surface.position().x(), 20 + metrics.horizontalAdvance("pH"), 1e-9);
  EXPECT_EQ(surface.position().y(), 30);
  surface.print("x", Ending::NextZone);
  const double zone = 14 * metrics.averageCharWidth();
  EXPECT_NEAR(surface.position().x(), zone, 1e-9) << "the next zone after the text";
  surface.print("y", Ending::NewLine);
  EXPECT_EQ(surface.position().x(), 0);
  EXPECT_NEAR(surface.position().y(), 30 + metrics.height(), 1e-9);
  surface.set_position(zone * 2 - 1, 0);
  surface.print("", Ending::NextZone);
  EXPECT_NEAR(surface.position().x(), zone * 2, 1e-9);
}

// Eight dots printed over twelve M's must remove most of their ink within the dots' span, while
// pixels past that span stay exactly as they were.
TEST_F(SurfaceTest, TextIsOpaqueAndReplacesWhatWasUnderItAsFarAsItReaches) {
  surface.set_background(PAL_WHITE);
  surface.set_scale(0, 0, 400, 200);
  surface.set_foreground(PAL_BLACK);
  const QFontMetricsF metrics(font, &image);
  const int dots_end = 10 + static_cast<int>(metrics.horizontalAdvance("........"));
  const auto inked = [&](int from, int to) {
    int count = 0;
    for (int x = from; x < to; ++x) {
      for (int y = 10; y < 10 + static_cast<int>(metrics.height()); ++y) {
        count += image.pixelColor(x, y) != QColor(255, 255, 255);
      }
    }
    return count;
  };
  surface.set_position(10, 10);
  surface.print("MMMMMMMMMMMM", Ending::NoGap);
  const int under_before = inked(10, dots_end);
  const int beyond_before = inked(dots_end + 1, dots_end + 30);
  surface.set_position(10, 10);
  surface.print("........", Ending::NoGap);
  EXPECT_LT(inked(10, dots_end), under_before / 3) << "the dots covered the M's";
  EXPECT_EQ(inked(dots_end + 1, dots_end + 30), beyond_before) << "the M's beyond stay";
}

// Recording keeps the items for drawn(); each number form has a sign slot, no zero before the
// point and one trailing blank.
TEST_F(SurfaceTest, NumbersAreWrittenInTheirPrintForm) {
  surface.set_recording(true);
  surface.print_number(7, Ending::NoGap);
  surface.print_number(-0.5, Ending::NoGap);
  ASSERT_EQ(surface.drawn().size(), 2u);
  EXPECT_EQ(surface.drawn()[0].text, " 7 ");
  EXPECT_EQ(surface.drawn()[1].text, "-.5 ");
}

// The cross is assigned but never reaches the image: only paint_line_objects onto a copy shows it,
// and hiding it empties the bounds.
TEST_F(SurfaceTest, LineObjectsStayOutOfThePicture) {
  surface.set_background(PAL_WHITE);
  surface.set_scale(0, 0, 400, 200);
  LineObject& cross = surface.line_objects()[0];
  cross = {QPointF(100, 20), QPointF(100, 180), QColor(0, 0, 0), 2, true};
  EXPECT_EQ(image.pixelColor(100, 100), QColor(255, 255, 255));
  QImage shown = image.copy();
  QPainter painter(&shown);
  surface.paint_line_objects(painter);
  painter.end();
  EXPECT_EQ(shown.pixelColor(100, 100), QColor(0, 0, 0));
  EXPECT_TRUE(surface.line_objects_bounds().contains(QPoint(100, 100)));
  cross.visible = false;
  EXPECT_TRUE(surface.line_objects_bounds().isEmpty());
}

// The first take_dirty discards what set_scale left, and a second call right after is empty
// because taking clears the area.
TEST_F(SurfaceTest, ReportsOnlyTheAreaThatChanged) {
  surface.set_scale(0, 0, 400, 200);
  surface.take_dirty();
  surface.line(10, 10, 20, 10);
  const QRect dirty = surface.take_dirty();
  EXPECT_TRUE(dirty.contains(QPoint(15, 10)));
  EXPECT_FALSE(dirty.contains(QPoint(200, 100)));
  EXPECT_TRUE(surface.take_dirty().isEmpty());
}

}  // namespace
}  // namespace solvane::testing
