// The net charge of a chain as a sum of Henderson-Hasselbalch terms, one per ionisable group,
// applied in a fixed order so that every caller gets the same value to the last bit.
#pragma once

#include <array>

#include "core/chain.h"
#include "core/pka_set.h"

namespace solvane {

// One ionisable group of a run: which one, how many there are, its Ka, and count * Ka, the
// numerator of an acid's term.
struct ChargeTerm {
  PkaGroup group = GROUP_NTERM;
  double count = 0;
  double ka = 0;
  double count_ka = 0;
  bool base = false;
};

// The groups of a run in the order their terms are applied to each point's charge.
struct ChargeTerms {
  std::array<ChargeTerm, kPkaGroups> items{};
  int size = 0;
};

// The terms of a run from the pKa values of `pka` for a chain with these ends, and the counts.
// A group the set leaves out, or whose power of ten leaves the double range, is left out.
ChargeTerms charge_terms(const PkaSet& pka, const GroupCounts& counts, const Termini& termini = {});

// Gives the terms the counts of another chain, keeping their Ka: a run over many sequences with
// one pKa set computes no power of ten per sequence. A term whose count times Ka leaves the
// double range is left out.
void set_counts(ChargeTerms& terms, const GroupCounts& counts);

// What a group contributes at a point depends on the point only through one number: the
// protonated fraction of a base, the denominator h + Ka of an acid. It depends on nothing but
// the pKa set and the point, so a table of it stands in exactly for recomputing it.
inline double group_value(const ChargeTerm& t, double h) {
  return t.base ? 1 - t.ka / (h + t.ka) : h + t.ka;
}

// One term applied to a point's charge. The rounding of each step is part of the result, so
// every caller goes through here, term by term in order.
inline double add_group(double charge, const ChargeTerm& t, double value) {
  return t.base ? charge + t.count * value : charge - t.count_ka / value;
}

// The net charge at hydrogen-ion activity h, exactly as the sweep computes each point.
inline double net_charge(const ChargeTerms& terms, double h) {
  double charge = 0;
  for (int i = 0; i < terms.size; ++i) {
    charge = add_group(charge, terms.items[i], group_value(terms.items[i], h));
  }
  return charge;
}

// The net charge at any pH, on the continuous curve.
double charge_at_ph(const ChargeTerms& terms, double ph);

}  // namespace solvane
