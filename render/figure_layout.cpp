/*
 * Chooses a figure's layout by trial. For each scale in the style, it tries the legend inside the
 * plot and, when there is a legend, two arrangements outside it, and it keeps the first layout
 * that fits with a plot of at least kPlotShare of the page. Each attempt lays out the axes, then
 * places the pI marks, spans, legend and pI labels through one Placer built on the plot frame. A
 * recording surface supplies a cairo context with the drawing's font options for the layout to
 * use.
 */
#include "render/figure_layout.h"

#include <algorithm>
#include <memory>

#include "render/figure_style.h"
#include "render/layout_parts.h"

namespace solvane::render {
namespace {

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

// Where the legend goes: inside the plot, or outside it with room kept, in columns.
struct Arrangement {
  bool inside = true;
  LegendRoom room;
  std::size_t columns = 1;
};

// Beside the plot in as few columns as the page's height holds, and under it in as many as its
// width holds; the one that leaves the larger plot first.
std::vector<Arrangement> outside_arrangements(const LayoutPage& page) {
  const std::size_t entries = page.figure.legend.size();
  const double tall = page.height - 2 * page.m.margin;
  const double wide = page.width - 2 * page.m.margin;
  // The beside count grows until the legend's height fits the page less its margins. The under
  // count grows while one more column still fits the width and legend_size really gives more
  // columns for it.
  std::size_t beside = 1;
  while (beside < entries && legend_size(page, beside).height > tall) ++beside;
  std::size_t under = 1;
  while (under < entries && legend_size(page, under + 1).width <= wide &&
         legend_size(page, under + 1).columns > under) {
    ++under;
  }
  const LegendSize right = legend_size(page, beside);
  const LegendSize foot = legend_size(page, under);
  const double gap = page.m.label_gap;
  std::vector<Arrangement> arrangements = {
      {false, {right.width + gap, 0}, beside},
      {false, {0, foot.height + gap}, under},
  };
  // This is the plot area left by each arrangement's kept room. On a 384 x 288 page, keeping 100
  // points on the right leaves 284 x 288 = 81792, while keeping 58 at the foot leaves 384 x 230 =
  // 88320, so the arrangement underneath comes first.
  const auto area = [&](const Arrangement& a) {
    return std::max(0.0, page.width - a.room.right) * std::max(0.0, page.height - a.room.bottom);
  };
  if (area(arrangements[1]) > area(arrangements[0])) std::swap(arrangements[0], arrangements[1]);
  return arrangements;
}

bool legend_on_page(const LayoutPage& page, const FigureLayout& layout) {
  // The legend must lie within the page shrunk by half the margin on each side; a layout with no
  // legend passes.
  const Box page_box{0, 0, page.width, page.height};
  return !layout.legend || page_box.grown(-page.m.margin / 2).contains(layout.legend->box);
}

FigureLayout attempt(const LayoutPage& page, const Arrangement& arrangement) {
  FigureLayout layout;
  layout.width = page.width;
  layout.height = page.height;
  layout.metrics = page.m;
  // Every part is placed even when an earlier one fails, and fits is true only when all four fit.
  const bool axes_fit = lay_out_axes(page, arrangement.room, layout);
  // The placer is built after the axes set the frame, and each later placement goes through it
  // after the earlier ones.
  Placer placer(page, layout.frame);
  place_pi_marks(page, placer, layout);
  const bool spans_fit = place_spans(page, placer, layout);
  bool legend_fits = true;
  if (!page.figure.legend.empty()) {
    if (arrangement.inside) {
      legend_fits = place_legend_inside(page, placer, layout);
    } else {
      place_legend_outside(page, arrangement.room, arrangement.columns, layout);
      legend_fits = legend_on_page(page, layout);
    }
  }
  const bool labels_fit = place_pi_labels(page, placer, layout);
  layout.fits = axes_fit && spans_fit && legend_fits && labels_fit;
  return layout;
}

}  // namespace

Metrics metrics_at(double scale) {
  Metrics m;
  m.scale = scale;
  m.tick_font = kStyle.tick_font * scale;
  m.title_font = kStyle.title_font * scale;
  m.legend_font = kStyle.legend_font * scale;
  m.marker_font = kStyle.marker_font * scale;
  m.tick_length = kStyle.tick_length * scale;
  m.label_gap = kStyle.label_gap * scale;
  m.margin = kStyle.margin * scale;
  m.legend_sample = kStyle.legend_sample * scale;
  m.legend_padding = kStyle.legend_padding * scale;
  // The row height comes from the already scaled legend font, so it is not multiplied by the scale
  // again.
  m.legend_row = m.legend_font * kStyle.line_spacing;
  m.pi_sample = kStyle.pi_sample * scale;
  m.marker_length = kStyle.marker_length * scale;
  m.span_width = kStyle.span_width * scale;
  return m;
}

// The pointers point into this layout's own members, so they hold only while the layout lives
// unchanged.
std::vector<const PlacedText*> FigureLayout::texts() const {
  std::vector<const PlacedText*> all;
  const auto add_axis = [&](const AxisLayout& axis) {
    for (const PlacedText& label : axis.labels) all.push_back(&label);
    all.push_back(&axis.title);
  };
  add_axis(ph);
  add_axis(charge);
  if (fraction) add_axis(*fraction);
  for (const PiLabel& label : pi_labels) all.push_back(&label.text);
  for (const SpanLayout& span : spans) all.push_back(&span.text);
  if (legend) {
    for (const LegendRow& row : legend->rows) {
      for (const PlacedText& line : row.lines) all.push_back(&line);
    }
  }
  return all;
}

// A layout that fits is taken at the largest scale whose plot keeps at least this share of the
// page; when none does, the one of the largest plot.
constexpr double kPlotShare = 0.45;

double plot_share(const FigureLayout& layout) {
  return layout.frame.box().width() * layout.frame.box().height() / (layout.width * layout.height);
}

FigureLayout layout_figure(const Figure& figure, double width, double height) {
  std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
      cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr));
  std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface.get()));
  use_font_options(cr.get());
  std::optional<FigureLayout> largest;
  // When nothing fits, the first layout of the smallest scale that found the legend a place, or
  // else the last one tried.
  std::optional<FigureLayout> fallback;
  std::optional<FigureLayout> last;
  for (double scale : kStyle.scales) {
    const LayoutPage page{figure, cr.get(), metrics_at(scale), width, height};
    std::vector<Arrangement> arrangements = {Arrangement{}};
    if (!figure.legend.empty()) {
      for (const Arrangement& outside : outside_arrangements(page)) {
        arrangements.push_back(outside);
      }
    }
    for (const Arrangement& arrangement : arrangements) {
      FigureLayout layout = attempt(page, arrangement);
      // A frame of 240 x 180 on a 384 x 288 page has a share of 43200 / 110592 ≈ 0.39, so such a
      // layout fits but is only kept as a candidate.
      if (layout.fits && plot_share(layout) >= kPlotShare) return layout;
      if (layout.fits) {
        if (!largest || plot_share(layout) > plot_share(*largest)) largest = std::move(layout);
        continue;
      }
      // A failed layout that still placed its legend, or any failed layout of a figure with no
      // legend, can be kept as the fallback.
      const bool legend_placed = figure.legend.empty() || layout.legend;
      if (scale == kStyle.scales.back() && !fallback && legend_placed) fallback = layout;
      last = std::move(layout);
    }
  }
  if (largest) return std::move(*largest);
  return fallback ? std::move(*fallback) : std::move(*last);
}

}  // namespace solvane::render
