#include "core/grid_phi.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <tuple>
#include <utility>

namespace solvane {
namespace {

constexpr std::size_t kSlots = std::tuple_size_v<decltype(ChargeTerms::items)>;
// Rough rows are padded to an even length so that they are summed two slots at a time.
constexpr std::size_t kRoughSlots = kSlots + kSlots % 2;

// Why the search may skip points. Let Q(n) be the exact real value of the sum the sweep rounds,
// with its own Ka and h. Each group's exact term moves one way as h falls, so Q never rises from
// one point to the next. The sweep's value at a point is within about 13 u S of Q, and the rough
// value of rough_charge() within about 13 u S too (u the unit roundoff, S the sum of the counts;
// the fractions never exceed 1; the order of the rough sum does not change its bound). With a
// bound B above both errors together, a rough value above B means Q > 0 there and at every
// earlier point, so the sweep is positive at all of them; a rough value below -B means the sweep
// is negative there and at every later point. Only the points between two such certain points
// can hold the crossing the scan keeps, and those are computed exactly. The bound is
// sweep_rounding_bound(): 64 u S, with an absolute part for underflow. Negative or overflowing
// counts break the reasoning; the slow way needs none of it.

// Halving the 1402 gaps between the virtual points 0 and 1402 leaves one after this many steps.
constexpr int kBisections = 11;
static_assert((1 << kBisections) >= kCurvePoints + 1 && (1 << (kBisections - 1)) < kCurvePoints);

std::size_t at(int n, std::size_t slot, std::size_t row_length) {
  return static_cast<std::size_t>(n) * row_length + slot;
}

}  // namespace

GridPhi::GridPhi(const PkaSet& pka, const Termini& termini)
    : template_(charge_terms(pka, GroupCounts{}, termini)),
      values_(at(kCurvePoints + 1, 0, kSlots)),
      fractions_(at(kCurvePoints + 1, 0, kRoughSlots)) {
  // Row 0 stays zero: the bisection may look at the virtual point 0, never at its charge.
  for (int n = 1; n <= kCurvePoints; ++n) {
    const double h = grid_h(n);
    for (int slot = 0; slot < template_.size; ++slot) {
      const ChargeTerm& t = template_.items[slot];
      values_[at(n, slot, kSlots)] = group_value(t, h);
      fractions_[at(n, slot, kRoughSlots)] = t.base ? group_value(t, h) : -(t.ka / (h + t.ka));
    }
  }
}

ChargeTerms GridPhi::terms(const GroupCounts& counts) const {
  ChargeTerms terms = template_;
  set_counts(terms, counts);
  return terms;
}

double GridPhi::charge_at(const ChargeTerms& terms, int n) const {
  const double* value = &values_.at(at(n, 0, kSlots));
  double charge = 0;
  for (int slot = 0; slot < terms.size; ++slot) {
    charge = add_group(charge, terms.items[slot], value[slot]);
  }
  return charge;
}

// Two slots at a time into two sums: the compiler makes vector operations of it. Unused slots
// hold zero counts and zero fractions.
double GridPhi::rough_charge(const RoughCounts& counts, int n) const {
  const double* fraction = &fractions_[at(n, 0, kRoughSlots)];
  double even = 0;
  double odd = 0;
  for (std::size_t slot = 0; slot < kRoughSlots; slot += 2) {
    even += counts[slot] * fraction[slot];
    odd += counts[slot + 1] * fraction[slot + 1];
  }
  return even + odd;
}

Crossing GridPhi::last_crossing(const ChargeTerms& terms) const {
  Crossing crossing = 0;
  last_crossings(&terms, 1, &crossing);
  return crossing;
}

void GridPhi::last_crossings(const ChargeTerms* terms, std::size_t count,
                             Crossing* crossings) const {
  for (std::size_t first = 0; first < count; first += kInterleaved) {
    Group group;
    group.size = std::min(kInterleaved, count - first);
    for (std::size_t i = 0; i < group.size; ++i) {
      const ChargeTerms& t = terms[first + i];
      group.bounds[i] = sweep_rounding_bound(t);
      // Unused slots hold zero counts, so every slot can be summed.
      for (std::size_t slot = 0; slot < group.counts[i].size(); ++slot) {
        group.counts[i][slot] = slot < kSlots ? t.items[slot].count : 0;
      }
    }
    first_surely_negative(group);
    for (std::size_t i = 0; i < group.size; ++i) {
      crossings[first + i] = finish(terms[first + i], group, i);
    }
  }
}

// For each member of the group, a point from which the sweep is surely negative to the end, or
// the point past the last when there is none; by bisection between two virtual points, 0 (not
// surely negative) and 1402 (surely negative). The members advance together: each step's
// arithmetic waits on the previous step's, so one alone would leave the processor idle.
void GridPhi::first_surely_negative(Group& group) const {
  std::array<int, kInterleaved> low{};
  group.negatives.fill(kCurvePoints + 1);
  for (int step = 0; step < kBisections; ++step) {
    for (std::size_t i = 0; i < group.size; ++i) {
      const int middle = (low[i] + group.negatives[i]) / 2;
      // Arithmetic rather than a branch: the outcome is a coin toss the processor cannot guess.
      const int negative = rough_charge(group.counts[i], middle) < -group.bounds[i];
      group.negatives[i] += (middle - group.negatives[i]) * negative;
      low[i] += (middle - low[i]) * (1 - negative);
    }
  }
}

Crossing GridPhi::finish(const ChargeTerms& terms, const Group& group, std::size_t i) const {
  const double bound = group.bounds[i];
  if (bound < 0) return last_crossing_by_sweep(terms);
  const int negative = group.negatives[i];
  int positive = negative - 1;
  while (positive >= 1 && rough_charge(group.counts[i], positive) <= bound) --positive;
  return crossing_between(positive, negative, [&](int n) { return charge_at(terms, n); });
}

Crossing GridPhi::last_crossing_by_sweep(const ChargeTerms& terms) const {
  return crossing_between(0, kCurvePoints + 1, [&](int n) { return charge_at(terms, n); });
}

std::optional<double> GridPhi::phi(const ChargeTerms& terms) const {
  const Crossing crossing = last_crossing(terms);
  if (crossing == 0) return std::nullopt;
  return crossing_ph(crossing);
}

namespace {

// What the tables depend on: each group's pKa in the chain, by its bits (a map cannot order NaN),
// or nothing for a group left out.
using TableKey = std::array<std::pair<bool, std::uint64_t>, kPkaGroups>;

std::uint64_t bits_of(double x) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}

TableKey table_key(const PkaSet& pka, const Termini& termini) {
  TableKey key{};
  for (int group = 0; group < kPkaGroups; ++group) {
    const std::optional<double> value = chain_pka(pka, static_cast<PkaGroup>(group), termini);
    if (value) key[static_cast<std::size_t>(group)] = {true, bits_of(*value)};
  }
  return key;
}

// Enough for every pair of terminal pKa of the built-in sets with rules, and a few sets more;
// each table takes some 200 kB.
constexpr std::size_t kMostSharedTables = 32;

}  // namespace

std::shared_ptr<const GridPhi> shared_grid_phi(const PkaSet& pka, const Termini& termini) {
  static std::mutex guard;
  static std::map<TableKey, std::shared_ptr<const GridPhi>> tables;
  const TableKey key = table_key(pka, termini);
  const std::lock_guard<std::mutex> locked(guard);
  if (const auto found = tables.find(key); found != tables.end()) return found->second;
  // Tables still in use live on with their runs.
  if (tables.size() == kMostSharedTables) tables.clear();
  auto made = std::make_shared<const GridPhi>(pka, termini);
  tables.emplace(key, made);
  return made;
}

}  // namespace solvane
