#include "core/sweep_crossing.h"

#include <cmath>
#include <limits>

namespace solvane {
namespace {

// The relative and absolute parts of the bound, as grid_phi.cpp derives them.
constexpr double kRelativeBound = 64 * std::numeric_limits<double>::epsilon() / 2;
constexpr double kAbsoluteBound = 1e-300;

double sweep_charge(const ChargeTerms& terms, int n) {
  return net_charge(terms, grid_h(n));
}

Crossing scan_all(const ChargeTerms& terms) {
  return crossing_between(0, kCurvePoints + 1, [&](int n) { return sweep_charge(terms, n); });
}

// Points whose value is more than the bound from zero settle the sign of every point on one
// side (see grid_phi.cpp, whose rough values err as much again as the sweep's own used here): a
// surely negative point has only negative points after it, a surely positive one only positive
// points before it. 0 and kCurvePoints + 1 stand for virtual points, surely positive and surely
// negative, outside the grid.
class Search {
 public:
  Search(const ChargeTerms& terms, double bound) : terms_(terms), bound_(bound) {}

  bool surely_negative(int n) const {
    return n > kCurvePoints || (n >= 1 && sweep_charge(terms_, n) < -bound_);
  }
  bool surely_positive(int n) const { return n < 1 || sweep_charge(terms_, n) > bound_; }

  // A surely negative point, by bisection between `low` (not surely negative, or 0) and `high`
  // (surely negative), whose neighbour below is not surely negative.
  int first_negative(int low, int high) const {
    while (high - low > 1) {
      const int middle = low + (high - low) / 2;
      (surely_negative(middle) ? high : low) = middle;
    }
    return high;
  }

  // The crossing lies between the last surely positive point before `negative` and `negative`;
  // those points are scanned as the sweep scans them.
  Crossing crossing_before(int negative) const {
    int positive = negative - 1;
    while (!surely_positive(positive)) --positive;
    return crossing_between(positive, negative, [&](int n) { return sweep_charge(terms_, n); });
  }

 private:
  const ChargeTerms& terms_;
  double bound_;
};

}  // namespace

double sweep_rounding_bound(const ChargeTerms& terms) {
  double total = 0;
  for (int slot = 0; slot < terms.size; ++slot) {
    const ChargeTerm& t = terms.items[slot];
    if (!(t.count >= 0) || !std::isfinite(t.count_ka)) return -1;
    total += t.count;
  }
  const double bound = kRelativeBound * total + kAbsoluteBound;
  return std::isfinite(bound) ? bound : -1;
}

Crossing sweep_crossing(const ChargeTerms& terms, std::optional<double> near) {
  const double bound = sweep_rounding_bound(terms);
  if (bound < 0) return scan_all(terms);
  const Search search(terms, bound);
  int low = 0;
  int high = kCurvePoints + 1;
  if (near) {
    // The crossing's two points are the nearest one and a neighbour: probed from below, they
    // most often leave nothing to bisect.
    const int point = nearest_grid_point(*near);
    for (const int n : {point - 1, point, point + 1}) {
      if (n <= low || n >= high) continue;
      (search.surely_negative(n) ? high : low) = n;
    }
  }
  return search.crossing_before(search.first_negative(low, high));
}

}  // namespace solvane
