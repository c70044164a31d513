// The isoelectric point a sweep and its scan find, without computing the whole curve: what runs
// over a proteome need, one sequence after another with one pKa set.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "core/charge_terms.h"
#include "core/curve.h"
#include "core/pka_set.h"
#include "core/sweep_crossing.h"

namespace solvane {

class GridPhi {
 public:
  // Tables for the pKa values of `pka`, in chains with these ends.
  explicit GridPhi(const PkaSet& pka, const Termini& termini = {});

  // The terms of a chain with this pKa set; no power of ten is computed.
  ChargeTerms terms(const GroupCounts& counts) const;

  // The last change from strictly positive to strictly negative, as isoelectric_points() keeps
  // it (see Crossing); 0 when the charge never changes sign.
  Crossing last_crossing(const ChargeTerms& terms) const;

  // last_crossing() of `count` compositions at once, faster than one by one.
  void last_crossings(const ChargeTerms* terms, std::size_t count, Crossing* crossings) const;

  // The scan's pHi: the midpoint of the last crossing's two points.
  std::optional<double> phi(const ChargeTerms& terms) const;

  // The sweep's charge at point n (1..1401), to the last bit.
  double charge_at(const ChargeTerms& terms, int n) const;

  // The same scan over every point of the sweep: the slow way, for terms outside the range
  // where the fast one can bound its rounding.
  Crossing last_crossing_by_sweep(const ChargeTerms& terms) const;

 private:
  static constexpr std::size_t kInterleaved = 8;
  using RoughCounts = std::array<double, 10>;

  // The compositions searched together.
  // Filled member by member before use, so not cleared.
  struct Group {
    std::size_t size;
    std::array<RoughCounts, kInterleaved> counts;
    std::array<double, kInterleaved> bounds;  // negative: search by the slow way
    std::array<int, kInterleaved> negatives;
  };

  double rough_charge(const RoughCounts& counts, int n) const;
  void first_surely_negative(Group& group) const;
  Crossing finish(const ChargeTerms& terms, const Group& group, std::size_t i) const;

  ChargeTerms template_;
  // By point then term: group_value() of each term, and its signed fraction (the protonated
  // fraction of a base, minus the dissociated fraction of an acid) in rows padded to 10.
  std::vector<double> values_;
  std::vector<double> fractions_;
};

// The tables of `pka` for chains with these ends, made once and shared by the runs of the process
// that titrate with the same values: a library called again and again (the Python module) then
// builds them once rather than at every call, and its memory is not mapped afresh each time.
// Safe from any thread.
std::shared_ptr<const GridPhi> shared_grid_phi(const PkaSet& pka, const Termini& termini = {});

}  // namespace solvane
