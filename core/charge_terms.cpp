#include "core/charge_terms.h"

#include <cmath>
#include <numbers>

namespace solvane {
namespace {

// One ionisable group, in the order its term is applied to each point's charge.
struct TermSpec {
  PkaGroup group;
  bool base;  // a base adds its protonated fraction, an acid subtracts its dissociated one
};
constexpr std::array<TermSpec, kPkaGroups> kTerms = {{
    {GROUP_CYS, false},
    {GROUP_ASP, false},
    {GROUP_GLU, false},
    {GROUP_TYR, false},
    {GROUP_CTERM, false},
    {GROUP_HIS, true},
    {GROUP_LYS, true},
    {GROUP_ARG, true},
    {GROUP_NTERM, true},
}};

}  // namespace

ChargeTerms charge_terms(const PkaSet& pka, const GroupCounts& counts, const Termini& termini) {
  ChargeTerms terms;
  for (const TermSpec& spec : kTerms) {
    const std::optional<double> value = chain_pka(pka, spec.group, termini);
    if (!value) continue;
    // Ka once per run: the same power of ten at every point.
    const double ka = std::pow(10.0, -*value);
    if (!std::isfinite(ka)) continue;
    terms.items[terms.size++] = {spec.group, 0, ka, 0, spec.base};
  }
  set_counts(terms, counts);
  return terms;
}

void set_counts(ChargeTerms& terms, const GroupCounts& counts) {
  for (int i = 0; i < terms.size; ++i) {
    ChargeTerm& t = terms.items[i];
    t.count = counts[t.group];
    t.count_ka = t.count * t.ka;
    // Many groups of a huge Ka overflow; such a term is left out, as one whose Ka overflows.
    if (!std::isfinite(t.count_ka)) t.count = t.count_ka = 0;
  }
}

double charge_at_ph(const ChargeTerms& terms, double ph) {
  return net_charge(terms, std::exp(-std::numbers::ln10 * ph));
}

}  // namespace solvane
