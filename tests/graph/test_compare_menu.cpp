// The graph window's Compare menu: the run's chain under another set, another sequence file, a
// curve removed, and the readout of every curve at the cursor. Charges are checked against a
// Henderson-Hasselbalch sum written here from the sets' published values.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "core/figure.h"
#include "core/pka_table.h"
#include "graph/frmgraf_titr.h"
#include "plot_fixture.h"

namespace solvane::testing {
namespace {

// pKa of the groups: N terminus, C terminus, then side chains by letter.
struct Pkas {
  double nterm, cterm;
  std::map<char, double> side;
};
const Pkas kDefault{
    9.69,
    2.2,
    {{'C', 8.33}, {'D', 3.8}, {'E', 4.25}, {'H', 6.01}, {'K', 10.53}, {'R', 12.48}, {'Y', 10.07}}};
const Pkas kTanford{
    8, 3.5, {{'C', 9.3}, {'D', 4.5}, {'E', 4.6}, {'H', 6.2}, {'K', 10.4}, {'R', 12}, {'Y', 9.7}}};

double charge_at(const std::string& chain, const Pkas& pka, double ph) {
  const auto base = [ph](double pk) { return 1 / (1 + std::pow(10, ph - pk)); };
  const auto acid = [ph](double pk) { return -1 / (1 + std::pow(10, pk - ph)); };
  double q = base(pka.nterm) + acid(pka.cterm);
  for (char letter : chain) {
    if (letter == 'K' || letter == 'R' || letter == 'H') q += base(pka.side.at(letter));
    if (letter == 'D' || letter == 'E' || letter == 'C' || letter == 'Y') {
      q += acid(pka.side.at(letter));
    }
  }
  return q;
}

constexpr int kPh7 = 701;

class CompareMenuTest : public PlotTest {
 protected:
  FrmgrafTitr& graph_of(const std::string& chain) {
    titrate_protein(chain);
    FrmgrafTitr& graph = show_graph_anew(program_workspace().titration);
    graph.resize(900, 700);
    graph.set_recording(true);
    return graph;
  }
  static int menu_index_of(std::string_view name) {
    const auto sets = pka_sets_in_menu_order();
    for (std::size_t i = 0; i < sets.size(); ++i) {
      if (sets[i]->name == name) return static_cast<int>(i);
    }
    return -1;
  }
};

TEST_F(CompareMenuTest, AnotherSetAddsTheSameChainUnderIt) {
  FrmgrafTitr& graph = graph_of("GDKHYKKRE");
  script.picks.push_back(menu_index_of("tanford"));
  graph.compare_with_set();
  ASSERT_EQ(graph.compared().size(), 1u);
  const TitrationResult& added = *graph.compared()[0].titration;
  EXPECT_EQ(graph.compared()[0].name, "p.SEQ (tanford)");
  EXPECT_NEAR(added.curve.charge[kPh7], charge_at("GDKHYKKRE", kTanford, 7.0), 1e-9);
  ASSERT_EQ(script.offered.size(), 1u);
  EXPECT_EQ(script.offered[0].size(), static_cast<qsizetype>(builtin_pka_sets().size()));
}

TEST_F(CompareMenuTest, AnotherFileIsTitratedWithTheSetInUse) {
  FrmgrafTitr& graph = graph_of("GDKHY");
  write("other.SEQ", ">other\r\nKKKRRDE\r\n");
  script.chosen.push_back(QByteArray::fromStdString(path_of("other.SEQ")));
  graph.compare_with_file();
  ASSERT_EQ(graph.compared().size(), 1u);
  EXPECT_EQ(graph.compared()[0].name, "other.SEQ (default)");
  EXPECT_NEAR(graph.compared()[0].titration->curve.charge[kPh7],
              charge_at("KKKRRDE", kDefault, 7.0), 1e-9);
  // The program's own run is left as it was.
  EXPECT_EQ(program_workspace().sequence, "GDKHY");
}

// Solvane-titrate and the Python module pass over a byte-order mark; so does the desktop.
TEST_F(CompareMenuTest, AFileWithAByteOrderMarkIsAdded) {
  FrmgrafTitr& graph = graph_of("GDKHY");
  write("bom.fasta", "\xEF\xBB\xBF>marked\r\nKKKRRDE\r\n>two\r\nDD\r\n");
  script.chosen.push_back(QByteArray::fromStdString(path_of("bom.fasta")));
  graph.compare_with_file();
  ASSERT_EQ(graph.compared().size(), 1u);
  EXPECT_EQ(graph.compared()[0].name, "marked (default)");
  EXPECT_NEAR(graph.compared()[0].titration->curve.charge[kPh7],
              charge_at("KKKRRDE", kDefault, 7.0), 1e-9);
}

TEST_F(CompareMenuTest, AFileOfSeveralRecordsAddsThePickedOneByItsTitle) {
  FrmgrafTitr& graph = graph_of("GDKHY");
  write("two.fasta", ">first\nDDDD\n>second one\nKKKK\n");
  script.chosen.push_back(QByteArray::fromStdString(path_of("two.fasta")));
  graph.compare_with_file();
  ASSERT_EQ(graph.compared().size(), 1u);
  // The quiet desktop picks the first record; its title names the curve.
  EXPECT_EQ(graph.compared()[0].name, "first (default)");
  EXPECT_NEAR(graph.compared()[0].titration->curve.charge[kPh7], charge_at("DDDD", kDefault, 7.0),
              1e-9);
}

struct RefusedFileCase {
  const char* name;
  const char* content;  // nullptr: no file at all
};

class RefusedFileTest : public CompareMenuTest,
                        public ::testing::WithParamInterface<RefusedFileCase> {};

TEST_P(RefusedFileTest, AddsNothingAndSaysWhy) {
  FrmgrafTitr& graph = graph_of("GDKHY");
  if (GetParam().content) write("bad.SEQ", GetParam().content);
  script.chosen.push_back(QByteArray::fromStdString(path_of("bad.SEQ")));
  graph.compare_with_file();
  EXPECT_TRUE(graph.compared().empty());
  EXPECT_FALSE(script.shown.empty()) << "no message said why nothing was added";
}

INSTANTIATE_TEST_SUITE_P(Table, RefusedFileTest,
                         ::testing::Values(RefusedFileCase{"NoTitle", "GDKHY\r\n"},
                                           RefusedFileCase{"Missing", nullptr},
                                           RefusedFileCase{"Empty", ""},
                                           RefusedFileCase{"TitleOnly", ">empty\r\n"},
                                           RefusedFileCase{"DigitsOnly", ">d\r\n12345\r\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CompareMenuTest, CancelledChoicesAddNothing) {
  FrmgrafTitr& graph = graph_of("GDKHY");
  script.picks.push_back(std::nullopt);
  graph.compare_with_set();
  graph.compare_with_file();  // the file dialog is cancelled: no file was scripted
  EXPECT_TRUE(graph.compared().empty());
  EXPECT_TRUE(script.shown.empty());
}

TEST_F(CompareMenuTest, RemoveTakesThePickedCurveAndClearTakesAll) {
  FrmgrafTitr& graph = graph_of("GDKHY");
  script.picks = {menu_index_of("tanford"), menu_index_of("bjellqvist"), 0};
  graph.compare_with_set();
  graph.compare_with_set();
  graph.remove_chosen_curve();
  ASSERT_EQ(graph.compared().size(), 1u);
  EXPECT_EQ(graph.compared()[0].name, "p.SEQ (bjellqvist)");
  graph.clear_compared();
  EXPECT_TRUE(graph.compared().empty());
  graph.remove_chosen_curve();
  ASSERT_EQ(script.shown.size(), 1u);
  EXPECT_EQ(script.shown[0].text, "No curve is compared with the run's own.");
}

TEST_F(CompareMenuTest, TheReadoutGivesEveryCurvesChargeAtTheCursor) {
  FrmgrafTitr& graph = graph_of("GDKHYKKRE");
  script.picks.push_back(menu_index_of("tanford"));
  graph.compare_with_set();
  program_workspace().cursor = kPh7;
  graph.form_resize();
  const auto shown = [&](double charge) {
    const QString text = QString::fromStdString(
        format_pattern(charge, "000.00", graph.settings().decimal_separator));
    for (const DrawnItem& item : graph.surface()->drawn()) {
      if (item.kind == DrawnItem::Text && item.text == text) return true;
    }
    return false;
  };
  EXPECT_TRUE(shown(charge_at("GDKHYKKRE", kDefault, 7.0)));
  EXPECT_TRUE(shown(charge_at("GDKHYKKRE", kTanford, 7.0)));
}

// The spread is shaded behind the curves, a pale column at every point, and figures draw it and
// the predicted pI as the shared description says; turned off, nothing of it is left.
TEST_F(CompareMenuTest, TheSpreadOfTheSetsIsShadedAndDrawnInFigures) {
  FrmgrafTitr& graph = graph_of("GDKHYKKRE");
  const auto shaded = [&] {
    int count = 0;
    for (const DrawnItem& item : graph.surface()->drawn()) {
      count += item.kind == DrawnItem::Line && item.colour == QColor(221, 221, 221);
    }
    return count;
  };
  graph.show_set_spread(true);
  graph.mark_predicted_pi(true);
  EXPECT_EQ(shaded(), kCurvePoints);
  FigureOptions options;
  options.band = true;
  options.predicted = true;
  // Named as the window's legend names it, by the file's name rather than its whole path.
  std::vector<TitrationResult> shown = {*graph.titration()};
  shown[0].request.name = "p.SEQ";
  const render::Canvas canvas{800, 600, 96};
  EXPECT_EQ(
      graph.figure_bytes(render::FileFormat::Svg, {800, 600, 96}),
      render::render_figure(describe_figure(shown, options), render::FileFormat::Svg, canvas));
  graph.show_set_spread(false);
  graph.mark_predicted_pi(false);
  EXPECT_EQ(shaded(), 0);
  EXPECT_EQ(graph.figure_bytes(render::FileFormat::Svg, {800, 600, 96}),
            render::render_figure(describe_figure(shown), render::FileFormat::Svg, canvas));
}

}  // namespace
}  // namespace solvane::testing
