#include "core/exact_phi.h"

#include <cmath>
#include <numbers>

#include "core/curve.h"

namespace solvane {
namespace {

constexpr double kLowest = 0;
constexpr double kHighest = 14;
// Newton's steps stop once they move the pH by less than this: the step after would move it by
// far less again, far below the printed 1e-6.
constexpr double kClose = 1e-9;
constexpr int kMostSteps = 100;

// The charge and its slope in pH at hydrogen-ion activity h, bases written as h / (h + Ka) so
// that no fraction is taken from 1 near the root.
struct Point {
  double charge = 0;
  double slope = 0;
};

Point evaluate(const ChargeTerms& terms, double h) {
  Point p;
  for (int i = 0; i < terms.size; ++i) {
    const ChargeTerm& t = terms.items[i];
    const double inverse = 1 / (h + t.ka);
    p.charge += t.base ? t.count * (h * inverse) : -(t.count_ka * inverse);
    p.slope -= t.count_ka * inverse * (h * inverse);
  }
  p.slope *= std::numbers::ln10;
  return p;
}

double h_of(double ph) {
  return std::exp(-std::numbers::ln10 * ph);
}

// Newton's method in pH, kept inside a bracket whose low end has a positive charge and whose
// high end a negative one; a step that would leave it halves it instead.
double root_between(const ChargeTerms& terms, double low, double high, double low_charge,
                    double high_charge) {
  // The chord between the ends is already close when the bracket is one step of the grid.
  double x = low + (high - low) * low_charge / (low_charge - high_charge);
  for (int step = 0; step < kMostSteps; ++step) {
    const Point p = evaluate(terms, h_of(x));
    if (p.charge == 0) return x;
    (p.charge > 0 ? low : high) = x;
    const double newton = p.slope < 0 ? x - p.charge / p.slope : x;
    if (newton > low && newton < high) {
      if (std::fabs(newton - x) < kClose) return newton;
      x = newton;
    } else {
      x = (low + high) / 2;
      if (high - low < kClose) return x;
    }
  }
  return x;
}

std::optional<double> root_over_range(const ChargeTerms& terms) {
  const double at_low = evaluate(terms, h_of(kLowest)).charge;
  const double at_high = evaluate(terms, h_of(kHighest)).charge;
  if (!(at_low >= 0 && at_high <= 0) || (at_low == 0 && at_high == 0)) return std::nullopt;
  if (at_low == 0) return kLowest;
  if (at_high == 0) return kHighest;
  return root_between(terms, kLowest, kHighest, at_low, at_high);
}

}  // namespace

std::optional<double> exact_phi(const ChargeTerms& terms, int grid_crossing) {
  if (grid_crossing >= 1 && grid_crossing < kCurvePoints) {
    const double low = grid_ph(grid_crossing);
    const double high = grid_ph(grid_crossing + 1);
    const double at_low = evaluate(terms, grid_h(grid_crossing)).charge;
    const double at_high = evaluate(terms, grid_h(grid_crossing + 1)).charge;
    if (at_low > 0 && at_high < 0) return root_between(terms, low, high, at_low, at_high);
  }
  return root_over_range(terms);
}

}  // namespace solvane
