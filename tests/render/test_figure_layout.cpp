// The figure's layout as values, from a narrow column to a full page, with 1 to 12 curves (up to 5
// with the published sets' spread and the predicted pI, 12 with them from a journal's column up):
// no text covers another or leaves the page, the legend covers no curve, label or tick, no curve
// crosses a pI's text, and the predicted pI's interval is a bar near the pH axis. Curves are
// followed on the page by sampling them here, from the frame and the axes alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/figure.h"
#include "figure_fixture.h"
#include "render/figure_layout.h"
#include "row_name.h"

namespace solvane::testing {
namespace {

using render::Box;
using render::FigureLayout;
using render::PlacedText;

constexpr double kPointsPerMm = 72 / 25.4;
constexpr double kStep = 0.1;  // points between the samples of a curve

struct Sample {
  double x, y;
};

// Every curve of the figure as points on the page, no two more than kStep apart.
std::vector<std::vector<Sample>> curves_on_page(const Figure& figure, const FigureLayout& layout) {
  const auto& frame = layout.frame;
  std::vector<std::vector<Sample>> curves;
  for (const FigureCurve& curve : figure.curves) {
    const FigureAxis& axis =
        curve.scale == FigureScale::Fraction ? *figure.fraction : figure.charge;
    std::vector<Sample> samples;
    for (std::size_t i = 0; i < curve.points.size(); ++i) {
      const auto x = [&](std::size_t n) {
        return frame.left + (curve.points[n].ph - figure.ph.low) /
                                (figure.ph.high - figure.ph.low) * (frame.right - frame.left);
      };
      const auto y = [&](std::size_t n) {
        return frame.bottom - (curve.points[n].value - axis.low) / (axis.high - axis.low) *
                                  (frame.bottom - frame.top);
      };
      if (i + 1 == curve.points.size()) {
        samples.push_back({x(i), y(i)});
        break;
      }
      const double steps = std::ceil(std::hypot(x(i + 1) - x(i), y(i + 1) - y(i)) / kStep);
      for (double k = 0; k < std::max(steps, 1.0); ++k) {
        samples.push_back(
            {x(i) + (x(i + 1) - x(i)) * k / steps, y(i) + (y(i + 1) - y(i)) * k / steps});
      }
    }
    curves.push_back(std::move(samples));
  }
  return curves;
}

bool inside(const Box& box, Sample s) {
  return s.x >= box.left && s.x <= box.right && s.y >= box.top && s.y <= box.bottom;
}

bool overlap(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Whether a curve passes through `box`; its name when one does.
std::string curve_through(const Figure& figure, const std::vector<std::vector<Sample>>& curves,
                          const Box& box) {
  for (std::size_t c = 0; c < curves.size(); ++c) {
    for (const Sample& s : curves[c]) {
      if (inside(box, s)) return figure.curves[c].label;
    }
  }
  return {};
}

std::string where(const Box& box) {
  return "[" + std::to_string(box.left) + ", " + std::to_string(box.top) + " - " +
         std::to_string(box.right) + ", " + std::to_string(box.bottom) + "]";
}

void expect_apart(const Figure& figure, const FigureLayout& layout) {
  const Box page{0, 0, layout.width, layout.height};
  const Box plot{layout.frame.left, layout.frame.top, layout.frame.right, layout.frame.bottom};
  const std::vector<const PlacedText*> texts = layout.texts();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_TRUE(page.contains(texts[i]->box)) << texts[i]->text << " leaves the page";
    for (std::size_t j = i + 1; j < texts.size(); ++j) {
      EXPECT_FALSE(overlap(texts[i]->box, texts[j]->box))
          << texts[i]->text << " " << where(texts[i]->box) << " covers " << texts[j]->text << " "
          << where(texts[j]->box);
    }
  }
  // A leader runs from its mark to its own text, and across no other.
  std::vector<std::pair<const render::Leader*, const PlacedText*>> leaders;
  for (const render::PiLabel& label : layout.pi_labels) {
    if (label.leader) leaders.push_back({&*label.leader, &label.text});
  }
  for (const render::SpanLayout& span : layout.spans) {
    if (span.leader) leaders.push_back({&*span.leader, &span.text});
  }
  for (const auto& [leader, own] : leaders) {
    for (const PlacedText* text : texts) {
      if (text == own) continue;
      const Box box = text->box;
      for (double t = 0; t <= 1; t += 0.01) {
        const Sample s{leader->from.x + (leader->to.x - leader->from.x) * t,
                       leader->from.y + (leader->to.y - leader->from.y) * t};
        if (!inside(box, s)) continue;
        ADD_FAILURE() << "the leader to " << own->text << " crosses " << text->text;
        break;
      }
    }
  }
  const auto curves = curves_on_page(figure, layout);
  for (const render::PiLabel& label : layout.pi_labels) {
    EXPECT_TRUE(plot.contains(label.text.box)) << label.text.text << " is not in the plot";
    EXPECT_EQ(curve_through(figure, curves, label.text.box), "")
        << "a curve crosses " << label.text.text << " " << where(label.text.box);
    if (label.sample) {
      EXPECT_EQ(curve_through(figure, curves, *label.sample), "");
    }
  }
  for (std::size_t i = 0; i < layout.spans.size(); ++i) {
    const render::SpanLayout& span = layout.spans[i];
    EXPECT_TRUE(plot.contains(span.text.box)) << span.text.text;
    EXPECT_EQ(curve_through(figure, curves, span.text.box), "") << "crosses " << span.text.text;
    for (std::size_t j = 0; j < i; ++j) {
      EXPECT_FALSE(overlap(span.bar, layout.spans[j].bar))
          << "the bars of " << span.text.text << " and " << layout.spans[j].text.text;
    }
    for (const render::PiLabel& label : layout.pi_labels) {
      EXPECT_FALSE(overlap(span.bar, label.mark)) << "the bar of " << span.text.text;
    }
  }
  if (!layout.legend) return;
  const Box legend = layout.legend->box;
  EXPECT_TRUE(page.contains(legend));
  EXPECT_EQ(curve_through(figure, curves, legend), "") << "under the legend " << where(legend);
  for (const PlacedText* text : texts) {
    const bool own = std::any_of(
        layout.legend->rows.begin(), layout.legend->rows.end(), [&](const render::LegendRow& row) {
          return std::any_of(row.lines.begin(), row.lines.end(),
                             [&](const PlacedText& line) { return &line == text; });
        });
    if (own) {
      EXPECT_TRUE(legend.contains(text->box)) << text->text;
    } else {
      EXPECT_FALSE(overlap(legend, text->box)) << "the legend covers " << text->text;
    }
  }
  for (const render::AxisLayout* axis : {&layout.ph, &layout.charge}) {
    for (const Box& tick : axis->ticks) EXPECT_FALSE(overlap(legend, tick)) << "a tick";
  }
  for (const render::PiLabel& label : layout.pi_labels) {
    EXPECT_FALSE(overlap(legend, label.mark)) << "the mark of " << label.text.text;
  }
  for (const render::SpanLayout& span : layout.spans) {
    EXPECT_FALSE(overlap(legend, span.bar)) << "the bar of " << span.text.text;
  }
}

enum class Curves { One, ThreeSets, FiveRecords, TwelveSets, TwelveSetsSpread, FreeAminoAcid };

const std::vector<std::string> kTwelveSets = {"ipc2_protein", "bjellqvist", "tanford", "emboss",
                                              "sillero",      "rodwell",    "dawson",  "nozaki",
                                              "grimsley",     "toseland",   "solomon", "dtaselect"};

Figure figure_of(Curves curves) {
  const FigureOptions extras{.band = true, .predicted = true};
  std::vector<TitrationResult> results;
  switch (curves) {
    case Curves::One:
      results.push_back(titration_of("sp|P00698|LYSC_CHICK", kLysozyme));
      break;
    case Curves::ThreeSets:
      for (const char* set : {"ipc2_protein", "bjellqvist", "tanford"}) {
        results.push_back(titration_of("sp|P00698|LYSC_CHICK", kLysozyme, set));
      }
      break;
    case Curves::FiveRecords:
      results.push_back(titration_of("sp|P00698|LYSC_CHICK", kLysozyme));
      results.push_back(titration_of("sp|P00974|BPT1_BOVIN", kBpti));
      results.push_back(titration_of("sp|P02185|MYG_PHYMC", kMyoglobin));
      results.push_back(titration_of("sp|P61823|RNAS1_BOVIN", kRibonuclease));
      results.push_back(titration_of("sp|P01308|INS_HUMAN", kInsulin));
      break;
    case Curves::TwelveSets:
    case Curves::TwelveSetsSpread:
      for (const std::string& set : kTwelveSets) {
        results.push_back(titration_of("sp|P00698|LYSC_CHICK", kLysozyme, set));
      }
      if (curves == Curves::TwelveSets) return describe_figure(results);
      break;
    case Curves::FreeAminoAcid:
      results.push_back(residue_titration(4));  // aspartate: its net charge and four species
      return describe_figure(results);
  }
  return describe_figure(results, extras);
}

struct LayoutCase {
  std::string name;
  Curves curves;
  double width_mm;
  double height_mm;
};

class FigureLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(FigureLayoutTest, NothingCoversAnything) {
  const LayoutCase& c = GetParam();
  const Figure figure = figure_of(c.curves);
  const FigureLayout layout =
      render::layout_figure(figure, c.width_mm * kPointsPerMm, c.height_mm * kPointsPerMm);
  EXPECT_TRUE(layout.fits);
  ASSERT_EQ(layout.pi_labels.size(), figure.markers.size());
  ASSERT_EQ(layout.spans.size(), figure.spans.size());
  EXPECT_EQ(layout.legend.has_value(), !figure.legend.empty());
  expect_apart(figure, layout);
}

// The predicted interval is a bar in the lower half of the plot, above the pH axis, no thicker
// than a line of text; its text is the predicted pI.
TEST_P(FigureLayoutTest, ThePredictedPiIsABarNearTheAxisWithItsValue) {
  const LayoutCase& c = GetParam();
  const Figure figure = figure_of(c.curves);
  const FigureLayout layout =
      render::layout_figure(figure, c.width_mm * kPointsPerMm, c.height_mm * kPointsPerMm);
  const double middle = (layout.frame.top + layout.frame.bottom) / 2;
  for (std::size_t i = 0; i < figure.spans.size(); ++i) {
    const render::SpanLayout& span = layout.spans[i];
    EXPECT_GE(span.bar.top, middle) << figure.spans[i].text;
    EXPECT_LE(span.bar.bottom, layout.frame.bottom);
    EXPECT_LE(span.bar.height(), layout.metrics.marker_font);
    EXPECT_EQ(span.text.text, figure.spans[i].text);
    char value[16];
    std::snprintf(value, sizeof value, "%.2f", figure.spans[i].pi);
    EXPECT_EQ(figure.spans[i].text, value);
  }
}

std::vector<LayoutCase> layout_cases() {
  const std::pair<Curves, const char*> figures[] = {{Curves::One, "OneCurve"},
                                                    {Curves::ThreeSets, "ThreeSets"},
                                                    {Curves::FiveRecords, "FiveRecords"},
                                                    {Curves::TwelveSets, "TwelveSets"},
                                                    {Curves::FreeAminoAcid, "FreeAminoAcid"}};
  // The narrowest column the figures take (at their least height), a journal's column, a page.
  const struct {
    const char* name;
    double width, height;
  } sizes[] = {{"At60x45mm", 60, 45}, {"At85x65mm", 85, 65}, {"At180x120mm", 180, 120}};
  std::vector<LayoutCase> cases;
  for (const auto& [curves, name] : figures) {
    for (const auto& size : sizes) {
      cases.push_back({std::string(name) + size.name, curves, size.width, size.height});
    }
  }
  // Twelve curves with the spread and the predicted pI need more than the narrowest column.
  cases.push_back({"TwelveSetsSpreadAt85x65mm", Curves::TwelveSetsSpread, 85, 65});
  cases.push_back({"TwelveSetsSpreadAt180x120mm", Curves::TwelveSetsSpread, 180, 120});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Sizes, FigureLayoutTest, ::testing::ValuesIn(layout_cases()),
                         row_name<LayoutCase>);

// A pH axis too narrow for every label keeps every second one, the first included.
TEST(FigureLayout, ACrowdedAxisLabelsFewerTicks) {
  const TitrationResult lysozyme = titration_of("lysozyme", kLysozyme);
  const Figure figure = describe_figure(std::span(&lysozyme, 1));
  const FigureLayout wide = render::layout_figure(figure, 180 * kPointsPerMm, 120 * kPointsPerMm);
  EXPECT_EQ(wide.ph.labels.size(), figure.ph.ticks.size());
  EXPECT_EQ(wide.ph.ticks.size(), figure.ph.ticks.size());
  // 30 mm: narrower than any page accepted, so that the labels must thin.
  const FigureLayout narrow = render::layout_figure(figure, 30 * kPointsPerMm, 45 * kPointsPerMm);
  EXPECT_EQ(narrow.ph.ticks.size(), figure.ph.ticks.size()) << "every tick stays";
  ASSERT_LT(narrow.ph.labels.size(), figure.ph.ticks.size());
  EXPECT_EQ(narrow.ph.labels.front().text, "0");
  for (std::size_t i = 1; i < narrow.ph.labels.size(); ++i) {
    EXPECT_FALSE(overlap(narrow.ph.labels[i - 1].box, narrow.ph.labels[i].box));
  }
}

// A legend that fits a corner stays inside the plot; one that fits none goes beside or under it.
TEST(FigureLayout, TheLegendGoesOutsideThePlotOnlyWhenNoCornerIsFree) {
  std::vector<TitrationResult> two;
  for (const char* set : {"ipc2_protein", "tanford"}) {
    two.push_back(titration_of("lysozyme", kLysozyme, set));
  }
  const FigureLayout roomy =
      render::layout_figure(describe_figure(two), 180 * kPointsPerMm, 120 * kPointsPerMm);
  ASSERT_TRUE(roomy.legend);
  EXPECT_FALSE(roomy.legend->outside);
  EXPECT_TRUE(roomy.frame.box().contains(roomy.legend->box));
  const FigureLayout crowded =
      render::layout_figure(figure_of(Curves::TwelveSets), 60 * kPointsPerMm, 45 * kPointsPerMm);
  ASSERT_TRUE(crowded.legend);
  EXPECT_TRUE(crowded.legend->outside) << "twelve lines fill no corner of a 60 x 45 mm figure";
  EXPECT_FALSE(overlap(crowded.legend->box, crowded.frame.box()));
}

}  // namespace
}  // namespace solvane::testing
