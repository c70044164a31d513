// A curve's points thinned for drawing: where the curve is straight, its 1401 points say no more
// than its ends, and a figure that keeps them all is heavy to load and to restyle.
#pragma once

#include <vector>

namespace solvane::render {

struct Point {
  double x = 0;
  double y = 0;
};

// The points of `line` that no straight line between kept neighbours passes within `tolerance`
// of (Douglas-Peucker); the first and last points are always kept.
std::vector<Point> thinned(const std::vector<Point>& line, double tolerance);

}  // namespace solvane::render
