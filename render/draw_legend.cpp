#include <algorithm>
#include <array>
#include <limits>

#include "render/draw.h"
#include "render/figure_style.h"
#include "render/text.h"

namespace solvane::render {
namespace {

struct Box {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  bool holds(double px, double py) const {
    return px >= x && px <= x + width && py >= y && py <= y + height;
  }
};

double entry_height() {
  return kStyle.legend_font * kStyle.line_spacing;
}

Box legend_size(cairo_t* cr, const Figure& figure) {
  double widest = 0;
  for (const LegendEntry& entry : figure.legend) {
    widest = std::max(widest, text_width(cr, entry.text));
  }
  return {0, 0, 2 * kStyle.legend_padding + kStyle.legend_sample + kStyle.label_gap + widest,
          2 * kStyle.legend_padding + entry_height() * static_cast<double>(figure.legend.size())};
}

// The corner of the plot where the legend hides the fewest curve points; the top right one, where
// a protein's curve never is, when several tie.
Box legend_box(cairo_t* cr, const Figure& figure, const PlotFrame& frame) {
  Box box = legend_size(cr, figure);
  const double inset = kStyle.legend_padding;
  const std::array<std::array<double, 2>, 4> corners = {{
      {frame.right - inset - box.width, frame.top + inset},
      {frame.left + inset, frame.top + inset},
      {frame.right - inset - box.width, frame.bottom - inset - box.height},
      {frame.left + inset, frame.bottom - inset - box.height},
  }};
  std::size_t fewest = std::numeric_limits<std::size_t>::max();
  Box best = box;
  for (const auto& corner : corners) {
    Box candidate{corner[0], corner[1], box.width, box.height};
    std::size_t hidden = 0;
    for (const FigureCurve& curve : figure.curves) {
      const FigureAxis& axis = axis_of(figure, curve.scale);
      for (const FigurePoint& p : curve.points) {
        hidden += candidate.holds(frame.x(figure.ph, p.ph), frame.y(axis, p.value));
      }
    }
    if (hidden < fewest) {
      fewest = hidden;
      best = candidate;
    }
  }
  return best;
}

void draw_sample(cairo_t* cr, const LegendEntry& entry, double x, double middle) {
  const double half = kStyle.legend_font / 3;
  switch (entry.mark) {
    case LegendMark::Line:
      cairo_move_to(cr, x, middle);
      cairo_line_to(cr, x + kStyle.legend_sample, middle);
      cairo_set_line_width(cr, kStyle.curve_width);
      set_colour(cr, entry.colour);
      cairo_stroke(cr);
      break;
    case LegendMark::Shade:
    case LegendMark::Span:
      cairo_rectangle(cr, x, middle - half, kStyle.legend_sample, 2 * half);
      set_colour(cr, entry.colour,
                 entry.mark == LegendMark::Shade ? kStyle.band_alpha : kStyle.span_alpha);
      cairo_fill(cr);
      break;
  }
  // The span's sample shows its dashed mark of the predicted pI too, as the plot does.
  if (entry.mark == LegendMark::Span) {
    const double dashes[] = {kStyle.dash / 2, kStyle.dash / 2};
    cairo_move_to(cr, x + kStyle.legend_sample / 2, middle - half);
    cairo_line_to(cr, x + kStyle.legend_sample / 2, middle + half);
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_set_line_width(cr, kStyle.axis_width);
    set_colour(cr, entry.colour);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
  }
}

}  // namespace

void draw_legend(cairo_t* cr, const Figure& figure, const PlotFrame& frame) {
  if (figure.legend.empty()) return;
  use_font(cr, kStyle.legend_font);
  const Box box = legend_box(cr, figure, frame);
  cairo_rectangle(cr, box.x, box.y, box.width, box.height);
  set_colour(cr, kStyle.paper, kStyle.legend_background_alpha);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, kStyle.zero_width);
  set_colour(cr, kStyle.legend_frame);
  cairo_stroke(cr);
  const double sample_x = box.x + kStyle.legend_padding;
  const double text_x = sample_x + kStyle.legend_sample + kStyle.label_gap;
  for (std::size_t i = 0; i < figure.legend.size(); ++i) {
    const double middle =
        box.y + kStyle.legend_padding + entry_height() * (static_cast<double>(i) + 0.5);
    draw_sample(cr, figure.legend[i], sample_x, middle);
    set_colour(cr, kStyle.ink);
    draw_text(cr, figure.legend[i].text, text_x, middle, {0, 0.5});
  }
}

}  // namespace solvane::render
