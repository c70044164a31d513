// GridPhi, the pHi search that skips most of the curve, and sweep_crossing(), the same without
// tables, against the full sweep and its scan to the last bit, on pKa sets and chains the input
// chooses, far beyond real proteins.
//
// The input, front to back: for each of the nine groups a kind byte and its value; a byte for
// the number of terminal rules, and for each a byte naming the terminus and residue, then a pKa
// as above; two bytes for the chain's first and last residues; a byte for the number of chains;
// for each chain the counts of the nine groups, each a kind byte and its value; a byte that,
// when odd, is followed by a group, a point and a step count: that group's pKa is moved to where
// the first chain's charge at that point is nearest zero, then that many doubles up or down;
// last, up to 62 points at which to compare the charge.
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/chain.h"
#include "core/charge_terms.h"
#include "core/curve.h"
#include "core/exact_phi.h"
#include "core/grid_phi.h"
#include "core/sweep_crossing.h"
#include "input_bytes.h"
#include "property.h"

namespace solvane::fuzz {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kTiny = std::numeric_limits<double>::denorm_min();

// Enough to compare the charge where the input wants it, few enough to keep the runs fast.
constexpr std::size_t kMostPoints = 64;

// pKa values at the edges: Ka overflowing, underflowing to subnormals or to 0, or not a number.
constexpr std::array<double, 16> kWildPka = {kInf,   -kInf, kNaN, kMax,  -kMax,  kTiny,
                                             -kTiny, 0.0,   -0.0, 308.5, -308.5, 323.5,
                                             324,    330,   400,  -400};

// Counts no sequence has: negative, fractional, beyond 2^53 or the double range.
constexpr std::array<double, 16> kWildCounts = {-1,    -1e7, 0.5,    1e-300, 0x1p53 + 2, 1e17,
                                                1e300, kMax, kInf,   kNaN,   kTiny,      -0.0,
                                                3e7,   1e22, 0x1p63, 2.5};

// x moved by `steps` doubles up or down.
double nudged(double x, int steps) {
  for (; steps > 0; --steps) x = std::nextafter(x, kInf);
  for (; steps < 0; ++steps) x = std::nextafter(x, -kInf);
  return x;
}

// Where the sweep's rounding decides the sign is where the search must not guess: an acid and a
// base whose pKa is a grid point's pH, in equal numbers, cancel there to the last bits. So a pKa
// may be a grid point's pH, a few doubles off, or the same as an earlier group's, and a count
// the same as an earlier count.
std::optional<double> take_pka(InputBytes& in, const PkaSet& earlier, int group) {
  const unsigned kind = in.take<std::uint8_t>() % 16;
  if (kind == 0) return std::nullopt;  // the group does not titrate
  if (kind == 1) return std::bit_cast<double>(in.take<std::uint64_t>());
  if (kind == 2) return kWildPka[in.take<std::uint8_t>() % kWildPka.size()];
  if (kind == 7 || kind == 8) {
    const double ph = grid_ph(1 + in.take<std::uint16_t>() % kCurvePoints);
    return nudged(ph, static_cast<std::int8_t>(in.take<std::uint8_t>()) % 8);
  }
  if ((kind == 9 || kind == 10) && group > 0) return earlier.pka[in.take<std::uint8_t>() % group];
  // Hundredths, as the pKa sets write them.
  if (kind <= 10) return static_cast<std::int16_t>(in.take<std::uint16_t>()) / 100.0;
  return in.between(-300, 300);
}

// A rule the input leaves without a pKa is no rule: the terminus keeps the group's own pKa.
void take_rule(InputBytes& in, PkaSet& pka) {
  const unsigned which = in.take<std::uint8_t>();
  TerminalRule& rule = which % 2 == 0 ? pka.nterm_by_first : pka.cterm_by_last;
  rule[which / 2 % rule.size()] = take_pka(in, pka, kPkaGroups);
}

// An upper-case letter, or 0 for a chain whose end is unknown.
char take_residue(InputBytes& in) {
  const unsigned byte = in.take<std::uint8_t>() % 32;
  return byte < 26 ? static_cast<char>('A' + byte) : 0;
}

double take_count(InputBytes& in, const GroupCounts& counts, int taken) {
  const unsigned kind = in.take<std::uint8_t>() % 8;
  if (kind == 6 && taken > 0) return counts[in.take<std::uint8_t>() % taken];
  if (kind <= 2 || kind == 6) return in.take<std::uint8_t>();
  if (kind <= 4) return in.take<std::uint32_t>() % 10'000'001;
  if (kind == 5) return static_cast<double>(in.take<std::uint64_t>() % (std::uint64_t{1} << 53));
  return kWildCounts[in.take<std::uint8_t>() % kWildCounts.size()];
}

// One group's pKa moved until the sweep's charge of `counts` at point n is as near zero as a
// double pKa allows, where only the sweep's rounding tells its sign. Any pKa raises the charge:
// an acid keeps more protons, a base takes more.
double pka_near_zero(PkaSet pka, int group, const GroupCounts& counts, const Termini& termini,
                     int n) {
  double low = -40;
  double high = 60;
  for (;;) {
    const double middle = low + (high - low) / 2;
    if (middle <= low || middle >= high) return high;  // no double lies between them
    pka.pka[group] = middle;
    if (net_charge(charge_terms(pka, counts, termini), grid_h(n)) < 0) {
      low = middle;
    } else {
      high = middle;
    }
  }
}

std::uint64_t bits(double x) {
  return std::bit_cast<std::uint64_t>(x);
}

std::string number(double x) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", x);
  return text;
}

