/*
 * Finds where a label box of a given size can sit inside the plot frame without touching the
 * curves, the zero line, leader lines or boxes already taken. The constructor draws every figure
 * curve onto an occupancy grid in page coordinates and seals it, so each later test of a box
 * against the curves costs constant time. find tries the caller's preferred corners first, then
 * grid positions ordered by distance from the anchor, and returns the first box that passes both
 * free and the caller's fits test.
 */
#include <algorithm>
#include <cmath>

#include "render/figure_style.h"
#include "render/layout_parts.h"

namespace solvane::render {
namespace {

// The grid's cells a side: a fraction of a point on a journal's figure.
constexpr std::size_t kGridCells = 600;

struct Candidate {
  double distance;
  Box box;
};

}  // namespace

Placer::Placer(const LayoutPage& page, const PlotFrame& frame)
    : page_(page), frame_(frame), curves_(frame.box(), kGridCells) {
  for (const FigureCurve& curve : page.figure.curves) {
    curves_.mark(on_page(curve.points, page.figure, axis_of(page.figure, curve.scale), frame));
  }
  // Sealing must follow the last mark: the grid's sums are built once here, and marks made
  // afterwards would not be counted.
  curves_.seal();
}

bool Placer::free(const Box& box, bool on_zero_line) const {
  if (!frame_.box().contains(box)) return false;
  // The grid marks the curve's centre line, not its ink, so the box is grown by the clearance plus
  // half the stroke width.
  if (!curves_.free(box.grown(kStyle.clearance + kStyle.curve_width / 2))) return false;
  const Box apart = box.grown(page_.m.label_gap / 2);
  // on_zero_line lets a label that belongs on the zero line ignore it; each box keeps half the
  // label gap, so two neighbours end a full gap apart.
  if (!on_zero_line && zero_line_ && zero_line_->intersects(apart)) return false;
  const bool crossed = std::any_of(leaders_.begin(), leaders_.end(), [&](const Leader& leader) {
    return crosses(apart, leader.from, leader.to);
  });
  return !crossed && std::none_of(taken_.begin(), taken_.end(),
                                  [&](const Box& other) { return other.intersects(apart); });
}

bool Placer::clear_of_taken(const Box& box) const {
  if (!frame_.box().contains(box)) return false;
  const Box apart = box.grown(page_.m.label_gap / 2);
  if (zero_line_ && zero_line_->intersects(apart)) return false;
  return std::none_of(taken_.begin(), taken_.end(),
                      [&](const Box& other) { return other.intersects(apart); });
}

std::optional<Placer::Place> Placer::find(double width, double height,
                                          std::span<const Point> preferred, Point anchor,
                                          const std::function<bool(const Box&)>& fits) const {
  for (const Point& corner : preferred) {
    const Box box = box_at(corner.x, corner.y, width, height);
    if (free(box) && fits(box)) return Place{box, true};
  }
  const Box plot = frame_.box();
  // A label 10 points tall is tried every 5 points across and down; the half-point floor bounds
  // the count for tiny labels.
  const double step = std::max(height / 2, 0.5);
  std::vector<Candidate> candidates;
  for (double x = plot.left; x + width <= plot.right; x += step) {
    for (double y = plot.top; y + height <= plot.bottom; y += step) {
      const double dx = x + width / 2 - anchor.x;
      const double dy = y + height / 2 - anchor.y;
      candidates.push_back({std::hypot(dx, dy), box_at(x, y, width, height)});
    }
  }
  // stable_sort keeps equal distances in scan order, left column first, then top to bottom, so
  // ties resolve the same way on every run.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
  for (const Candidate& candidate : candidates) {
    if (free(candidate.box) && fits(candidate.box)) return Place{candidate.box, false};
  }
  return std::nullopt;
}

}  // namespace solvane::render
