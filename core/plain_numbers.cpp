#include "core/plain_numbers.h"

#include <charconv>

namespace solvane {
namespace {

// Enough for any double in the shortest or a fixed form with a few decimals.
constexpr std::size_t kRoom = 400;

template <typename... Format>
void append_chars(std::string& out, Format... format) {
  char text[kRoom];
  const auto result = std::to_chars(text, text + kRoom, format...);
  if (result.ec == std::errc()) out.append(text, result.ptr);
}

// A number that reads as zero has no sign: "-0.000" would say a charge is negative when the
// text cannot tell it from zero.
void drop_sign_of_zero(std::string& out, std::size_t start) {
  if (out.size() > start && out[start] == '-' &&
      out.find_first_not_of("0.", start + 1) == std::string::npos) {
    out.erase(start, 1);
  }
}

}  // namespace

void append_exact(std::string& out, double x) {
  append_chars(out, x == 0 ? 0.0 : x);
}

void append_fixed(std::string& out, double x, int decimals) {
  const std::size_t start = out.size();
  append_chars(out, x, std::chars_format::fixed, decimals);
  drop_sign_of_zero(out, start);
}

void append_count(std::string& out, std::uint64_t n) {
  append_chars(out, n);
}

}  // namespace solvane
