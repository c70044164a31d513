#include "core/exact_phi.h"

#include <cmath>
#include <numbers>

#include "core/sweep_crossing.h"

namespace solvane {
namespace {

constexpr double kLowest = 0;
constexpr double kHighest = 14;
// pH 14 itself, one point past the grid's last (13.999999999999746): the root may lie between.
constexpr int kPastGrid = kCurvePoints + 1;
// Newton's steps stop once they move the pH by less than this, halvings once the bracket is this
// narrow: the root is then known within 1e-9 pH, as the programs' help says. A Newton step that
// small leaves far less than that; halvings, where the curve is too flat for Newton's steps to
// stay in the bracket, leave up to half of it.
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

// The grid's points 1 to 1401, then pH 14.
double point_ph(int n) {
  return n == kPastGrid ? kHighest : grid_ph(n);
}

double point_charge(const ChargeTerms& terms, int n) {
  return evaluate(terms, n == kPastGrid ? h_of(kHighest) : grid_h(n)).charge;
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

// Two neighbouring points, the charge positive at `low` and negative at low + 1.
struct Bracket {
  int low = 0;
  double low_charge = 0;
  double high_charge = 0;
};

double root_in(const ChargeTerms& terms, const Bracket& b) {
  return root_between(terms, point_ph(b.low), point_ph(b.low + 1), b.low_charge, b.high_charge);
}

// Why a hint may stand for the search. The exact sum of the terms falls as the pH rises (every
// term does), and evaluate() rounds it by far less than sweep_rounding_bound() (about 12 u S
// against 64 u S, u the unit roundoff, S the sum of the counts). A value above the bound at point
// i thus means that every value at i or before is positive, and one below minus the bound at
// i + 1 that every value from there on is negative: the search, whichever points it looks at,
// ends on the same two points with the same two values.
std::optional<Bracket> sure_bracket(const ChargeTerms& terms, Crossing hint) {
  if (hint < 1 || hint >= kCurvePoints) return std::nullopt;
  const double bound = sweep_rounding_bound(terms);
  if (bound < 0) return std::nullopt;
  const Bracket b{hint, point_charge(terms, hint), point_charge(terms, hint + 1)};
  if (b.low_charge > bound && b.high_charge < -bound) return b;
  return std::nullopt;
}

// The root from the range's ends: none unless the charge goes from positive (or 0) at pH 0 to
// negative (or 0) at pH 14; otherwise from the bracket a bisection over the points finds, or the
// point where the charge is exactly 0.
std::optional<double> root_over_range(const ChargeTerms& terms) {
  Bracket b{1, point_charge(terms, 1), point_charge(terms, kPastGrid)};
  if (!(b.low_charge >= 0 && b.high_charge <= 0) || (b.low_charge == 0 && b.high_charge == 0)) {
    return std::nullopt;
  }
  if (b.low_charge == 0) return kLowest;
  if (b.high_charge == 0) return kHighest;
  int high = kPastGrid;
  while (high - b.low > 1) {
    const int middle = b.low + (high - b.low) / 2;
    const double charge = point_charge(terms, middle);
    if (charge == 0) return point_ph(middle);
    if (charge > 0) {
      b.low = middle;
      b.low_charge = charge;
    } else {
      high = middle;
      b.high_charge = charge;
    }
  }
  return root_in(terms, b);
}

}  // namespace

std::optional<double> exact_phi(const ChargeTerms& terms, Crossing hint) {
  if (const std::optional<Bracket> b = sure_bracket(terms, hint)) return root_in(terms, *b);
  return root_over_range(terms);
}

}  // namespace solvane
