/*
 * Counts the bytes four at a time, one lane each; of() sums the four lanes.
 */
#include "core/byte_counts.h"

namespace solvane {

void ByteCounts::add(const char* begin, const char* end) {
  const auto* p = reinterpret_cast<const unsigned char*>(begin);
  const auto* stop = reinterpret_cast<const unsigned char*>(end);
  while (stop - p >= static_cast<std::ptrdiff_t>(kLanes)) {
    ++lanes_[0][p[0]];
    ++lanes_[1][p[1]];
    ++lanes_[2][p[2]];
    ++lanes_[3][p[3]];
    p += kLanes;
  }
  // The tail goes to lane 0: for 7 bytes, the loop takes 4 and this takes 3.
  for (; p != stop; ++p) ++lanes_[0][*p];
}

}  // namespace solvane
