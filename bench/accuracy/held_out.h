// The one measurement on the held-out records: a model's RMSD against its reference set's on the
// same records, with a paired bootstrap of the difference, and the rule that decides whether the
// model ships. Pure and stateless; standard C++ only.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "folds.h"

namespace solvane::accuracy {

// Resamples of the held-out records, drawn with replacement by SplitMix64 seeded with 1 (record
// index = next() modulo the count); the interval is that of the middle 95 % of the differences.
inline constexpr int kResamples = 2000;
inline constexpr std::uint64_t kBootstrapSeed = 1;
inline constexpr int kResamplesOutsideEachEnd = kResamples / 40;  // 2.5 %

struct PairedDifference {
  int records = 0;  // where both give a pI
  double model_rmsd = 0;
  double reference_rmsd = 0;
  double difference = 0;  // model minus reference
  double low = 0;         // the 2.5th and 97.5th percentiles of the resampled differences
  double high = 0;
};

// The model ships where it beats the reference by more than the measurement's uncertainty: its
// RMSD lower in the whole 95 % interval of the paired difference.
inline bool model_ships(const PairedDifference& d) {
  return d.high < 0;
}

// Squared errors of the two methods on the same records: the records where either gives no pI
// are left out of both.
struct PairedSquares {
  std::vector<double> model;
  std::vector<double> reference;
};

inline double rmsd_of(const std::vector<double>& squares) {
  double sum = 0;
  for (double s : squares) sum += s;
  return std::sqrt(sum / static_cast<double>(squares.size()));
}

inline PairedDifference paired_bootstrap(const PairedSquares& squares) {
  const std::size_t n = squares.model.size();
  PairedDifference d;
  d.records = static_cast<int>(n);
  if (n == 0) return d;
  d.model_rmsd = rmsd_of(squares.model);
  d.reference_rmsd = rmsd_of(squares.reference);
  d.difference = d.model_rmsd - d.reference_rmsd;
  SplitMix64 random(kBootstrapSeed);
  std::vector<double> differences;
  differences.reserve(kResamples);
  for (int k = 0; k < kResamples; ++k) {
    double model = 0, reference = 0;
    for (std::size_t j = 0; j < n; ++j) {
      const auto i = static_cast<std::size_t>(random.next() % n);
      model += squares.model[i];
      reference += squares.reference[i];
    }
    const auto count = static_cast<double>(n);
    differences.push_back(std::sqrt(model / count) - std::sqrt(reference / count));
  }
  std::sort(differences.begin(), differences.end());
  d.low = differences[kResamplesOutsideEachEnd];
  d.high = differences[kResamples - 1 - kResamplesOutsideEachEnd];
  return d;
}

}  // namespace solvane::accuracy