std::string describe(const PkaSet& pka, const Termini& termini, const GroupCounts& counts) {
  std::string text = "pKa by group";
  for (const std::optional<double>& value : pka.pka) text += " " + (value ? number(*value) : "-");
  const auto rules = [&](const TerminalRule& rule, const char* terminus, char residue) {
    if (residue == 0 || !rule[residue - 'A']) return;
    text += std::string("; ") + terminus + " " + residue + " " + number(*rule[residue - 'A']);
  };
  rules(pka.nterm_by_first, "nterm", termini.first);
  rules(pka.cterm_by_last, "cterm", termini.last);
  text += "; counts by group";
  for (double count : counts) text += " " + number(count);
  return text;
}

bool same_terms(const ChargeTerms& a, const ChargeTerms& b) {
  if (a.size != b.size) return false;
  for (int i = 0; i < a.size; ++i) {
    const ChargeTerm& x = a.items[i];
    const ChargeTerm& y = b.items[i];
    if (x.group != y.group || x.base != y.base || bits(x.count) != bits(y.count) ||
        bits(x.ka) != bits(y.ka) || bits(x.count_ka) != bits(y.count_ka)) {
      return false;
    }
  }
  return true;
}

// The scan's last change from strictly positive to strictly negative, read off the whole curve:
// i for one between points i and i + 1, -i for an exact zero at point i between the two signs;
// 0 for none.
Crossing last_crossing_of(const TitrationCurve& curve) {
  Crossing last = 0;
  const CurveValues& q = curve.charge;
  for (int i = 1; i < curve.npoints; ++i) {
    if (q[i] > 0 && q[i + 1] < 0) last = i;
    if (i + 2 <= curve.npoints && q[i] > 0 && q[i + 1] == 0 && q[i + 2] < 0) last = -(i + 1);
  }
  return last;
}

}  // namespace
}  // namespace solvane::fuzz

using namespace solvane;
using namespace solvane::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  InputBytes in(data, size);
  PkaSet pka;
  for (int group = 0; group < kPkaGroups; ++group) pka.pka[group] = take_pka(in, pka, group);
  for (unsigned rules = in.take<std::uint8_t>() % 4; rules > 0; --rules) take_rule(in, pka);
  Termini termini;
  termini.first = take_residue(in);
  termini.last = take_residue(in);
  std::vector<GroupCounts> chains(1 + in.take<std::uint8_t>() % 16);
  for (GroupCounts& counts : chains) {
    counts = {};
    for (int group = 0; group < kPkaGroups; ++group) counts[group] = take_count(in, counts, group);
  }
  if (in.take<std::uint8_t>() % 2 == 1) {
    const int group = in.take<std::uint8_t>() % kPkaGroups;
    const int n = 1 + in.take<std::uint16_t>() % kCurvePoints;
    const int steps = static_cast<std::int8_t>(in.take<std::uint8_t>()) % 16;
    pka.pka[group] = nudged(pka_near_zero(pka, group, chains[0], termini, n), steps);
  }
  std::vector<int> points = {1, kCurvePoints};
  while (!in.empty() && points.size() < kMostPoints) {
    points.push_back(1 + in.take<std::uint16_t>() % kCurvePoints);
  }

  const GridPhi grid(pka, termini);
  auto curve = std::make_unique<TitrationCurve>();
  std::vector<ChargeTerms> all_terms;
  std::vector<int> one_by_one;
  for (const GroupCounts& counts : chains) {
    const std::string shown = describe(pka, termini, counts);
    const ChargeTerms terms = grid.terms(counts);
    const ChargeTerms sweep_terms = charge_terms(pka, counts, termini);
    if (!same_terms(terms, sweep_terms)) fail("GridPhi's terms are the sweep's terms", shown);
    *curve = titration_curve(sweep_terms);
    const int expected = last_crossing_of(*curve);
    const std::vector<double> phis = isoelectric_points(*curve);

    const int found = grid.last_crossing(terms);
    if (found != expected) {
      fail("the grid search finds the sweep's last crossing",
           shown + ": point " + std::to_string(found) + " for " + std::to_string(expected));
    }
    // The search without tables, from the exact root as the Python module starts it and from
    // nowhere.
    for (const std::optional<double> near : {exact_phi(sweep_terms), std::optional<double>()}) {
      const int searched = sweep_crossing(sweep_terms, near);
      if (searched != expected) {
        fail("the search without tables finds the sweep's last crossing",
             shown + ": point " + std::to_string(searched) + " for " + std::to_string(expected));
      }
    }
    const std::optional<double> phi = grid.phi(terms);
    if (phi.has_value() != !phis.empty() || (phi && bits(*phi) != bits(phis.back()))) {
      fail("the grid pHi is the sweep's last pHi, to the last bit",
           shown + ": " + (phi ? number(*phi) : "none") + " for " +
               (phis.empty() ? "none" : number(phis.back())));
    }
    std::vector<int> compared = points;
    if (expected > 0) compared.insert(compared.end(), {expected, expected + 1});
    for (int n : compared) {
      if (bits(grid.charge_at(terms, n)) != bits(curve->charge[n])) {
        fail("charge_at is the sweep's charge, to the last bit",
             shown + ": point " + std::to_string(n) + " " + number(grid.charge_at(terms, n)) +
                 " for " + number(curve->charge[n]));
      }
    }
    all_terms.push_back(terms);
    one_by_one.push_back(found);
  }

  std::vector<int> together(all_terms.size(), -1);
  grid.last_crossings(all_terms.data(), all_terms.size(), together.data());
  require(together == one_by_one, "last_crossings of many at once finds each one's crossing");
  return 0;
}
