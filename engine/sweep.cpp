#include "engine/sweep.h"

#include <array>
#include <cmath>

namespace solvane {
namespace {

// The pH of each point and its hydrogen-ion activity 10^-pH. The pH is accumulated, never
// computed from the point number, so the last point is 13.999999999999746, not 14. Both depend
// on nothing else, so they are computed once for the whole program.
struct Grid {
  std::array<double, kCurvePoints + 1> ph{};
  std::array<double, kCurvePoints + 1> h{};
  Grid() {
    int n = 0;
    for (double x = 0; x <= 14 && n < kCurvePoints; x += 0.01) {
      ++n;
      ph[n] = x;
      h[n] = std::pow(10.0, -x);
    }
  }
};

const Grid& grid() {
  static const Grid instance;
  return instance;
}

// One ionisable group, in the order its term is applied to each point's charge.
struct TermSpec {
  int letter;  // letter index of the side chain, or one of the two termini below
  bool base;   // a base adds its protonated fraction, an acid subtracts its dissociated one
};
inline constexpr int kCTerminus = 0;
inline constexpr int kNTerminus = -1;
constexpr std::array<TermSpec, 9> kTerms = {{
    {LETTER_C, false},
    {LETTER_D, false},
    {LETTER_E, false},
    {LETTER_Y, false},
    {kCTerminus, false},
    {LETTER_H, true},
    {LETTER_K, true},
    {LETTER_R, true},
    {kNTerminus, true},
}};

// Stores a fraction only when its arithmetic stayed in range; otherwise the cleared 0 stays.
void store(double& slot, double value) {
  if (std::isfinite(value)) slot = value;
}

void species_fractions(Workspace& ws, int n, double h) {
  const bool four = ws.mode == MODE_ACIDIC || ws.mode == MODE_BASIC;
  const bool three = ws.mode == MODE_NEUTRAL;
  if (!(four || three) || !ws.ka1 || !ws.ka2 || (four && !ws.ka3)) return;
  const double ka1 = *ws.ka1;
  const double ka2 = *ws.ka2;
  if (four) {
    const double ka3 = *ws.ka3;
    store(ws.fraction1[n], 1 / (1 + ka1 / h + ka1 * ka2 / h / h + ka1 * (ka2 * ka3) / h / h / h));
  } else {
    store(ws.fraction1[n], 1 / (1 + ka1 / h + ka1 * ka2 / h / h));
  }
  store(ws.fraction2[n], ws.fraction1[n] * (ka1 / h));
  store(ws.fraction3[n], ws.fraction2[n] * ka2 / h);
  if (four) store(ws.fraction4[n], ws.fraction3[n] * *ws.ka3 / h);
}

}  // namespace

ChargeTerms charge_terms(const Workspace& pka_set, const SideChainCounts& counts) {
  ChargeTerms terms;
  for (const TermSpec& group : kTerms) {
    const double pka = group.letter == kCTerminus   ? pka_set.pka_cterm
                       : group.letter == kNTerminus ? pka_set.pka_nterm
                                                    : pka_set.pka[group.letter];
    // Ka once per run: the same power of ten at every point.
    const double ka = std::pow(10.0, -pka);
    if (!std::isfinite(ka)) continue;
    terms.items[terms.size++] = {group.letter, 0, ka, 0, group.base};
  }
  set_counts(terms, counts);
  return terms;
}

void set_counts(ChargeTerms& terms, const SideChainCounts& counts) {
  for (int i = 0; i < terms.size; ++i) {
    ChargeTerm& t = terms.items[i];
    t.count = t.letter <= 0 ? 1.0 : counts[t.letter];
    t.count_ka = t.count * t.ka;
  }
}

double grid_ph(int n) {
  return grid().ph.at(n);
}

double grid_h(int n) {
  return grid().h.at(n);
}

void charge_sweep(Workspace& ws) {
  ws.npoints = 0;
  for (int n = 1; n <= kCurvePoints; ++n) {
    ws.charge[n] = ws.fraction1[n] = ws.fraction2[n] = ws.fraction3[n] = ws.fraction4[n] = 0;
  }
  SideChainCounts counts{};
  for (std::size_t letter = 1; letter < counts.size(); ++letter) {
    counts[letter] = static_cast<double>(ws.composition[letter]);
  }
  const ChargeTerms terms = charge_terms(ws, counts);
  const Grid& points = grid();
  for (int n = 1; n <= kCurvePoints; ++n) {
    ws.npoints = static_cast<int16_t>(n);
    const double h = points.h[n];
    ws.charge[n] = net_charge(terms, h);
    ws.ph[n] = points.ph[n];
    species_fractions(ws, n, h);
  }
}

void scan_isoelectric(Workspace& ws, const std::function<void(double phi)>& found) {
  for (int i = 1; i < ws.npoints; ++i) {
    if (ws.charge[i] > 0 && ws.charge[i + 1] < 0) {
      ws.phi = (ws.ph[i] + ws.ph[i + 1]) / 2;
      found(*ws.phi);
    }
  }
}

}  // namespace solvane
