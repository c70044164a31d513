// The published pKa sets, written out here from their tables (Cterm, Asp, Glu, Cys, Tyr,
// Nterm, Lys, Arg, His; NaN where a group does not titrate), and an isoelectric point computed
// from them by plain bisection: the tests' own reference, independent of the program's tables
// and root finders.
#pragma once

#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace solvane::testing {

inline constexpr double kNo = std::numeric_limits<double>::quiet_NaN();

struct PublishedSet {
  std::string name;
  // Cterm, Asp, Glu, Cys, Tyr, Nterm, Lys, Arg, His
  std::array<double, 9> pka;
  std::map<char, double> nterm_rules;  // by the chain's first residue
  std::map<char, double> cterm_rules;  // by its last residue
};

inline const std::vector<PublishedSet>& published_sets() {
  static const std::vector<PublishedSet> sets = {
      {"default", {2.2, 3.8, 4.25, 8.33, 10.07, 9.69, 10.53, 12.48, 6.01}, {}, {}},
      {"lehninger", {2.2, 3.8, 4.25, 8.33, 10.07, 9.69, 10.53, 12.48, 6.0}, {}, {}},
      {"tanford", {3.5, 4.5, 4.6, 9.3, 9.7, 8.0, 10.4, 12.0, 6.2}, {}, {}},
      {"ipc2_protein", {6.065, 3.766, 4.497, 7.89, 11.491, 5.779, 9.247, 10.223, 5.492}, {}, {}},
      {"ipc2_peptide", {2.977, 3.969, 4.504, 9.454, 9.153, 7.947, 8.165, 11.493, 6.439}, {}, {}},
      {"ipc_protein", {2.869, 3.872, 4.412, 7.555, 10.85, 9.094, 9.052, 11.84, 5.637}, {}, {}},
      {"ipc_peptide", {2.383, 3.887, 4.317, 8.297, 10.071, 9.564, 10.517, 12.503, 6.018}, {}, {}},
      {"emboss_ipc", {3.6, 3.9, 4.1, 8.5, 10.1, 8.6, 10.8, 12.5, 6.5}, {}, {}},
      {"emboss", {3.6, 3.9, 4.1, 8.5, 10.1, 7.5, 10.8, 12.5, 6.5}, {}, {}},
      {"dtaselect", {3.1, 4.4, 4.4, 8.5, 10.0, 8.0, 10.0, 12.0, 6.5}, {}, {}},
      {"solomon", {2.4, 3.9, 4.3, 8.3, 10.1, 9.6, 10.5, 12.5, 6.0}, {}, {}},
      {"sillero", {3.2, 4.0, 4.5, 9.0, 10.0, 8.2, 10.4, 12.0, 6.4}, {}, {}},
      {"rodwell", {3.1, 3.68, 4.25, 8.33, 10.07, 8.0, 11.5, 11.5, 6.0}, {}, {}},
      {"patrickios", {4.2, 4.2, 4.2, kNo, kNo, 11.2, 11.2, 11.2, kNo}, {}, {}},
      {"wikipedia", {3.65, 3.9, 4.07, 8.18, 10.46, 8.2, 10.54, 12.48, 6.04}, {}, {}},
      {"grimsley", {3.3, 3.5, 4.2, 6.8, 10.3, 7.7, 10.5, 12.04, 6.6}, {}, {}},
      {"lehninger_book", {2.34, 3.86, 4.25, 8.33, 10.0, 9.69, 10.5, 12.4, 6.0}, {}, {}},
      {"bjellqvist",
       {3.55, 4.05, 4.45, 9.0, 10.0, 7.5, 10.0, 12.0, 5.98},
       {{'A', 7.59}, {'M', 7.0}, {'S', 6.93}, {'P', 8.36}, {'T', 6.82}, {'V', 7.44}, {'E', 7.7}},
       {{'D', 4.55}, {'E', 4.75}}},
      {"toseland", {3.19, 3.6, 4.29, 6.87, 9.61, 8.71, 10.45, 12.0, 6.33}, {}, {}},
      {"thurlkill", {3.67, 3.67, 4.25, 8.55, 9.84, 8.0, 10.4, 12.0, 6.54}, {}, {}},
      {"nozaki", {3.8, 4.0, 4.4, 9.5, 9.6, 7.5, 10.4, 12.0, 6.3}, {}, {}},
      {"dawson", {3.2, 3.9, 4.3, 8.3, 10.1, 8.2, 10.5, 12.0, 6.0}, {}, {}},
  };
  return sets;
}

// A chain as the reference sees it: its letters, and how many free termini, bridges and
// modified Lys it has.
struct ReferenceChain {
  std::string letters;  // upper case
  long double nterm = 1;
  long double cterm = 1;
  long double disulfides = 0;
  long double modified_lys = 0;
};

inline long double reference_net_charge(const PublishedSet& set, const ReferenceChain& chain,
                                        long double ph) {
  const auto count = [&](char letter) {
    long double n = 0;
    for (char c : chain.letters) n += c == letter;
    return n;
  };
  const char first = chain.letters.empty() ? 0 : chain.letters.front();
  const char last = chain.letters.empty() ? 0 : chain.letters.back();
  const double nterm = set.nterm_rules.count(first) ? set.nterm_rules.at(first) : set.pka[5];
  const double cterm = set.cterm_rules.count(last) ? set.cterm_rules.at(last) : set.pka[0];
  const auto positive = [&](long double n, double pka) {
    return std::isnan(pka) ? 0.0L : n / (1 + std::pow(10.0L, ph - pka));
  };
  const auto negative = [&](long double n, double pka) {
    return std::isnan(pka) ? 0.0L : n / (1 + std::pow(10.0L, pka - ph));
  };
  return positive(chain.nterm, nterm) + positive(count('K') - chain.modified_lys, set.pka[6]) +
         positive(count('R'), set.pka[7]) + positive(count('H'), set.pka[8]) -
         negative(chain.cterm, cterm) - negative(count('D'), set.pka[1]) -
         negative(count('E'), set.pka[2]) -
         negative(count('C') - 2 * chain.disulfides, set.pka[3]) - negative(count('Y'), set.pka[4]);
}

// Where the charge crosses zero between pH 0 and 14, by bisection; nothing when it does not.
inline std::optional<double> reference_pi(const PublishedSet& set, const ReferenceChain& chain) {
  long double low = 0;
  long double high = 14;
  if (reference_net_charge(set, chain, low) <= 0 || reference_net_charge(set, chain, high) >= 0) {
    return std::nullopt;
  }
  for (int step = 0; step < 100; ++step) {
    const long double middle = (low + high) / 2;
    (reference_net_charge(set, chain, middle) > 0 ? low : high) = middle;
  }
  return static_cast<double>((low + high) / 2);
}

}  // namespace solvane::testing
