#include "engine/charge_terms.h"

#include <cmath>

namespace solvane {
namespace {

// One ionisable group, in the order its term is applied to each point's charge.
struct TermSpec {
  PkaGroup group;
  int letter;  // letter index of the side chain, or one of the two termini below
  bool base;   // a base adds its protonated fraction, an acid subtracts its dissociated one
};
inline constexpr int kCTerminus = 0;
inline constexpr int kNTerminus = -1;
constexpr std::array<TermSpec, kPkaGroups> kTerms = {{
    {GROUP_CYS, LETTER_C, false},
    {GROUP_ASP, LETTER_D, false},
    {GROUP_GLU, LETTER_E, false},
    {GROUP_TYR, LETTER_Y, false},
    {GROUP_CTERM, kCTerminus, false},
    {GROUP_HIS, LETTER_H, true},
    {GROUP_LYS, LETTER_K, true},
    {GROUP_ARG, LETTER_R, true},
    {GROUP_NTERM, kNTerminus, true},
}};

}  // namespace

SideChainCounts side_chain_counts(const Composition& composition) {
  SideChainCounts counts{};
  for (std::size_t letter = 1; letter < counts.size(); ++letter) {
    counts[letter] = static_cast<double>(composition[letter]);
  }
  return counts;
}

ChargeTerms charge_terms(const PkaSet& pka, const SideChainCounts& counts) {
  ChargeTerms terms;
  for (const TermSpec& spec : kTerms) {
    const std::optional<double> value = pka.pka[spec.group];
    if (!value) continue;
    // Ka once per run: the same power of ten at every point.
    const double ka = std::pow(10.0, -*value);
    if (!std::isfinite(ka)) continue;
    terms.items[terms.size++] = {spec.letter, 0, ka, 0, spec.base};
  }
  set_counts(terms, counts);
  return terms;
}

void set_counts(ChargeTerms& terms, const SideChainCounts& counts) {
  for (int i = 0; i < terms.size; ++i) {
    ChargeTerm& t = terms.items[i];
    t.count = t.letter <= 0 ? 1.0 : counts[t.letter];
    t.count_ka = t.count * t.ka;
    // Many groups of a huge Ka overflow; such a term is left out, as one whose Ka overflows.
    if (!std::isfinite(t.count_ka)) t.count = t.count_ka = 0;
  }
}

}  // namespace solvane
