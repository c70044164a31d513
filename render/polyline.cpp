/*
 * Thins a polyline by Douglas-Peucker: between two kept points, the point farthest from the
 * straight line joining them is kept if it lies beyond the tolerance, and the two halves it splits
 * off are then examined the same way.
 */
#include "render/polyline.h"

#include <cmath>
#include <utility>

namespace solvane::render {
namespace {

double distance_to_line(const Point& p, const Point& a, const Point& b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double length = std::hypot(dx, dy);
  // When the ends coincide, there is no line, and the distance to that point is used instead.
  if (length == 0) return std::hypot(p.x - a.x, p.y - a.y);
  // The cross product's size divided by the segment's length is the perpendicular distance to the
  // infinite line through a and b.
  return std::fabs(dy * (p.x - a.x) - dx * (p.y - a.y)) / length;
}

}  // namespace

std::vector<Point> thinned(const std::vector<Point>& line, double tolerance) {
  if (line.size() < 3) return line;
  std::vector<bool> kept(line.size(), false);
  kept.front() = kept.back() = true;
  // Stretches still to look at, as pairs of kept ends; a stack rather than recursion, so a long
  // line never runs deep.
  std::vector<std::pair<std::size_t, std::size_t>> stretches = {{0, line.size() - 1}};
  while (!stretches.empty()) {
    const auto [first, last] = stretches.back();
    stretches.pop_back();
    // Starting at the tolerance keeps only points strictly beyond it; split stays 0, which no
    // inner index can be, when none is.
    double farthest = tolerance;
    std::size_t split = 0;
    for (std::size_t i = first + 1; i < last; ++i) {
      const double d = distance_to_line(line[i], line[first], line[last]);
      if (d > farthest) {
        farthest = d;
        split = i;
      }
    }
    if (split == 0) continue;
    kept[split] = true;
    stretches.push_back({first, split});
    stretches.push_back({split, last});
  }
  std::vector<Point> result;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (kept[i]) result.push_back(line[i]);
  }
  return result;
}

}  // namespace solvane::render
