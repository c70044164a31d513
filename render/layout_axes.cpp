/*
 * Sizes the plot from the room its axes need, then lays out the pH axis below it, the charge axis
 * to its left and, when the figure has one, the fraction axis to its right. lay_out_axes runs
 * frame_of, which measures labels and titles through the page's cairo context and keeps the
 * legend's room. Each axis's ticks, thinned labels and title are then placed against that frame.
 * Each measure first calls use_font, because text_width and cap_height read the context's current
 * font.
 */
#include <algorithm>

#include "render/figure_style.h"
#include "render/layout_parts.h"

namespace solvane::render {
namespace {

// The least plot a figure keeps, a side, at full scale: room for a curve to be read.
constexpr double kLeastPlot = 40;

double widest_label(const LayoutPage& page, const FigureAxis& axis) {
  use_font(page.cr, page.m.tick_font);
  double widest = 0;
  for (double tick : axis.ticks) {
    widest = std::max(widest, text_width(page.cr, tick_label(tick, axis.decimals)));
  }
  return widest;
}

// From the plot's side to the page's edge for a vertical axis: ticks, labels and the title.
double vertical_axis_room(const LayoutPage& page, const FigureAxis& axis) {
  // Tick, gap, widest label, gap, the title's font size and the margin: with 3.5, 2.5, 15, 2.5, 9
  // and 6 points that comes to 38.5.
  const Metrics& m = page.m;
  return m.tick_length + m.label_gap + widest_label(page, axis) + m.label_gap + m.title_font +
         m.margin;
}

double digits_height(const LayoutPage& page) {
  use_font(page.cr, page.m.tick_font);
  return cap_height(page.cr);
}

PlotFrame frame_of(const LayoutPage& page, LegendRoom room) {
  const Metrics& m = page.m;
  const Figure& figure = page.figure;
  const double digits = digits_height(page);
  PlotFrame frame;
  frame.left = vertical_axis_room(page, figure.charge);
  // Half a digit's height below the margin, so a label centred on a tick at the plot's top stays
  // inside the margin.
  frame.top = m.margin + digits / 2;
  use_font(page.cr, m.tick_font);
  const double last_ph_label =
      figure.ph.ticks.empty()
          ? 0
          : text_width(page.cr, tick_label(figure.ph.ticks.back(), figure.ph.decimals)) / 2;
  // Without a fraction axis, the right side keeps half the last pH label's width, since labels are
  // centred on their ticks, plus the margin.
  const double right_room =
      figure.fraction ? vertical_axis_room(page, *figure.fraction) : last_ph_label + m.margin;
  // The frame is kept at least 1 point wide and tall on a page too small for it, so the size check
  // in lay_out_axes fails rather than the frame turning inside out.
  frame.right = std::max(frame.left + 1, page.width - room.right - right_room);
  const double bottom_room =
      m.tick_length + m.label_gap + digits + m.label_gap + m.title_font + m.margin + room.bottom;
  frame.bottom = std::max(frame.top + 1, page.height - bottom_room);
  return frame;
}

// Every `step`th label from the first, the fewest dropped that leaves a gap between each two.
std::vector<PlacedText> thinned_labels(const std::vector<PlacedText>& all, double gap) {
  // Tries steps 1, 2, 3 and so on, keeping labels 0, step, 2·step and onward, and returns the
  // first set whose neighbours' boxes, each grown by half the gap, do not meet. With 7 labels
  // where only step 3 works, it keeps labels 0, 3 and 6.
  for (std::size_t step = 1; step < std::max<std::size_t>(all.size(), 2); ++step) {
    std::vector<PlacedText> kept;
    for (std::size_t i = 0; i < all.size(); i += step) kept.push_back(all[i]);
    bool apart = true;
    for (std::size_t i = 1; i < kept.size(); ++i) {
      apart = apart && !kept[i - 1].box.grown(gap / 2).intersects(kept[i].box.grown(gap / 2));
    }
    if (apart) return kept;
  }
  // When no step leaves the labels apart, only the first label is kept; callers pass a non-empty
  // list, since this reads its front.
  return {all.front()};
}

AxisLayout ph_axis(const LayoutPage& page, const PlotFrame& frame, LegendRoom room) {
  const Metrics& m = page.m;
  const FigureAxis& axis = page.figure.ph;
  AxisLayout laid;
  std::vector<PlacedText> labels;
  const double half = kStyle.axis_width / 2;
  for (double tick : axis.ticks) {
    const double x = frame.x(axis, tick);
    laid.ticks.push_back({x - half, frame.bottom, x + half, frame.bottom + m.tick_length});
    labels.push_back(place_text(page.cr, tick_label(tick, axis.decimals), m.tick_font, x,
                                frame.bottom + m.tick_length + m.label_gap, {0.5, 0}));
  }
  // Every tick stays; only the labels are thinned.
  if (!labels.empty()) laid.labels = thinned_labels(labels, m.label_gap);
  laid.title = place_text(page.cr, axis.title, m.title_font, (frame.left + frame.right) / 2,
                          page.height - m.margin - room.bottom, {0.5, 1});
  return laid;
}

// A vertical axis at `x`, its ticks and labels towards `outward` (-1 left, 1 right), its title's
// baseline at `title_x`, read from the bottom up.
AxisLayout vertical_axis(const LayoutPage& page, const FigureAxis& axis, const PlotFrame& frame,
                         double x, int outward, double title_x) {
  const Metrics& m = page.m;
  AxisLayout laid;
  std::vector<PlacedText> labels;
  const double half = kStyle.axis_width / 2;
  // Labels start one tick and a gap out from the axis, with their right edge there on the left
  // side and their left edge there on the right side, each centred on its tick's height.
  const double label_x = x + outward * (m.tick_length + m.label_gap);
  for (double tick : axis.ticks) {
    const double y = frame.y(axis, tick);
    const double end = x + outward * m.tick_length;
    laid.ticks.push_back({std::min(x, end), y - half, std::max(x, end), y + half});
    labels.push_back(place_text(page.cr, tick_label(tick, axis.decimals), m.tick_font, label_x, y,
                                {outward < 0 ? 1.0 : 0.0, 0.5}));
  }
  if (!labels.empty()) laid.labels = thinned_labels(labels, m.label_gap);
  laid.title = place_text(page.cr, axis.title, m.title_font, title_x,
                          (frame.top + frame.bottom) / 2, {0.5, 1}, 1);
  return laid;
}

}  // namespace

bool lay_out_axes(const LayoutPage& page, LegendRoom room, FigureLayout& layout) {
  const Metrics& m = page.m;
  const PlotFrame frame = frame_of(page, room);
  layout.frame = frame;
  layout.ph = ph_axis(page, frame, room);
  // cap_height below measures this title font.
  use_font(page.cr, m.title_font);
  // The charge title's baseline sits one cap height in from the left margin, so its letters, read
  // bottom up, reach back to the margin.
  layout.charge = vertical_axis(page, page.figure.charge, frame, frame.left, -1,
                                m.margin + cap_height(page.cr));
  double tallest_title = layout.charge.title.box.height();
  if (page.figure.fraction) {
    layout.fraction = vertical_axis(page, *page.figure.fraction, frame, frame.right, 1,
                                    page.width - m.margin - room.right);
    tallest_title = std::max(tallest_title, layout.fraction->title.box.height());
  }
  const double least = kLeastPlot * m.scale;
  const Box plot = frame.box();
  // The plot must be at least the least size and as wide as the pH title, and at least the least
  // size and as tall as the taller vertical title plus a gap; at scale 0.7 the least is 28 points.
  return plot.width() >= std::max(least, layout.ph.title.box.width()) &&
         plot.height() >= std::max(least, tallest_title + m.label_gap);
}

}  // namespace solvane::render
