// Rectangles and segments on a figure's page, in points from its top left corner: what a layout
// places, and what tells whether two things cover each other.
#pragma once

#include "render/polyline.h"

namespace solvane::render {

struct Box {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;

  double width() const { return right - left; }
  double height() const { return bottom - top; }
  // Boxes that only touch do not intersect.
  bool intersects(const Box& other) const {
    return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
  }
  bool contains(const Box& other) const {
    return other.left >= left && other.right <= right && other.top >= top && other.bottom <= bottom;
  }
  Box grown(double by) const { return {left - by, top - by, right + by, bottom + by}; }
};

// The box from (left, top) of this width and height.
inline Box box_at(double left, double top, double width, double height) {
  return {left, top, left + width, top + height};
}

// Whether the segment from `a` to `b` passes through `box`, its edges included.
bool crosses(const Box& box, Point a, Point b);

// The point of `box` nearest to `p`: `p` itself when inside.
Point nearest_in(const Box& box, Point p);

}  // namespace solvane::render
