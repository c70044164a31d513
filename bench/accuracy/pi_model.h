// Isoelectric points from a protein's composition: the exact pI of a pKa set, where the
// Henderson-Hasselbalch net charge is zero, and the measured pI our fitted model expects.
#pragma once

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

namespace solvane::accuracy {

// The titrating groups, in the column order of the published pKa tables.
enum Group : int { CTERM, ASP, GLU, CYS, TYR, NTERM, LYS, ARG, HIS };
inline constexpr int kGroups = 9;

// Side-chain letter of each group; the termini have none.
inline constexpr std::array<char, kGroups> kGroupLetter = {0, 'D', 'E', 'C', 'Y', 0, 'K', 'R', 'H'};
inline constexpr std::array<bool, kGroups> kGroupIsAcid = {true,  true,  true,  true, true,
                                                           false, false, false, false};

// A pKa per group. A group that a set leaves out holds kDoesNotTitrate, so it adds no charge
// instead of titrating at pKa 0.
using PkaSet = std::array<double, kGroups>;
inline constexpr double kDoesNotTitrate = std::numeric_limits<double>::quiet_NaN();
inline bool titrates(double pka) {
  return !std::isnan(pka);
}

// How many of each letter A..Z a stretch of sequence holds, upper-cased. Any letter is a
// residue, X, B, Z and U included; other bytes are not.
using LetterCounts = std::array<int, 26>;

inline int letter_index(char c) {
  if (c >= 'a' && c <= 'z') return c - 'a';
  if (c >= 'A' && c <= 'Z') return c - 'A';
  return -1;
}

inline LetterCounts count_letters(std::string_view sequence) {
  LetterCounts counts{};
  for (char c : sequence) {
    if (const int letter = letter_index(c); letter >= 0) ++counts[letter];
  }
  return counts;
}

// The letters of the first `residues` residues, or of all when the chain is shorter.
inline LetterCounts count_leading_letters(std::string_view sequence, int residues) {
  LetterCounts counts{};
  for (char c : sequence) {
    const int letter = letter_index(c);
    if (letter < 0) continue;
    if (residues-- == 0) break;
    ++counts[letter];
  }
  return counts;
}

// How many of each group a chain carries. Counts are real numbers so that a stretch of the
// chain can count in part.
using GroupCounts = std::array<double, kGroups>;

inline GroupCounts side_chain_counts(const LetterCounts& letters) {
  GroupCounts counts{};
  for (int g = 0; g < kGroups; ++g) {
    if (kGroupLetter[g] != 0) counts[g] = letters[kGroupLetter[g] - 'A'];
  }
  return counts;
}

// One free N terminus and one C terminus, and the side chains of the letters.
inline GroupCounts chain_counts(const LetterCounts& letters) {
  GroupCounts counts = side_chain_counts(letters);
  counts[NTERM] = 1;
  counts[CTERM] = 1;
  return counts;
}

inline constexpr double kLn10 = 2.30258509299404568402;

// Taylor coefficients 1/k! of e^z up to z^14: the first term left out is below 1e-17 of the
// sum for |z| < 0.35.
inline constexpr std::array<double, 15> kExpTaylor = [] {
  std::array<double, 15> c{};
  c[0] = 1;
  for (int k = 1; k < 15; ++k) c[k] = c[k - 1] / k;
  return c;
}();

// 10^x from IEEE basic arithmetic and exact scaling only. A library's pow may round the last
// bit differently from one platform to the next, and the fits built on this must give the
// same digits everywhere. Relative error is a few units in the last place.
inline double ten_to(double x) {
  constexpr double kLog2Of10 = 3.32192809488736234787;
  // log10(2) split so that n * kLog10Of2High is exact for every |n| < 2^21.
  constexpr double kLog10Of2High = 0x1.34413508p-2;
  constexpr double kLog10Of2Low = 0x1.f79fef311f12bp-34;
  const double n = std::round(x * kLog2Of10);                             // 10^x = 2^n * e^z
  const double z = ((x - n * kLog10Of2High) - n * kLog10Of2Low) * kLn10;  // |z| < 0.35
  double sum = kExpTaylor.back();
  for (int k = static_cast<int>(kExpTaylor.size()) - 2; k >= 0; --k) sum = sum * z + kExpTaylor[k];
  return std::ldexp(sum, static_cast<int>(n));
}

// The charge of one composition under one pKa set, as a function of pH. Dissociation
// constants are worked out once, so each pH costs one power of ten.
class ChargeCurve {
 public:
  ChargeCurve(const PkaSet& pka, const GroupCounts& counts) : counts_(counts) {
    for (int g = 0; g < kGroups; ++g) ka_[g] = titrates(pka[g]) ? ten_to(-pka[g]) : 0;
  }

