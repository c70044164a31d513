// The held-out part of each measured file, and the folds of every cross-validation within the
// rest: the rows shuffled by Fisher-Yates with SplitMix64 seeded with the seed, then the row at
// shuffled position k goes to fold k mod 10.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace solvane::accuracy {

// SplitMix64, taken modulo a range: the standard library fixes what its engines produce but
// not what its distributions make of it.
class SplitMix64 {
 public:
  explicit SplitMix64(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15u);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
  }

 private:
  std::uint64_t state_;
};

// ---- The held-out part
//
// Fixed before any fit and touched by no choice: a record is held out when SplitMix64, seeded
// with the 64-bit FNV-1a hash of its upper-cased letters (anything else skipped), gives a first
// number that is 0 modulo 5. About a fifth of each file; a sequence that occurs twice falls on
// one side, so no held-out record has its twin among the fitted ones. Every fit, every choice
// of form, boundary and weight, and every interval calibration sees the other rows only; the
// held-out rows are measured once, at the end.
inline constexpr std::uint64_t kHeldOutOneIn = 5;

inline std::uint64_t letters_hash(std::string_view record) {
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (char c : record) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c < 'A' || c > 'Z') continue;
    hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
  }
  return hash;
}

inline bool is_held_out(std::string_view record) {
  return SplitMix64(letters_hash(record)).next() % kHeldOutOneIn == 0;
}

// The rows (0-based) of the records on one side of the split, in file order.
template <typename Record, typename Letters>
std::vector<int> split_rows(const std::vector<Record>& records, bool held_out, Letters letters) {
  std::vector<int> rows;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (is_held_out(letters(records[i])) == held_out) rows.push_back(static_cast<int>(i));
  }
  return rows;
}

// ---- Folds

inline constexpr int kFolds = 10;

// Fisher-Yates shuffle of the rows with SplitMix64(seed), then the row at shuffled
// position k goes to fold k mod 10.
inline std::vector<int> assign_folds(int count, std::uint64_t seed) {
  std::vector<int> order(count);
  for (int i = 0; i < count; ++i) order[i] = i;
  SplitMix64 random(seed);
  for (int i = count - 1; i > 0; --i) {
    const auto j = static_cast<int>(random.next() % static_cast<std::uint64_t>(i + 1));
    std::swap(order[i], order[j]);
  }
  std::vector<int> fold(count);
  for (int k = 0; k < count; ++k) fold[order[k]] = k % kFolds;
  return fold;
}

inline std::vector<int> rows_where(const std::vector<int>& fold, int which, bool in_fold) {
  std::vector<int> rows;
  for (std::size_t i = 0; i < fold.size(); ++i) {
    if ((fold[i] == which) == in_fold) rows.push_back(static_cast<int>(i));
  }
  return rows;
}

}  // namespace solvane::accuracy
