// The figure as values: its curves, their names and colours, the pI marks, the legend, the axes,
// the published sets' spread and the predicted pI, checked against the reference's own charges.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/figure.h"
#include "figure_fixture.h"
#include "published_sets.h"
#include "row_name.h"

namespace solvane::testing {
namespace {

// The graph window's red, then the Okabe-Ito colours in the figure's order, as their authors
// publish them.
const Rgb kRed{255, 0, 0};
const Rgb kSkyBlue{86, 180, 233};
const Rgb kBlack{0, 0, 0};

// Uses printf rounding to two decimals (11.349 gives "11.35"), the text the marker and span labels
// are expected to carry.
std::string two_decimals(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", x);
  return text;
}

// Gathers the labels in curve order, so a whole figure's naming is checked with one vector
// comparison.
std::vector<std::string> labels_of(const Figure& figure) {
  std::vector<std::string> labels;
  for (const FigureCurve& curve : figure.curves) labels.push_back(curve.label);
  return labels;
}

// The by-hand envelope and pI range below are taken over these sets only: every set of
// published_sets() except the three named here.
bool is_published(const PublishedSet& set) {
  return set.name != "default" && set.name != "lehninger" && set.name != "tanford";
}

// A single result gives one solid red curve on the charge axis, one pI marker, no legend and no
// fraction axis.
TEST(FigureDescription, OneProteinIsOneCurveWithItsPiAndNoLegend) {
  const TitrationResult lysozyme = titration_of("lysozyme", kLysozyme);
  const Figure figure = describe_figure(std::span(&lysozyme, 1));
  ASSERT_EQ(figure.curves.size(), 1u);
  const FigureCurve& curve = figure.curves[0];
  EXPECT_EQ(curve.label, "lysozyme");
  EXPECT_EQ(curve.colour, kRed);
  EXPECT_EQ(curve.line, LineStyle::Solid);
  EXPECT_EQ(curve.scale, FigureScale::Charge);
  // 1401 points put point i at pH i / 100, covering 0 to 14. Every hundredth point, one per whole
  // pH unit, is checked against the reference charge under the first published set.
  ASSERT_EQ(curve.points.size(), 1401u);
  const ReferenceChain chain{kLysozyme};
  for (std::size_t i = 0; i < curve.points.size(); i += 100) {
    EXPECT_NEAR(curve.points[i].ph, static_cast<double>(i) / 100, 1e-9);
    EXPECT_NEAR(
        curve.points[i].value,
        static_cast<double>(reference_net_charge(published_sets()[0], chain, curve.points[i].ph)),
        1e-9);
  }
  ASSERT_EQ(figure.markers.size(), 1u);
  const auto pi = reference_pi(published_sets()[0], chain);
  ASSERT_TRUE(pi);
  // The grid pHi lies within half a grid step of the crossing.
  EXPECT_NEAR(figure.markers[0].ph, *pi, 0.0051);
  // The text is built from the marker's own grid pH and not the exact reference pI, so the label
  // matches where the marker is drawn.
  EXPECT_EQ(figure.markers[0].text, "pI " + two_decimals(figure.markers[0].ph));
  EXPECT_TRUE(figure.legend.empty());
  EXPECT_FALSE(figure.fraction);
  EXPECT_EQ(figure.ph.title, "pH");
  EXPECT_EQ(figure.charge.title, "Net charge");
}

TEST(FigureDescription, TheChargeAxisHoldsEveryCurveAndTheZeroLine) {
  const TitrationResult bpti = titration_of("bpti", kBpti);
  const Figure figure = describe_figure(std::span(&bpti, 1));
  // Starting both bounds at 0 folds the zero line into the range, so the axis must reach 0 even
  // when the curve stays on one side of it.
  double least = 0;
  double most = 0;
  for (const FigurePoint& p : figure.curves[0].points) {
    least = std::min(least, p.value);
    most = std::max(most, p.value);
  }
  ASSERT_GE(figure.charge.ticks.size(), 2u);
  // The step taken from the first two ticks bounds the widening. Each end may pass the data by
  // less than one step, so round_axis rounds outward by at most one tick.
  const double step = figure.charge.ticks[1] - figure.charge.ticks[0];
  EXPECT_LE(figure.charge.low, least);
  EXPECT_GT(figure.charge.low, least - step);
  EXPECT_GE(figure.charge.high, most);
  EXPECT_LT(figure.charge.high, most + step);
  EXPECT_LE(figure.charge.low, 0);
  EXPECT_GE(figure.charge.high, 0);
}

// record_and_set lists each result's record and pKa set in figure order; labels holds the curve
// names expected for them.
struct NamingCase {
  std::string name;
  std::vector<std::pair<std::string, std::string>> record_and_set;
  std::vector<std::string> labels;
};

class CurveNamingTest : public ::testing::TestWithParam<NamingCase> {};

// A label names only what differs: the set when one record runs under several sets, the record
// when one set is shared, and both when both vary. Colours follow figure order, and each curve
// gets one line entry in the legend and one pI marker.
TEST_P(CurveNamingTest, NamesWhatTellsTheCurvesApart) {
  std::vector<TitrationResult> results;
  for (const auto& [record, set] : GetParam().record_and_set) {
    // Any record other than bpti reads the lysozyme sequence.
    results.push_back(titration_of(record, record == "bpti" ? kBpti : kLysozyme, set));
  }
  const Figure figure = describe_figure(results);
  EXPECT_EQ(labels_of(figure), GetParam().labels);
  ASSERT_EQ(figure.legend.size(), results.size());
  const std::vector<Rgb> colours = {kRed, kSkyBlue, kBlack};
  for (std::size_t i = 0; i < results.size(); ++i) {
    EXPECT_EQ(figure.curves[i].colour, colours[i]);
    EXPECT_EQ(figure.legend[i], (LegendEntry{GetParam().labels[i], colours[i], LegendMark::Line}));
  }
  EXPECT_EQ(figure.markers.size(), results.size());
}

INSTANTIATE_TEST_SUITE_P(
    Comparisons, CurveNamingTest,
    ::testing::Values(
        NamingCase{"OneRecordUnderThreeSets",
                   {{"lysozyme", "tanford"}, {"lysozyme", "bjellqvist"}, {"lysozyme", "emboss"}},
                   {"tanford", "bjellqvist", "emboss"}},
        NamingCase{"TwoRecordsUnderOneSet",
                   {{"lysozyme", "default"}, {"bpti", "default"}},
                   {"lysozyme", "bpti"}},
        NamingCase{"TwoRecordsUnderTwoSets",
                   {{"lysozyme", "tanford"}, {"bpti", "tanford"}, {"lysozyme", "emboss"}},
                   {"lysozyme, tanford", "bpti, tanford", "lysozyme, emboss"}}),
    row_name<NamingCase>);

// A free amino acid gives its net charge curve on the charge axis, followed by one curve per
// species on a fraction axis fixed at 0 to 1.
TEST(FigureDescription, AFreeAminoAcidsSpeciesGoOnTheFractionAxis) {
  constexpr int kAsp = 4;  // the picker's number of aspartate
  const TitrationResult asp = residue_titration(kAsp);
  const Figure figure = describe_figure(std::span(&asp, 1));
  ASSERT_TRUE(figure.fraction);
  EXPECT_EQ(figure.fraction->title, "Fraction");
  EXPECT_DOUBLE_EQ(figure.fraction->low, 0);
  EXPECT_DOUBLE_EQ(figure.fraction->high, 1);
  ASSERT_EQ(figure.curves.size(), 5u);
  EXPECT_EQ(labels_of(figure),
            (std::vector<std::string>{"Asp net charge", "+ Asp", "+ Asp -", "Asp -", "Asp --"}));
  EXPECT_EQ(figure.curves[0].scale, FigureScale::Charge);
  // At every 50th point the four species curves, 1 to 4, must each be on the fraction axis and
  // their fractions must sum to one within 1e-9.
  for (std::size_t n = 0; n < 1401; n += 50) {
    double total = 0;
    for (std::size_t s = 1; s < 5; ++s) {
      EXPECT_EQ(figure.curves[s].scale, FigureScale::Fraction);
      total += figure.curves[s].points[n].value;
    }
    EXPECT_NEAR(total, 1, 1e-9) << "the species at point " << n;
  }
  EXPECT_EQ(figure.legend.size(), 5u);
}

// Two sets over one chain give a single band in the first curve's colour. Its lower and upper
// edges must equal the by-hand minimum and maximum charge over the published sets at the same pH.
TEST(FigureDescription, TheBandIsThePublishedSetsEnvelopeOncePerChain) {
  std::vector<TitrationResult> results;
  for (const char* set : {"tanford", "bjellqvist"}) {
    results.push_back(titration_of("lysozyme", kLysozyme, set));
  }
  const Figure figure = describe_figure(results, {.band = true});
  ASSERT_EQ(figure.bands.size(), 1u);
  const FigureBand& band = figure.bands[0];
  EXPECT_EQ(band.colour, kRed);
  const ReferenceChain chain{kLysozyme};
  for (std::size_t n = 0; n < 1401; n += 70) {
    const double ph = band.lowest[n].ph;
    // The bounds start far outside any net charge, so the first set's charge replaces both.
    double least = 1e9;
    double most = -1e9;
    for (const PublishedSet& set : published_sets()) {
      if (!is_published(set)) continue;
      const double charge = static_cast<double>(reference_net_charge(set, chain, ph));
      least = std::min(least, charge);
      most = std::max(most, charge);
    }
    EXPECT_NEAR(band.lowest[n].value, least, 1e-9) << "pH " << ph;
    EXPECT_NEAR(band.highest[n].value, most, 1e-9) << "pH " << ph;
  }
  // The bounds start at opposite ends of the pH range, so the first set's pI replaces both.
  double lowest_pi = 14;
  double highest_pi = 0;
  for (const PublishedSet& set : published_sets()) {
    if (!is_published(set)) continue;
    const auto pi = reference_pi(set, chain);
    ASSERT_TRUE(pi) << set.name;
    lowest_pi = std::min(lowest_pi, *pi);
    highest_pi = std::max(highest_pi, *pi);
  }
  ASSERT_TRUE(band.pi_low && band.pi_high);
  // As with the marker, the band's pI ends come from the grid and may sit up to half a 0.01 step
  // from the exact crossings.
  EXPECT_NEAR(*band.pi_low, lowest_pi, 0.0051);
  EXPECT_NEAR(*band.pi_high, highest_pi, 0.0051);
  // The legend has the two curves' line entries, then one shaded entry that stands for the band.
  ASSERT_EQ(figure.legend.size(), 3u);
  EXPECT_EQ(figure.legend[2], (LegendEntry{"Spread of 19 published pKa sets, and their pI", kRed,
                                           LegendMark::Shade}));
}

// Asking for the predicted pI adds a span from low to high around the prediction's own pI. With no
// share given, the legend names an 80 % interval.
TEST(FigureDescription, ThePredictedPiIsASpanNamedInTheLegend) {
  const TitrationResult lysozyme = titration_of("lysozyme", kLysozyme);
  const Figure figure = describe_figure(std::span(&lysozyme, 1), {.predicted = true});
  ASSERT_TRUE(lysozyme.prediction);
  ASSERT_EQ(figure.spans.size(), 1u);
  const FigureSpan& span = figure.spans[0];
  EXPECT_DOUBLE_EQ(span.pi, lysozyme.prediction->pi);
  EXPECT_LT(span.low, span.pi);
  EXPECT_GT(span.high, span.pi);
  // A wider share, a wider interval.
  const Figure wider =
      describe_figure(std::span(&lysozyme, 1), {.predicted = true, .interval_share = 0.95});
  // A share of 0.95 must move both ends outward from the default span.
  EXPECT_LT(wider.spans[0].low, span.low);
  EXPECT_GT(wider.spans[0].high, span.high);
  // One curve, but the span needs naming.
  ASSERT_EQ(figure.legend.size(), 2u);
  EXPECT_EQ(figure.legend[1], (LegendEntry{"Predicted pI, 80 % interval", kRed, LegendMark::Span}));
  // The span is labelled with its value.
  EXPECT_EQ(span.text, two_decimals(span.pi));
}

// A UniProt title names its curve by its entry name; the table keeps the whole title.
TEST(FigureDescription, UniProtTitlesAreShownByTheirEntryNames) {
  // The label takes the third field of a sp| or tr| title, up to the first blank. A gi| title is
  // kept whole. The set is appended because the sets differ (default against tanford).
  const std::vector<TitrationResult> results = {
      titration_of("sp|P00698|LYSC_CHICK", kLysozyme),
      titration_of("tr|Q9XYZ1|Q9XYZ1_HUMAN Some protein", kBpti),
      titration_of("gi|12345", kBpti, "tanford")};
  EXPECT_EQ(labels_of(describe_figure(results)),
            (std::vector<std::string>{"LYSC_CHICK, default", "Q9XYZ1_HUMAN, default",
                                      "gi|12345, tanford"}));
}

// Five chains have five bands and five spans, each in its chain's colour; the legend's samples
// of the spread and of the predicted pI, which stand for all of them, take none of theirs.
TEST(FigureDescription, EachChainsBandAndSpanTakeItsColour) {
  // Each chain gets a distinct record name, chain0 to chain4, so each forms its own band and span.
  std::vector<TitrationResult> results;
  for (const std::string* letters : {&kLysozyme, &kBpti, &kMyoglobin, &kRibonuclease, &kInsulin}) {
    results.push_back(titration_of("chain" + std::to_string(results.size()), *letters));
  }
  const Figure figure = describe_figure(results, {.band = true, .predicted = true});
  ASSERT_EQ(figure.bands.size(), 5u);
  ASSERT_EQ(figure.spans.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(figure.bands[i].colour, figure.curves[i].colour) << i;
    EXPECT_EQ(figure.spans[i].colour, figure.curves[i].colour) << i;
  }
  // There are five curve entries, then the shared spread and predicted-pI entries at positions 5
  // and 6. Those last two must avoid every curve's colour.
  ASSERT_EQ(figure.legend.size(), 7u);
  for (std::size_t i = 5; i < 7; ++i) {
    for (const FigureCurve& curve : figure.curves) EXPECT_NE(figure.legend[i].colour, curve.colour);
  }
}

// Twelve sets: twelve curves, twelve legend lines and twelve pI marks, no two alike.
TEST(FigureDescription, TwelveCurvesLookEachTheirOwn) {
  // Twelve sets of one record test that colour and line together keep every curve, legend entry
  // and marker distinct past the end of the colour list.
  std::vector<TitrationResult> results;
  for (const char* set : {"ipc2_protein", "bjellqvist", "tanford", "emboss", "sillero", "rodwell",
                          "dawson", "nozaki", "grimsley", "toseland", "solomon", "dtaselect"}) {
    results.push_back(titration_of("lysozyme", kLysozyme, set));
  }
  const Figure figure = describe_figure(results);
  ASSERT_EQ(figure.curves.size(), 12u);
  ASSERT_EQ(figure.legend.size(), 12u);
  ASSERT_EQ(figure.markers.size(), 12u);
  for (std::size_t i = 0; i < 12; ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      // CurveLook pairs colour with line style, so two items using the same colour still differ if
      // one is dashed.
      const auto look = [](const auto& of) { return CurveLook{of.colour, of.line}; };
      EXPECT_NE(look(figure.curves[i]), look(figure.curves[j])) << i << " and " << j;
      EXPECT_NE(figure.legend[i], figure.legend[j]) << i << " and " << j;
      EXPECT_NE(look(figure.markers[i]), look(figure.markers[j])) << i << " and " << j;
    }
    EXPECT_EQ(figure.legend[i].line, figure.curves[i].line);
    EXPECT_EQ(figure.markers[i].line, figure.curves[i].line);
  }
  // The eighth curve is the first to reuse a colour, so it tells the curves apart by its dashed
  // line.
  EXPECT_EQ(figure.curves[7].line, LineStyle::Dashed)
      << "the eighth curve: the first colour dashed";
}

// The graph window's curves keep their looks while others are removed: a figure of them takes the
// looks it is given; a free amino acid's species take the first no curve has.
TEST(FigureDescription, TheLooksGivenAreKept) {
  // With looks {0, 2}, the first result keeps look 0. Its four species take the first looks no
  // curve holds: 1, 3, 4 and 5, skipping 2. The second result keeps look 2, and its species
  // continue at 6, 7 and onward, where look 7 is dashed.
  constexpr int kAsp = 4;
  const std::vector<TitrationResult> results = {residue_titration(kAsp),
                                                residue_titration(kAsp, "tanford")};
  const Figure figure = describe_figure(results, {.looks = {0, 2}});
  ASSERT_EQ(figure.curves.size(), 10u);
  EXPECT_EQ(figure.curves[0].colour, curve_colour(0));
  const std::vector<std::size_t> species = {1, 3, 4, 5};
  for (std::size_t s = 0; s < 4; ++s) {
    EXPECT_EQ(figure.curves[1 + s].colour, curve_colour(species[s])) << s;
  }
  EXPECT_EQ(figure.curves[5].colour, curve_colour(2));
  EXPECT_EQ(figure.curves[6].colour, curve_colour(6));
  EXPECT_EQ(figure.curves[7].colour, curve_colour(7));
  EXPECT_EQ(figure.curves[7].line, LineStyle::Dashed);
}

}  // namespace
}  // namespace solvane::testing
