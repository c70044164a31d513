// The fuzzer's bytes taken as numbers, front to back. An exhausted input gives zeros, so every
// input, however short, decodes to something.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace solvane::fuzz {

class InputBytes {
 public:
  InputBytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool empty() const { return pos_ == size_; }

  // The next sizeof(T) bytes, little-endian, as an unsigned integer or a double's bits.
  template <typename T>
  T take() {
    unsigned char bytes[sizeof(T)] = {};
    for (std::size_t i = 0; i < sizeof(T) && pos_ < size_; ++i) bytes[i] = data_[pos_++];
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
  }

  // A double uniformly spread over [low, high].
  double between(double low, double high) {
    const double unit = static_cast<double>(take<std::uint64_t>() >> 11) * 0x1p-53;
    return low + (high - low) * unit;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

}  // namespace solvane::fuzz
