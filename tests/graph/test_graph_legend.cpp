// The graph window's compared curves: the looks they share with the exported figure and keep
// until removed, the legend that names each with its pHi and its charge at the cursor inside the
// frame, the limit a figure draws, and the spread shaded under the scales.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/curve_colours.h"
#include "core/figure.h"
#include "core/pka_table.h"
#include "graph/frmgraf_titr.h"
#include "graph/palette.h"
#include "plot_fixture.h"

namespace solvane::testing {
namespace {

QColor qt_colour(const Rgb& rgb) {
  return QColor(rgb.red, rgb.green, rgb.blue);
}

// A chain of `each` lysines and as many aspartates: a net charge of about +each at pH 0 and
// -each at pH 14, whose readout takes seven characters.
std::string large_chain(int each) {
  return std::string(static_cast<std::size_t>(each), 'K') +
         std::string(static_cast<std::size_t>(each), 'D');
}

const char* const kLongFile = "human_titin_isoform_N2A_from_a_collaborator.SEQ";

class GraphLegendTest : public PlotTest {
 protected:
  FrmgrafTitr& graph_of(const std::string& file, const std::string& chain, QSize size) {
    Workspace& ws = program_workspace();
    ws.sequence = chain;
    ws.seq_path = ws.loaded_file = path_of(file);
    ws.mode = MODE_PROTEIN;
    Engine e = engine();
    titrate(e);
    FrmgrafTitr& graph = show_graph_anew(ws.titration);
    graph.resize(size);
    graph.set_recording(true);
    graph.form_resize();
    return graph;
  }
  static int menu_index_of(std::string_view name) {
    const auto sets = pka_sets_in_menu_order();
    for (std::size_t i = 0; i < sets.size(); ++i) {
      if (sets[i]->name == name) return static_cast<int>(i);
    }
    return -1;
  }
  void compare_sets(FrmgrafTitr& graph, const std::vector<std::string>& sets) {
    for (const std::string& set : sets) {
      script.picks.push_back(menu_index_of(set));
      graph.compare_with_set();
    }
  }
  // Every curve drawn, the run's and the compared ones, as the window holds them.
  static std::vector<const TitrationResult*> curves_of(const FrmgrafTitr& graph) {
    std::vector<const TitrationResult*> curves = {graph.titration().get()};
    for (const ComparedCurve& curve : graph.compared()) curves.push_back(curve.titration.get());
    return curves;
  }
  // The frame in plot units: every curve's points from pH 0 to the end, its charges widened by a
  // tenth.
  static QRectF frame_of(const FrmgrafTitr& graph) {
    double first = 0;
    double last = 0;
    for (const TitrationResult* result : curves_of(graph)) {
      first = std::max(first, result->curve.charge[1]);
      last = std::min(last, result->curve.charge[result->curve.npoints]);
    }
    return QRectF(QPointF(0, 1.1 * -first), QPointF(kCurvePoints, 1.1 * -last));
  }
  // The texts the legend wrote: on the rows of its pHi, and the count of the rows left out.
  static std::vector<DrawnItem> legend_texts(const FrmgrafTitr& graph) {
    std::vector<double> rows;
    for (const DrawnItem& item : graph.surface()->drawn()) {
      if (item.kind == DrawnItem::Text && item.text.startsWith("pHi ")) rows.push_back(item.p1.y());
    }
    std::vector<DrawnItem> texts;
    for (const DrawnItem& item : graph.surface()->drawn()) {
      const bool on_a_row = std::any_of(rows.begin(), rows.end(),
                                        [&](double y) { return std::abs(item.p1.y() - y) < 1e-9; });
      if (item.kind == DrawnItem::Text && (on_a_row || item.text.startsWith("+ "))) {
        texts.push_back(item);
      }
    }
    return texts;
  }
  static QRectF box_of(const DrawnItem& text) { return QRectF(text.p1, text.p2).normalized(); }
};

struct LegendCase {
  const char* name;
  QSize window;
  int half_chain;  // residues of each kind: K then D
};

class LegendFitTest : public GraphLegendTest, public ::testing::WithParamInterface<LegendCase> {};

// A long file name and large charges once ran past the frame, cut the set's name from both rows
// and wrote the charges over the names.
TEST_P(LegendFitTest, EachRowKeepsItsSetAndPhiInsideTheFrame) {
  FrmgrafTitr& graph = graph_of(kLongFile, large_chain(GetParam().half_chain), GetParam().window);
  compare_sets(graph, {"tanford"});
  graph.form_resize();  // the readout of the last drawing, with the legend's charges
  const std::vector<DrawnItem> texts = legend_texts(graph);
  const QRectF frame = frame_of(graph);
  QStringList names;
  QStringList phis;
  for (const DrawnItem& text : texts) {
    EXPECT_TRUE(frame.contains(box_of(text))) << text.text.toStdString() << " leaves the frame "
                                              << box_of(text).right() << " > " << frame.right();
    if (text.text.endsWith(")")) names << text.text;
    if (text.text.startsWith("pHi ")) phis << text.text;
  }
  ASSERT_EQ(names.size(), 2) << names.join("|").toStdString();
  EXPECT_TRUE(names[0].endsWith("(default)")) << names[0].toStdString();
  EXPECT_TRUE(names[1].endsWith("(tanford)")) << names[1].toStdString();
  EXPECT_TRUE(names[0].startsWith("human_titin")) << names[0].toStdString();
  const std::string separator = graph.settings().decimal_separator;
  QStringList expected_phis;
  for (const TitrationResult* result : curves_of(graph)) {
    ASSERT_TRUE(result->phi());
    expected_phis << "pHi " +
                         QString::fromStdString(format_pattern(*result->phi(), "0.00", separator));
  }
  EXPECT_EQ(phis, expected_phis);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    for (std::size_t j = i + 1; j < texts.size(); ++j) {
      if (texts[i].text == texts[j].text && box_of(texts[i]) == box_of(texts[j])) continue;
      EXPECT_FALSE(box_of(texts[i]).intersects(box_of(texts[j])))
          << texts[i].text.toStdString() << " covers " << texts[j].text.toStdString();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, LegendFitTest,
                         ::testing::Values(LegendCase{"FullScreen", QSize(1400, 900), 1500},
                                           LegendCase{"Designed", QSize(487, 658), 1500},
                                           LegendCase{"SmallCharges", QSize(900, 700), 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GraphLegendTest, TwelveCurvesAllHaveARowAndAThirteenthIsRefused) {
  FrmgrafTitr& graph = graph_of("p.SEQ", "GDKHYKKRE", QSize(1400, 900));
  compare_sets(graph, {"tanford", "bjellqvist", "emboss", "sillero", "rodwell", "dawson", "nozaki",
                       "grimsley", "toseland", "solomon", "dtaselect"});
  ASSERT_EQ(graph.compared().size(), 11u);
  ASSERT_TRUE(script.shown.empty());
  graph.form_resize();
  int rows = 0;
  const QRectF frame = frame_of(graph);
  for (const DrawnItem& text : legend_texts(graph)) {
    rows += text.text.startsWith("pHi ");
    EXPECT_TRUE(frame.contains(box_of(text))) << text.text.toStdString();
  }
  EXPECT_EQ(rows, 12);
  script.picks.push_back(menu_index_of("wikipedia"));
  graph.compare_with_set();
  EXPECT_EQ(graph.compared().size(), 11u);
  ASSERT_EQ(script.shown.size(), 1u);
  EXPECT_EQ(script.shown[0].text.toStdString(),
            "A graph compares at most 12 curves, a free amino acid's species included, as a figure "
            "draws them: remove a curve before adding another.");
  EXPECT_TRUE(script.offered.size() == 11u) << "the list of sets is not offered";
}

// Rows the frame cannot hold are counted on a last row inside it.
TEST_F(GraphLegendTest, ALowWindowCountsTheRowsItCannotHold) {
  FrmgrafTitr& graph = graph_of("p.SEQ", "GDKHYKKRE", QSize(900, 700));
  compare_sets(graph, {"tanford", "bjellqvist", "emboss", "sillero", "rodwell", "dawson"});
  graph.resize(900, 150);
  graph.form_resize();
  const QRectF frame = frame_of(graph);
  int rows = 0;
  QString more;
  for (const DrawnItem& text : legend_texts(graph)) {
    EXPECT_TRUE(frame.contains(box_of(text))) << text.text.toStdString();
    rows += text.text.startsWith("pHi ");
    if (text.text.startsWith("+ ")) more = text.text;
  }
  ASSERT_FALSE(more.isEmpty());
  EXPECT_GE(rows, 1);
  EXPECT_EQ(more, QStringLiteral("+ %1 more curves").arg(7 - rows));
}

// The screen and the figure draw a curve in the same look, which it keeps while others come and
// go; the run's own is the window's red.
TEST_F(GraphLegendTest, ACurveKeepsItsLookOnTheScreenAndInTheFigure) {
  FrmgrafTitr& graph = graph_of("p.SEQ", "GDKHYKKRE", QSize(900, 700));
  EXPECT_EQ(palette_colour(PAL_LIGHT_RED), qt_colour(curve_colour(0)));
  compare_sets(graph, {"tanford", "bjellqvist", "emboss"});
  script.picks.push_back(1);  // Remove curve...: the second compared, bjellqvist
  graph.remove_chosen_curve();
  ASSERT_EQ(graph.compared().size(), 2u);
  EXPECT_EQ(graph.compared()[1].name, "p.SEQ (emboss)");
  EXPECT_EQ(graph.compared()[0].look, 1u);
  EXPECT_EQ(graph.compared()[1].look, 3u) << "emboss keeps its look";
  const auto segments_in = [&](const QColor& colour) {
    return std::count_if(graph.surface()->drawn().begin(), graph.surface()->drawn().end(),
                         [&](const DrawnItem& item) {
                           return item.kind == DrawnItem::Line && item.colour == colour;
                         });
  };
  // The third look is black, as the frame and the scales are: the others are counted.
  EXPECT_EQ(segments_in(qt_colour(curve_colour(1))), kCurvePoints - 1 + 1) << "curve and sample";
  EXPECT_EQ(segments_in(qt_colour(curve_colour(3))), kCurvePoints - 1 + 1) << "curve and sample";
  std::vector<TitrationResult> shown;
  for (const TitrationResult* result : curves_of(graph)) shown.push_back(*result);
  for (TitrationResult& result : shown) result.request.name = "p.SEQ";
  const render::Canvas canvas{800, 600, 96};
  EXPECT_EQ(graph.figure_bytes(render::FileFormat::Svg, {800, 600, 96}),
            render::render_figure(describe_figure(shown, {.looks = {0, 1, 3}}),
                                  render::FileFormat::Svg, canvas));
  // A curve added takes the first look free.
  compare_sets(graph, {"dawson"});
  EXPECT_EQ(graph.compared().back().look, 2u);
}

// Past the seven colours, the eighth curve is the first colour dashed, on the screen too.
TEST_F(GraphLegendTest, TheEighthCurveIsDashed) {
  FrmgrafTitr& graph = graph_of("p.SEQ", "GDKHYKKRE", QSize(900, 700));
  compare_sets(graph,
               {"tanford", "bjellqvist", "emboss", "sillero", "rodwell", "dawson", "nozaki"});
  ASSERT_EQ(graph.compared().back().look, 7u);
  std::size_t dashed = 0;
  std::size_t solid = 0;
  for (const DrawnItem& item : graph.surface()->drawn()) {
    if (item.kind != DrawnItem::Line || item.colour != qt_colour(curve_colour(0))) continue;
    (item.dashed ? dashed : solid) += 1;
  }
  EXPECT_EQ(dashed, kCurvePoints - 1u + 1) << "the nozaki curve and its legend sample";
  EXPECT_EQ(solid, kCurvePoints - 1u + 1) << "the run's own curve and its sample";
}

// The spread is shaded first: the pH labels and the grid are written over it, never under.
TEST_F(GraphLegendTest, TheSpreadLiesUnderTheScales) {
  FrmgrafTitr& graph = graph_of("p.SEQ", "GDKHYKKRE", QSize(900, 700));
  graph.show_set_spread(true);
  const std::vector<DrawnItem>& drawn = graph.surface()->drawn();
  std::size_t last_shade = 0;
  std::size_t first_label = drawn.size();
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    if (drawn[i].kind == DrawnItem::Line && drawn[i].colour == QColor(221, 221, 221)) {
      last_shade = i;
    }
    if (drawn[i].kind == DrawnItem::Text && drawn[i].text == " 9 ")
      first_label = std::min(first_label, i);
  }
  ASSERT_GT(last_shade, 0u);
  ASSERT_LT(first_label, drawn.size());
  EXPECT_LT(last_shade, first_label);
}

}  // namespace
}  // namespace solvane::testing
