/*
 * Checks how a titration is drawn on the fixture's recording surface. Plot x runs in hundredths of
 * pH, point 1 at pH 0 and point 1401 at pH 14, and plot y is the negated charge. Each test sets a
 * curve with straight_curve, titrate_protein or titrate_residue_number, calls draw, then filters
 * the recorded texts and lines by position, colour, width and dotting. The cases cover the charge
 * grid, the pH ticks, a residue's species band, the readouts at the cursor, the crosses kept as
 * line objects and the clamping of the cursor.
 */
#include <gtest/gtest.h>

#include <QFontMetricsF>

#include "graph/palette.h"
#include "plot_fixture.h"

namespace solvane::testing {
namespace {

using TitrationPlotTest = PlotTest;

const QColor kBlack(0, 0, 0);
const QColor kLightRed(255, 0, 0);
const QColor kLightBlue(0, 0, 255);

// first and last are the charges straight_curve starts and ends at; labels are the texts found at
// x = -100.
struct GridCase {
  double first, last;
  std::vector<QString> labels;  // in the order they are written
};

class ChargeGridTest : public PlotTest, public ::testing::WithParamInterface<GridCase> {};

// Grid lines pair with labels in drawing order, so a zero written twice also gets two dotted
// lines; each lies at minus its label's value.
TEST_P(ChargeGridTest, DrawsDottedLinesInsideTheFrameWithLabelsInTheMargin) {
  straight_curve(GetParam().first, GetParam().last);
  draw();
  EXPECT_EQ(texts_of(texts_at_x(-100)), GetParam().labels);
  const auto grid =
      lines_where([](const DrawnItem& l) { return l.dotted && l.p1.x() == 1400 && l.p2.x() == 0; });
  ASSERT_EQ(grid.size(), GetParam().labels.size());
  for (std::size_t i = 0; i < grid.size(); ++i) {
    EXPECT_EQ(grid[i].p1.y(), -GetParam().labels[i].trimmed().toDouble()) << i;
    EXPECT_EQ(grid[i].width, 1);
  }
}

// Labels run from zero down, then from zero up, and each side picks its own step: -1500 is ticked
// by 1000 but 480 by 100, while 2.0 to 0.0 gets a single zero.
INSTANTIATE_TEST_SUITE_P(
    Table, ChargeGridTest,
    ::testing::Values(
        GridCase{23.6, -31.2, {" 0 ", "-10 ", "-20 ", "-30 ", " 0 ", " 10 ", " 20 "}},
        GridCase{9.6, -31.2, {" 0 ", "-10 ", "-20 ", "-30 ", " 0 ", " 10 "}},
        GridCase{3.2, -0.3, {" 0 ", " 0 ", " 1 ", " 2 ", " 3 "}},
        GridCase{2.0, 0.0, {" 0 ", " 1 ", " 2 "}},
        GridCase{
            480, -1500, {" 0 ", "-1000 ", " 0 ", " 100 ", " 200 ", " 300 ", " 400 ", " 500 "}}));

TEST_F(TitrationPlotTest, ProteinPlotHasItsFramePhTicksZeroLineAndRedCurve) {
  titrate_protein("GDKHY");
  draw();
  std::vector<QString> ph_labels;
  for (int x = 100; x <= 1300; x += 100) {
    const auto labels = texts_at_x(x - 15);
    ASSERT_FALSE(labels.empty()) << x;
    ph_labels.push_back(labels.front().text);
  }
  EXPECT_EQ(ph_labels.front(), " 1 ");
  EXPECT_EQ(ph_labels.back(), " 13 ");
  EXPECT_TRUE(texts_at_x(1400 - 15).empty()) << "pH 14 gets no tick";
  const auto zero = lines_where([](const DrawnItem& l) {
    return l.dotted && l.p1 == QPointF(1, 0) && l.p2 == QPointF(1401, 0);
  });
  EXPECT_EQ(zero.size(), 1u);
  const auto curve = lines_where([](const DrawnItem& l) { return l.colour == kLightRed; });
  // 1401 points make 1400 segments.
  EXPECT_EQ(curve.size(), 1400u);
  EXPECT_EQ(curve.front().width, 2);
  const auto species = lines_where([](const DrawnItem& l) {
    return l.colour == palette_colour(PAL_LIGHT_MAGENTA) || l.colour == palette_colour(PAL_GREY);
  });
  EXPECT_TRUE(species.empty());
  for (int i = 2; i < 10; ++i) EXPECT_FALSE(surface->line_objects()[i].visible) << i;
  const Workspace& ws = program_workspace();
  EXPECT_NEAR(surface->to_user({0, double(image.height())}).y(), 1.2 * -ws.charge[1401], 1e-9);
}

// band_top and band_foot bound the one-unit band the species fractions are drawn in; grey_curve
// says whether a species is drawn in grey.
struct ResidueScaleCase {
  int number;
  std::vector<QString> left_labels;
  double band_top;
  double band_foot;
  bool grey_curve;
};

class ResidueScaleTest : public PlotTest, public ::testing::WithParamInterface<ResidueScaleCase> {};

TEST_P(ResidueScaleTest, ChargeTicksPercentageScaleAndSpeciesCurves) {
  titrate_residue_number(GetParam().number);
  draw();
  EXPECT_EQ(texts_of(texts_at_x(-130)), GetParam().left_labels);
  // Percentages stand at x = 1316, 0 at the band foot and 100 at its top, each written 0.06 above
  // its level.
  const auto percent = texts_at_x(1401 - 85);
  EXPECT_EQ(texts_of(percent), (std::vector<QString>{" 0", " 20", " 40", " 60", " 80", " 100"}));
  EXPECT_NEAR(percent.front().p1.y(), GetParam().band_foot - 0.06, 1e-9);
  EXPECT_NEAR(percent.back().p1.y(), GetParam().band_top - 0.06, 1e-9);
  const auto foot = lines_where([&](const DrawnItem& l) {
    return l.p1 == QPointF(0, GetParam().band_foot) && l.p2 == QPointF(1401, GetParam().band_foot);
  });
  ASSERT_EQ(foot.size(), 1u);
  EXPECT_EQ(foot[0].width, 2);
  const auto grey =
      lines_where([](const DrawnItem& l) { return l.colour == palette_colour(PAL_GREY); });
  EXPECT_EQ(grey.size(), GetParam().grey_curve ? 1400u : 0u);
  const auto magenta =
      lines_where([](const DrawnItem& l) { return l.colour == palette_colour(PAL_LIGHT_MAGENTA); });
  ASSERT_EQ(magenta.size(), 1400u);
  for (const DrawnItem& l : magenta) {
    ASSERT_GE(l.p1.y(), GetParam().band_top - 1e-12);
    ASSERT_LE(l.p1.y(), GetParam().band_foot + 1e-12);
  }
  // Line object 8 is shown exactly when the grey curve is drawn.
  EXPECT_EQ(surface->line_objects()[8].visible, GetParam().grey_curve);
  EXPECT_TRUE(surface->line_objects()[2].visible);
  // A residue's frame reaches 2.5 times minus the charge at pH 14, where a protein's reaches 1.2
  // times.
  const double bottom = surface->to_user({0, double(image.height())}).y();
  EXPECT_NEAR(bottom, 2.5 * -program_workspace().charge[1401], 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ResidueScaleTest,
    ::testing::Values(
        ResidueScaleCase{
            1, {"-1", "-.75", "-.5", "-.25", " 0", " .25", " .5", " .75", " 1"}, 1.4, 2.4, false},
        ResidueScaleCase{4,
                         {"-2", "-1.75", "-1.5", "-1.25", "-1", "-.75", "-.5", "-.25", " 0", " .25",
                          " .5", " .75", " 1"},
                         3.4,
                         4.4,
                         true},
        ResidueScaleCase{12,
                         {"-1", "-.75", "-.5", "-.25", " 0", " .25", " .5", " .75", " 1", " 1.25",
                          " 1.5", " 1.75", " 2"},
                         1.3,
                         2.3,
                         true}));

// Residue 12's charge scale has thirteen levels, -1 to 2 by quarters, each ticked from x 0 to 20.
TEST_F(TitrationPlotTest, BasicResidueHasThirteenTicksOnEachPass) {
  titrate_residue_number(12);
  draw();
  const auto ticks =
      lines_where([](const DrawnItem& l) { return l.p1.x() == 0 && l.p2.x() == 20; });
  EXPECT_EQ(ticks.size(), 26u) << "drawn with labels, then again by the scales";
}

TEST_F(TitrationPlotTest, ReadoutShowsPhAndChargeInTheirColoursAndFormats) {
  straight_curve(10, -22);
  Workspace& ws = program_workspace();
  ws.charge[701] = -3.2;
  ws.cursor = 701;
  draw();
  std::vector<DrawnItem> readout;
  for (const DrawnItem& item : surface->drawn()) {
    if (item.kind == DrawnItem::Text && item.p1.y() == 1.08 * -10) readout.push_back(item);
  }
  ASSERT_EQ(readout.size(), 4u);
  EXPECT_EQ(readout[0].text, "        pH = ");
  EXPECT_EQ(readout[0].colour, kBlack);
  EXPECT_EQ(readout[1].text, "07.00");
  EXPECT_EQ(readout[1].colour, kLightBlue);
  EXPECT_EQ(readout[2].text, "  Net charge ");
  EXPECT_EQ(readout[3].text, "-003.20");
  EXPECT_EQ(readout[3].colour, kLightRed);
  EXPECT_TRUE(readout[0].bold);
  EXPECT_EQ(readout[0].p1.x(), 100);
  const auto ph_axis = texts_at_x(100);
  EXPECT_EQ(ph_axis.back().text, "pH");
  EXPECT_EQ(ph_axis.back().p1.y(), 5);
}

// Line objects 0 and 1 cross at the cursor: a vertical of half-height mark_height and a horizontal
// 50 units either side. Object 5 is species 1's horizontal, at band_offset minus its fraction.
TEST_F(TitrationPlotTest, CrossesMarkTheCursorOnEachCurve) {
  titrate_residue_number(4);
  Workspace& ws = program_workspace();
  ws.cursor = 381;
  draw();
  const double h = *ws.mark_height;
  const auto& lines = surface->line_objects();
  const double y = -ws.charge[381];
  EXPECT_EQ(lines[0].p1, QPointF(381, y + h));
  EXPECT_EQ(lines[0].p2, QPointF(381, y - h));
  EXPECT_EQ(lines[1].p1, QPointF(331, y));
  EXPECT_EQ(lines[1].p2, QPointF(431, y));
  const double y2 = *ws.band_offset - ws.fractions[1][381];
  EXPECT_EQ(lines[5].p1, QPointF(331, y2));
  EXPECT_EQ(lines[4].colour, QColor(0, 128, 0));
  EXPECT_EQ(lines[6].colour, QColor(128, 64, 0));
  EXPECT_EQ(lines[8].colour, QColor(0, 128, 128));
  for (const LineObject& line : lines) {
    EXPECT_TRUE(line.visible);
    EXPECT_EQ(line.width, 2);
  }
}

// Residue 1 has three species, and its readout row sits 1.25 above the band foot at 2.4. A
// fraction of 0.004, 0.4 percent, prints as 00.
TEST_F(TitrationPlotTest, SpeciesReadoutForOneHundredAndNearlyNothing) {
  titrate_residue_number(1);
  Workspace& ws = program_workspace();
  ws.cursor = 1;
  ws.fractions[0][1] = 1;
  ws.fractions[1][1] = 0.004;
  draw();
  std::vector<QString> texts;
  for (const DrawnItem& item : surface->drawn()) {
    if (item.kind == DrawnItem::Text && std::abs(item.p1.y() - (2.4 - 1.25)) < 1e-9)
      texts.push_back(item.text);
  }
  ASSERT_EQ(texts.size(), 6u) << "three labels and three percentages";
  EXPECT_EQ(texts[0], "+ Ala  :");
  EXPECT_EQ(texts[1], " 100 ");
  EXPECT_EQ(texts[2], "+ Ala -:");
  EXPECT_EQ(texts[3], " 00 ");
  EXPECT_EQ(texts[4], "  Ala -:");
  EXPECT_TRUE(texts[5].endsWith("   ")) << "the third pattern ends with three blanks";
}

// Each species curve hangs from the band foot, y being 4.4 minus its fraction, over the same 1 to
// 1401 as the charge curve.
TEST_F(TitrationPlotTest, SpeciesTwoAndThreeAreDrawnInPaletteColoursTwoAndFour) {
  titrate_residue_number(4);  // Asp: four species, in a band from 3.4 to 4.4
  draw();
  const Workspace& ws = program_workspace();
  const std::pair<int, QColor> curves[] = {{1, QColor(0, 128, 0)}, {2, QColor(128, 0, 0)}};
  for (const auto& [species, colour] : curves) {
    const auto drawn = lines_where([&](const DrawnItem& l) { return l.colour == colour; });
    ASSERT_EQ(drawn.size(), 1400u) << species;
    EXPECT_EQ(drawn.front().p1, QPointF(1, 4.4 - ws.fractions[species][1]));
    EXPECT_EQ(drawn.back().p2, QPointF(1401, 4.4 - ws.fractions[species][1401]));
    EXPECT_EQ(drawn.front().width, 2);
  }
}

// The eight texts begin at x = 150, each one where the previous ended: the width of the bold Sans
// 9 text, turned into user units at 1701 units across the image.
TEST_F(TitrationPlotTest, SpeciesReadoutRunsOnOneLineInEachSpeciesColour) {
  titrate_residue_number(4);
  Workspace& ws = program_workspace();
  ws.cursor = 381;
  draw();
  std::vector<DrawnItem> readout;
  for (const DrawnItem& item : surface->drawn()) {
    if (item.kind == DrawnItem::Text && std::abs(item.p1.y() - (4.4 - 1.25)) < 1e-9) {
      readout.push_back(item);
    }
  }
  ASSERT_EQ(readout.size(), 8u) << "a label and a percentage for each of four species";
  const QColor colours[] = {QColor(255, 0, 255), QColor(0, 128, 0), QColor(128, 0, 0),
                            QColor(0, 128, 128)};
  QFont bold("Sans", 9);
  bold.setBold(true);
  const QFontMetricsF metrics(bold, &image);
  const double user_per_pixel = (1401 + 100 + 200) / double(image.width());
  double x = 150;
  for (std::size_t i = 0; i < readout.size(); ++i) {
    EXPECT_EQ(readout[i].colour, colours[i / 2]) << i;
    EXPECT_NEAR(readout[i].p1.x(), x, 1e-9) << "each text starts where the one before ended";
    x += metrics.horizontalAdvance(readout[i].text) * user_per_pixel;
  }
  EXPECT_EQ(readout[6].text, QString::fromStdString(ws.labels[3]));
}

// Any line neither black nor the axis colour counts as a curve; only those and the band foot take
// width 3, and the rest keep width 1.
TEST_F(TitrationPlotTest, WidthThreeWidensOnlyCurvesAndTheBandFoot) {
  titrate_residue_number(4);
  settings.line_width = 3;
  draw();
  for (const DrawnItem& l : lines_where([](const DrawnItem&) { return true; })) {
    const bool curve = l.colour != kBlack && l.colour != palette_colour(settings.axis_color);
    const bool foot = l.p1 == QPointF(0, 4.4) && l.p2 == QPointF(1401, 4.4);
    ASSERT_EQ(l.width, curve || foot ? 3 : 1) << l.p1.x() << "," << l.p1.y();
  }
}

// draw writes the clamped cursor back: anything below 1 becomes 1, anything past 1401 becomes
// 1401, even near the int16_t limit.
TEST_F(TitrationPlotTest, TheCursorIsClampedOntoTheCurve) {
  titrate_protein("GDKHY");
  Workspace& ws = program_workspace();
  for (auto [set, kept] :
       {std::pair<int16_t, int16_t>{0, 1}, {-40, 1}, {1402, 1401}, {32000, 1401}}) {
    ws.cursor = set;
    draw();
    EXPECT_EQ(ws.cursor, kept) << set;
  }
}

}  // namespace
}  // namespace solvane::testing
