// The folds of every cross-validation here: the rows shuffled by Fisher-Yates with SplitMix64
// seeded with the seed, then the row at shuffled position k goes to fold k mod 10.
#pragma once

#include <cstdint>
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
