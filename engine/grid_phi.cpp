#include "engine/grid_phi.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace solvane {
namespace {

constexpr int kSlots = static_cast<int>(std::tuple_size_v<decltype(ChargeTerms::items)>);

std::size_t at(int n, int slot) {
  return static_cast<std::size_t>(n) * kSlots + static_cast<std::size_t>(slot);
}

// Why the search may skip points. Let Q(n) be the exact real value of the sum the sweep rounds,
// with its own Ka and h. Each group's exact term moves one way as h falls, so Q never rises from
// one point to the next. The sweep's value at a point is within about 13 u S of Q, and the rough
// value of rough_charge() within about 13 u S too (u the unit roundoff, S the sum of the counts;
// the fractions never exceed 1). With a bound B above both errors together, a rough value
// above B means Q > 0 there and at every earlier point, so the sweep is positive at all of
// them; a rough value below -B means the sweep is negative there and at every later point.
// Only the points between two such certain points can hold the crossing the scan keeps, and
// those are computed exactly. The absolute part covers underflow.
constexpr double kRelativeBound = 64 * std::numeric_limits<double>::epsilon() / 2;
constexpr double kAbsoluteBound = 1e-300;

}  // namespace

GridPhi::GridPhi(const Workspace& pka_set)
    : template_(charge_terms(pka_set, SideChainCounts{})),
      values_(at(kCurvePoints + 1, 0)),
      fractions_(at(kCurvePoints + 1, 0)) {
  for (int n = 1; n <= kCurvePoints; ++n) {
    const double h = grid_h(n);
    for (int slot = 0; slot < template_.size; ++slot) {
      const ChargeTerm& t = template_.items[slot];
      values_[at(n, slot)] = group_value(t, h);
      fractions_[at(n, slot)] = t.base ? group_value(t, h) : -(t.ka / (h + t.ka));
    }
  }
}

ChargeTerms GridPhi::terms(const SideChainCounts& counts) const {
  ChargeTerms terms = template_;
  set_counts(terms, counts);
  return terms;
}

double GridPhi::charge_at(const ChargeTerms& terms, int n) const {
  const double* value = &values_.at(at(n, 0));
  double charge = 0;
  for (int slot = 0; slot < terms.size; ++slot) {
    charge = add_group(charge, terms.items[slot], value[slot]);
  }
  return charge;
}

double GridPhi::rough_charge(const ChargeTerms& terms, int n) const {
  const double* fraction = &fractions_[at(n, 0)];
  double charge = 0;
  for (int slot = 0; slot < terms.size; ++slot) charge += terms.items[slot].count * fraction[slot];
  return charge;
}

double GridPhi::rounding_bound(const ChargeTerms& terms) const {
  double total = 0;
  for (int slot = 0; slot < terms.size; ++slot) {
    const ChargeTerm& t = terms.items[slot];
    // Negative or overflowing counts break the reasoning above; the slow way needs none of it.
    if (!(t.count >= 0) || !std::isfinite(t.count_ka)) return -1;
    total += t.count;
  }
  const double bound = kRelativeBound * total + kAbsoluteBound;
  return std::isfinite(bound) ? bound : -1;
}

int GridPhi::last_crossing(const ChargeTerms& terms) const {
  const double bound = rounding_bound(terms);
  if (bound < 0) return last_crossing_by_sweep(terms);
  const int negative = first_surely_negative(terms, bound);
  int positive = negative - 1;
  while (positive >= 1 && rough_charge(terms, positive) <= bound) --positive;
  return scan_between(terms, positive, negative);
}

// A point from which the sweep is surely negative to the end, found by bisection; past the
// last point when there is none.
int GridPhi::first_surely_negative(const ChargeTerms& terms, double bound) const {
  if (rough_charge(terms, 1) < -bound) return 1;
  if (rough_charge(terms, kCurvePoints) >= -bound) return kCurvePoints + 1;
  int low = 1;  // not surely negative
  int high = kCurvePoints;
  while (high - low > 1) {
    const int middle = (low + high) / 2;
    if (rough_charge(terms, middle) < -bound) {
      high = middle;
    } else {
      low = middle;
    }
  }
  return high;
}

// The scan over the points strictly between `positive` (surely positive, or 0 for none) and
// `negative` (surely negative, or past the last point).
int GridPhi::scan_between(const ChargeTerms& terms, int positive, int negative) const {
  double previous = positive >= 1 ? 1.0 : 0.0;  // only its sign is read
  int last = 0;
  const int end = std::min(negative, kCurvePoints + 1);
  for (int n = positive + 1; n < end; ++n) {
    const double charge = charge_at(terms, n);
    if (previous > 0 && charge < 0) last = n - 1;
    previous = charge;
  }
  if (negative <= kCurvePoints && previous > 0) last = negative - 1;
  return last;
}

int GridPhi::last_crossing_by_sweep(const ChargeTerms& terms) const {
  int last = 0;
  double previous = charge_at(terms, 1);
  for (int n = 2; n <= kCurvePoints; ++n) {
    const double charge = charge_at(terms, n);
    if (previous > 0 && charge < 0) last = n - 1;
    previous = charge;
  }
  return last;
}

std::optional<double> GridPhi::phi(const ChargeTerms& terms) const {
  const int i = last_crossing(terms);
  if (i == 0) return std::nullopt;
  return (grid_ph(i) + grid_ph(i + 1)) / 2;
}

}  // namespace solvane
