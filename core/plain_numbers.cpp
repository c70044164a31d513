#include "core/plain_numbers.h"

#include <charconv>
#include <cmath>
#include <iterator>

// Header-only, so that the browser's build, which has no compiled fmt, writes the same digits.
#define FMT_HEADER_ONLY
#include <dragonbox/dragonbox.h>
#include <fmt/format.h>

namespace solvane {
namespace {

int digit_count(std::uint64_t n) {
  int count = 1;
  while (n >= 10) n /= 10, ++count;
  return count;
}

// Not a number or infinite.
void append_special(std::string& out, double x) {
  if (std::signbit(x)) out += '-';
  out += std::isnan(x) ? "nan" : "inf";
}

// digits x 10^exponent written as d.ddde+XX, the exponent with at least two digits.
void append_scientific_digits(std::string& out, const std::string& digits, int exponent) {
  out += digits[0];
  if (digits.size() > 1) out.append(".").append(digits, 1);
  const int power = exponent + static_cast<int>(digits.size()) - 1;
  out += power < 0 ? "e-" : "e+";
  const int magnitude = std::abs(power);
  if (magnitude < 10) out += '0';
  out += std::to_string(magnitude);
}

void append_fixed_digits(std::string& out, const std::string& digits, int exponent) {
  const int count = static_cast<int>(digits.size());
  if (exponent >= 0) {
    out.append(digits).append(static_cast<std::size_t>(exponent), '0');
  } else if (count + exponent > 0) {
    const auto point = static_cast<std::size_t>(count + exponent);
    out.append(digits, 0, point).append(".").append(digits, point);
  } else {
    out.append("0.").append(static_cast<std::size_t>(-exponent - count), '0').append(digits);
  }
}

std::size_t fixed_length(int count, int exponent) {
  if (exponent >= 0) return static_cast<std::size_t>(count + exponent);
  if (count + exponent > 0) return static_cast<std::size_t>(count + 1);
  return static_cast<std::size_t>(2 - exponent);
}

std::size_t scientific_length(int count, int exponent) {
  const int power = std::abs(exponent + count - 1);
  return static_cast<std::size_t>(count + (count > 1 ? 1 : 0) + 2 +
                                  std::max(2, digit_count(power)));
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

// The shortest digits that read back as x, written fixed or with an exponent, whichever is
// shorter (fixed on a tie): the form std::to_chars gives, so that no text changes with the
// library that writes it.
void append_exact(std::string& out, double x) {
  if (x == 0) return out.push_back('0');  // -0.0 too: a zero has no sign
  if (!std::isfinite(x)) return append_special(out, x);
  const auto decimal = jkj::dragonbox::to_decimal(x);
  const std::string digits = std::to_string(decimal.significand);
  const int count = static_cast<int>(digits.size());
  if (fixed_length(count, decimal.exponent) <= scientific_length(count, decimal.exponent)) {
    // A whole number is written with all its digits, those past the shortest included: the
    // double's exact value, as the C++ library writes it.
    if (decimal.exponent > 0) return append_fixed(out, x, 0);
    if (decimal.is_negative) out += '-';
    append_fixed_digits(out, digits, decimal.exponent);
  } else {
    if (decimal.is_negative) out += '-';
    append_scientific_digits(out, digits, decimal.exponent);
  }
}

void append_fixed(std::string& out, double x, int decimals) {
  if (!std::isfinite(x)) return append_special(out, x);
  const std::size_t start = out.size();
  fmt::format_to(std::back_inserter(out), "{:.{}f}", x, decimals);
  drop_sign_of_zero(out, start);
}

void append_scientific(std::string& out, double x, int decimals) {
  if (!std::isfinite(x)) return append_special(out, x);
  fmt::format_to(std::back_inserter(out), "{:.{}e}", x, decimals);
}

void append_count(std::string& out, std::uint64_t n) {
  char text[24];
  const auto result = std::to_chars(text, text + sizeof text, n);
  out.append(text, result.ptr);
}

}  // namespace solvane
