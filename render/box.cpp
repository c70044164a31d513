#include "render/box.h"

#include <algorithm>

namespace solvane::render {

// Liang and Barsky's clipping: the part of the segment inside each pair of edges, narrowed in turn.
bool crosses(const Box& box, Point a, Point b) {
  double enter = 0;
  double leave = 1;
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double sides[4][2] = {
      {-dx, a.x - box.left}, {dx, box.right - a.x}, {-dy, a.y - box.top}, {dy, box.bottom - a.y}};
  for (const auto& [towards, room] : sides) {
    if (towards == 0) {
      if (room < 0) return false;  // parallel to this edge, and outside it
      continue;
    }
    const double t = room / towards;
    if (towards < 0) {
      enter = std::max(enter, t);
    } else {
      leave = std::min(leave, t);
    }
    if (enter > leave) return false;
  }
  return true;
}

Point nearest_in(const Box& box, Point p) {
  return {std::clamp(p.x, box.left, box.right), std::clamp(p.y, box.top, box.bottom)};
}

}  // namespace solvane::render
