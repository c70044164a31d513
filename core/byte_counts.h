// How many times each byte occurs in a stretch of text: the one pass over the input that both the
// program and its speed baseline make.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace solvane {

class ByteCounts {
 public:
  // Adds every byte of [begin, end). Consecutive bytes go to different lanes, so a run of one
  // letter does not wait on its own previous increment.
  void add(const char* begin, const char* end);
  std::uint64_t of(unsigned char byte) const {
    return lanes_[0][byte] + lanes_[1][byte] + lanes_[2][byte] + lanes_[3][byte];
  }

 private:
  static constexpr std::size_t kLanes = 4;
  std::array<std::array<std::uint64_t, 256>, kLanes> lanes_{};
};

}  // namespace solvane
