/*
 * Records which cells of a square grid over an area a polyline passes through, then answers in
 * constant time how many marked cells a box covers. mark samples each segment every half cell, and
 * each sample marks a 3x3 block; seal then builds a summed-area table from the cells, and taken
 * reads four of its corners. A query made before seal counts nothing, and marks made after seal
 * are not seen.
 */
#include "render/occupancy.h"

#include <algorithm>
#include <cmath>

namespace solvane::render {
namespace {

constexpr double kLeastCell = 0.25;  // points

}  // namespace

// A 300 x 200 area with 600 cells gets 0.5-point cells, 601 columns and 401 rows; the extra column
// and row hold points on the far edges.
Occupancy::Occupancy(const Box& area, std::size_t cells)
    : area_(area),
      cell_(std::max(kLeastCell, std::max(area.width(), area.height()) / double(cells))),
      columns_(static_cast<std::size_t>(std::ceil(std::max(area.width(), 0.0) / cell_)) + 1),
      rows_(static_cast<std::size_t>(std::ceil(std::max(area.height(), 0.0) / cell_)) + 1),
      cells_(columns_ * rows_, 0) {}

std::size_t Occupancy::column_of(double x) const {
  const double at = std::floor((x - area_.left) / cell_);
  // A coordinate outside the area clamps to the border column, so it marks or queries edge cells
  // rather than indexing out of range.
  return static_cast<std::size_t>(std::clamp(at, 0.0, double(columns_ - 1)));
}

std::size_t Occupancy::row_of(double y) const {
  const double at = std::floor((y - area_.top) / cell_);
  return static_cast<std::size_t>(std::clamp(at, 0.0, double(rows_ - 1)));
}

// A point marks its cell and the eight around it: a line sampled every half cell then leaves no
// cell it crosses unmarked.
void Occupancy::mark_point(Point p) {
  // NaN or infinite coordinates are skipped, since the clamp and cast below need a finite number.
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
  const std::size_t c = column_of(p.x);
  const std::size_t r = row_of(p.y);
  for (std::size_t row = r == 0 ? 0 : r - 1; row <= std::min(r + 1, rows_ - 1); ++row) {
    for (std::size_t column = c == 0 ? 0 : c - 1; column <= std::min(c + 1, columns_ - 1);
         ++column) {
      cells_[row * columns_ + column] = 1;
    }
  }
}

void Occupancy::mark(const std::vector<Point>& points) {
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Point a = points[i];
    mark_point(a);
    if (i + 1 == points.size()) break;
    const Point b = points[i + 1];
    // A segment 3 cells long gives 6 steps: samples at k = 1 to 5 plus both ends, each within half
    // a cell of the next.
    const double steps = std::ceil(std::hypot(b.x - a.x, b.y - a.y) / (cell_ / 2));
    // A non-finite length comes from a non-finite end, which mark_point has already skipped, so no
    // samples are taken between.
    if (!std::isfinite(steps)) continue;
    for (double k = 1; k < steps; ++k) {
      mark_point({a.x + (b.x - a.x) * k / steps, a.y + (b.y - a.y) * k / steps});
    }
  }
}

void Occupancy::seal() {
  sums_.assign((columns_ + 1) * (rows_ + 1), 0);
  const std::size_t stride = columns_ + 1;
  for (std::size_t row = 0; row < rows_; ++row) {
    for (std::size_t column = 0; column < columns_; ++column) {
      // The sum at (row + 1, column + 1) is this cell plus the sums above and to the left, less
      // their overlap counted twice; row 0 and column 0 stay zero.
      sums_[(row + 1) * stride + column + 1] =
          cells_[row * columns_ + column] + sums_[row * stride + column + 1] +
          sums_[(row + 1) * stride + column] - sums_[row * stride + column];
    }
  }
}

long long Occupancy::taken(const Box& box) const {
  const Box in{std::max(box.left, area_.left), std::max(box.top, area_.top),
               std::min(box.right, area_.right), std::min(box.bottom, area_.bottom)};
  // A box wholly outside the area, or one asked about before seal, counts nothing.
  if (in.left > in.right || in.top > in.bottom || sums_.empty()) return 0;
  const std::size_t stride = columns_ + 1;
  const std::size_t c0 = column_of(in.left);
  // c1 and r1 are one past the last cell touched, so the four-corner difference counts every cell
  // from c0 to c1 - 1 and from r0 to r1 - 1.
  const std::size_t c1 = column_of(in.right) + 1;
  const std::size_t r0 = row_of(in.top);
  const std::size_t r1 = row_of(in.bottom) + 1;
  return sums_[r1 * stride + c1] - sums_[r0 * stride + c1] - sums_[r1 * stride + c0] +
         sums_[r0 * stride + c0];
}

}  // namespace solvane::render