  // Bases carry their protonated share h / (h + Ka), acids lose their dissociated share
  // Ka / (h + Ka), at hydrogen-ion activity h = 10^-pH.
  double net_charge(double ph) const {
    const double h = ten_to(-ph);
    double charge = 0;
    for (int g = 0; g < kGroups; ++g) {
      if (counts_[g] == 0 || ka_[g] == 0) continue;
      charge +=
          kGroupIsAcid[g] ? -counts_[g] * ka_[g] / (h + ka_[g]) : counts_[g] * h / (h + ka_[g]);
    }
    return charge;
  }

  // -dq/dpH, in charges per pH unit: ln 10 times each group's count times its charged share s
  // times (1 - s). A small value is a flat curve, whose root any error of charge moves far.
  double buffering(double ph) const {
    const double h = ten_to(-ph);
    double sum = 0;
    for (int g = 0; g < kGroups; ++g) {
      if (counts_[g] == 0 || ka_[g] == 0) continue;
      sum += counts_[g] * h * ka_[g] / ((h + ka_[g]) * (h + ka_[g]));
    }
    return kLn10 * sum;
  }

 private:
  GroupCounts counts_;
  std::array<double, kGroups> ka_{};  // 0 for a group that does not titrate
};

inline constexpr double kLowestPh = 0;
inline constexpr double kHighestPh = 14;
// Halvings of [0, 14] down to 1.2e-14 pH: a fixed count gives the same root on every run.
inline constexpr int kBisections = 50;

// The pH between 0 and 14 where a charge that only falls as the pH rises is zero, or nothing
// when it keeps one sign over the whole range. There is one root at most, so bisection cannot
// miss it.
template <typename Charge>
std::optional<double> charge_root(const Charge& charge) {
  double positive_side = kLowestPh;
  double negative_side = kHighestPh;
  if (charge.net_charge(positive_side) <= 0 || charge.net_charge(negative_side) >= 0) {
    return std::nullopt;
  }
  for (int i = 0; i < kBisections; ++i) {
    const double mid = (positive_side + negative_side) / 2;
    (charge.net_charge(mid) > 0 ? positive_side : negative_side) = mid;
  }
  return (positive_side + negative_side) / 2;
}

inline std::optional<double> exact_pi(const ChargeCurve& curve) {
  return charge_root(curve);
}

inline std::optional<double> exact_pi(const PkaSet& pka, const LetterCounts& letters) {
  return exact_pi(ChargeCurve(pka, chain_counts(letters)));
}

// The predicted measured pI. Proteins are often measured after their first residues, a signal,
// transit or pro-peptide, have been cut off, while their sequences still hold them. The model
// does not guess which ones lost them: each of the first `leading_residues` residues counts
// `leading_weight`, the share of that stretch the fit finds still present on average, and the
// pKa values are fitted together with that weight. The termini always count one.
struct PredictionModel {
  PkaSet pka{};
  int leading_residues = 0;
  double leading_weight = 1;
};

// The groups of a chain whose first residues count in part. `leading` holds the letters of the
// first min(leading_residues, length) residues.
inline GroupCounts weighted_chain_counts(const LetterCounts& whole, const LetterCounts& leading,
                                         double leading_weight) {
  GroupCounts counts = chain_counts(whole);
  const GroupCounts head = side_chain_counts(leading);
  for (int g = 0; g < kGroups; ++g) counts[g] -= (1 - leading_weight) * head[g];
  return counts;
}

// One root-finding per protein.
inline std::optional<double> predicted_pi(const PredictionModel& model, const LetterCounts& whole,
                                          const LetterCounts& leading) {
  return exact_pi(
      ChargeCurve(model.pka, weighted_chain_counts(whole, leading, model.leading_weight)));
}

// The same from a sequence, for callers that have it whole.
inline std::optional<double> predicted_pi(const PredictionModel& model, std::string_view sequence) {
  return predicted_pi(model, count_letters(sequence),
                      count_leading_letters(sequence, model.leading_residues));
}

// A predicted pI with the slope of the model's charge there, which the interval's width
// follows.
struct Prediction {
  double pi = 0;
  double buffering = 0;
};

inline std::optional<Prediction> predict_protein(const PredictionModel& model,
                                                 std::string_view sequence) {
  const ChargeCurve curve(
      model.pka, weighted_chain_counts(count_letters(sequence),
                                       count_leading_letters(sequence, model.leading_residues),
                                       model.leading_weight));
  const auto pi = exact_pi(curve);
  if (!pi) return std::nullopt;
  return Prediction{*pi, curve.buffering(*pi)};
}

}  // namespace solvane::accuracy
