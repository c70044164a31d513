// Which parts of the plot the curves pass through, on a grid fine enough to place texts clear of
// them: a box asks in constant time whether any curve crosses it. The grid errs on the safe side:
// a box it calls free is free.
#pragma once

#include <cstddef>
#include <vector>

#include "render/box.h"

namespace solvane::render {

class Occupancy {
 public:
  // A grid over `area` of at most about `cells` cells a side.
  Occupancy(const Box& area, std::size_t cells);
  // Marks the cells the line through `points` passes, then, once all lines are in, `seal()`.
  void mark(const std::vector<Point>& points);
  void seal();
  // The cells taken within `box` (outside the area counts nothing): 0 when no line crosses it.
  long long taken(const Box& box) const;
  bool free(const Box& box) const { return taken(box) == 0; }

 private:
  std::size_t column_of(double x) const;
  std::size_t row_of(double y) const;
  void mark_point(Point p);

  Box area_;
  double cell_;
  std::size_t columns_;
  std::size_t rows_;
  std::vector<unsigned char> cells_;
  std::vector<long long> sums_;  // (columns + 1) x (rows + 1) sums of the cells above and left
};

}  // namespace solvane::render
