// The pHi of the sweep from a few of its points: for a single chain, where building tables
// (GridPhi) would cost more than the sweep itself.
#pragma once

#include <algorithm>
#include <optional>

#include "core/charge_terms.h"
#include "core/curve.h"

namespace solvane {

// Follows the signs of consecutive points and keeps the last crossing they show, as
// isoelectric_points() keeps it.
class CrossingScan {
 public:
  // `before`: the charge, or only its sign, of the point before the first one seen.
  explicit CrossingScan(double before) : previous_(before) {}

  void see(int n, double charge) {
    if (previous_ > 0 && charge < 0) last_ = n - 1;
    if (before_previous_ > 0 && previous_ == 0 && charge < 0) last_ = -(n - 1);
    before_previous_ = previous_;
    previous_ = charge;
  }
  Crossing last() const { return last_; }

 private:
  double before_previous_ = 0;
  double previous_;
  Crossing last_ = 0;
};

// The crossing the scan keeps among the points strictly between `positive` (surely positive, or 0
// for none) and `negative` (surely negative, or kCurvePoints + 1 for none), `charge(n)` giving
// the sweep's value at point n. From 0 to kCurvePoints + 1 that is the whole sweep's scan.
template <class Charge>
Crossing crossing_between(int positive, int negative, const Charge& charge) {
  CrossingScan scan(positive >= 1 ? 1.0 : 0.0);  // only its sign is read
  const int end = std::min(negative, kCurvePoints + 1);
  for (int n = positive + 1; n < end; ++n) scan.see(n, charge(n));
  if (negative <= kCurvePoints) scan.see(negative, -1.0);
  return scan.last();
}

// A bound on how far a value of the sweep, or any sum of the same terms in another order, lies
// from the exact sum it rounds (see grid_phi.cpp); negative for terms whose counts break the
// reasoning, which only the whole sweep can take.
double sweep_rounding_bound(const ChargeTerms& terms);

// The sweep's last crossing, to the last bit, from the sweep's own values at a few points.
// `near`, a pH where the crossing is expected (the exact pHi), only saves points: any value,
// or none, gives the same crossing.
Crossing sweep_crossing(const ChargeTerms& terms, std::optional<double> near = std::nullopt);

}  // namespace solvane
