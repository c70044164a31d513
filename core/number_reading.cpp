/*
 * Wraps fast_float so a double is read with "." as the decimal point, in general or fixed form. It
 * also reports two outcomes fast_float passes silently as std::errc::result_out_of_range: an
 * infinity from text that spells none, and a zero from nonzero digits.
 */
#include "core/number_reading.h"

#include <fast_float/fast_float.h>

#include <algorithm>
#include <cmath>

namespace solvane {
namespace {

bool spells_infinity(const char* first, const char* last) {
  if (first != last && *first == '-') ++first;
  return first != last && (*first == 'i' || *first == 'I');
}

// Whether the digits before any exponent hold one that is not zero: a number that reads as zero
// then underflowed.
bool has_nonzero_digit(const char* first, const char* last) {
  const char* exponent = std::find_if(first, last, [](char c) { return c == 'e' || c == 'E'; });
  return std::any_of(first, exponent, [](char c) { return c >= '1' && c <= '9'; });
}

}  // namespace

std::from_chars_result read_number(const char* first, const char* last, double& value,
                                   NumberForm form) {
  const auto format = form == NumberForm::fixed ? fast_float::chars_format::fixed
                                                : fast_float::chars_format::general;
  double read = 0;
  const auto result = fast_float::from_chars(first, last, read, format);
  if (result.ec != std::errc()) return {result.ptr, result.ec};
  const bool overflow = std::isinf(read) && !spells_infinity(first, result.ptr);
  // "1e-400" reads as 0 but holds a 1, so it is refused; "0.000" and "0e5" read as zero rightly.
  const bool underflow = read == 0 && has_nonzero_digit(first, result.ptr);
  if (overflow || underflow) return {result.ptr, std::errc::result_out_of_range};
  value = read;
  return {result.ptr, std::errc()};
}

}  // namespace solvane
