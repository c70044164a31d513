#include "core/text_format.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <limits>
#include <string>

#include "core/encoding.h"
#include "core/number_reading.h"
#include "core/plain_numbers.h"

namespace solvane {
namespace {

// The decimal digits and exponent of |x| rounded to `digits` significant digits:
// |x| = 0.d1d2d3... x 10^(point).
struct Decimal {
  std::string digits;  // no trailing zeros; "0" for zero
  int point = 0;       // digits before the decimal point (may be negative or zero)
};

// The digits follow no locale: under a locale whose decimal point is not ".", the C library's
// printf would write that point into them.
Decimal to_decimal(double magnitude, int significant) {
  std::string text;  // "d.ddddde[+-]xx"
  append_scientific(text, magnitude, significant - 1);
  const auto e = text.find('e');
  Decimal d;
  d.digits.push_back(text[0]);
  if (significant > 1) d.digits.append(text.substr(2, e - 2));
  const int exponent = std::stoi(text.substr(e + 1));
  d.point = exponent + 1;
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits == "0") d.point = 1;
  return d;
}

std::string plain_digits(const Decimal& d) {
  const int n = static_cast<int>(d.digits.size());
  std::string out;
  if (d.point <= 0) {
    out.assign(1, '.').append(static_cast<std::size_t>(-d.point), '0').append(d.digits);
  } else if (d.point >= n) {
    out = d.digits + std::string(d.point - n, '0');
  } else {
    out = d.digits.substr(0, d.point) + "." + d.digits.substr(d.point);
  }
  return out;
}

std::string exponent_digits(const Decimal& d) {
  std::string out = d.digits.substr(0, 1);
  if (d.digits.size() > 1) out.append(1, '.').append(d.digits, 1);
  const int exponent = d.point - 1;
  const std::string magnitude = std::to_string(std::abs(exponent));
  out.append(1, 'E').append(1, exponent < 0 ? '-' : '+');
  if (magnitude.size() < 2) out.append(1, '0');
  return out + magnitude;
}

}  // namespace

std::string number_text(double x) {
  if (std::isnan(x)) return " NaN";
  const std::string sign = x < 0 ? "-" : " ";
  if (std::isinf(x)) return sign + "Inf";
  const double magnitude = std::fabs(x);
  if (magnitude == 0) return " 0";
  const Decimal d = to_decimal(magnitude, 15);
  const bool plain = d.point >= -14 && d.point <= 15;
  return sign + (plain ? plain_digits(d) : exponent_digits(d));
}

std::string print_form(double x) {
  return number_text(x) + " ";
}

std::string format_pattern(double x, std::string_view pattern, std::string_view decimal_separator) {
  const auto point = pattern.find('.');
  const auto first_zero = pattern.find('0');
  const auto last_zero = pattern.rfind('0');
  int int_places = 0;
  int decimals = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '0') continue;
    if (point != std::string_view::npos && i > point) {
      ++decimals;
    } else {
      ++int_places;
    }
  }
  // Round on the 15-digit decimal form, halves away from zero, as a user reading 5.945 expects.
  Decimal d = std::isfinite(x) ? to_decimal(std::fabs(x), 15) : Decimal{"0", 1};
  const int keep = d.point + decimals;  // digits kept after rounding
  std::string digits = d.digits;
  if (keep < static_cast<int>(digits.size())) {
    const bool up = keep >= 0 && digits[keep] >= '5';
    digits = keep > 0 ? digits.substr(0, keep) : std::string();
    int i = static_cast<int>(digits.size()) - 1;
    if (up) {
      while (i >= 0 && digits[i] == '9') digits[i--] = '0';
      if (i >= 0) {
        ++digits[i];
      } else {
        digits.insert(digits.begin(), '1');
        ++d.point;
      }
    }
  }
  digits.resize(std::max(0, d.point + decimals), '0');
  // Split into integer and decimal digits, padding the integer part to the pattern's places.
  std::string int_part = d.point > 0 ? digits.substr(0, d.point) : std::string();
  std::string dec_part = digits.substr(std::max(0, d.point));
  if (d.point < 0) dec_part = std::string(std::min(decimals, -d.point), '0') + dec_part;
  dec_part.resize(decimals, '0');
  if (static_cast<int>(int_part.size()) < int_places) {
    int_part.insert(0, int_places - int_part.size(), '0');
  }
  const bool negative = x < 0 && (int_part + dec_part).find_first_not_of('0') != std::string::npos;

  std::string out = negative ? "-" : "";
  out.append(pattern.substr(0, first_zero == std::string_view::npos ? pattern.size() : first_zero));
  if (first_zero == std::string_view::npos) return out;
  out += int_part;
  if (decimals > 0) out.append(decimal_separator).append(dec_part);
  out.append(pattern.substr(last_zero + 1));
  return out;
}

double read_number(std::string_view text) {
  std::string clean;
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\n') clean.push_back(c);
  }
  // Keep the longest prefix that is a number: [sign] digits [. digits] [E [sign] digits].
  std::size_t i = 0;
  const auto digit = [&](std::size_t k) {
    return k < clean.size() && clean[k] >= '0' && clean[k] <= '9';
  };
  if (i < clean.size() && (clean[i] == '+' || clean[i] == '-')) ++i;
  const std::size_t mantissa_start = i;
  bool any_digit = false;
  while (digit(i)) ++i, any_digit = true;
  if (i < clean.size() && clean[i] == '.') {
    ++i;
    while (digit(i)) ++i, any_digit = true;
  }
  if (!any_digit) return 0;
  std::size_t end = i;
  if (i < clean.size() && (clean[i] == 'e' || clean[i] == 'E')) {
    std::size_t k = i + 1;
    if (k < clean.size() && (clean[k] == '+' || clean[k] == '-')) ++k;
    if (digit(k)) {
      while (digit(k)) ++k;
      end = k;
    }
  }
  const bool negative = clean[0] == '-';
  double value = 0;
  const char* first = clean.data() + mantissa_start;
  const auto [ptr, ec] = read_number(first, clean.data() + end, value);
  if (ec == std::errc::result_out_of_range) {
    // Tell overflow from underflow by the decimal exponent of the first significant digit.
    std::string_view number(first, end - mantissa_start);
    const auto e = number.find_first_of("eE");
    std::string_view mantissa = number.substr(0, e);
    long long exponent = 0;
    if (e != std::string_view::npos) {
      std::string_view exp_text = number.substr(e + 1);
      const bool exp_negative = !exp_text.empty() && exp_text[0] == '-';
      if (!exp_text.empty() && (exp_text[0] == '+' || exp_text[0] == '-'))
        exp_text.remove_prefix(1);
      for (char c : exp_text)
        exponent = std::min<long long>(exponent * 10 + (c - '0'), 1'000'000'000);
      if (exp_negative) exponent = -exponent;
    }
    const auto dot = mantissa.find('.');
    const auto int_len =
        static_cast<long long>(dot == std::string_view::npos ? mantissa.size() : dot);
    const auto first_nonzero = static_cast<long long>(mantissa.find_first_not_of("0."));
    const long long position =
        first_nonzero < int_len ? int_len - first_nonzero : int_len - first_nonzero + 1;
    value = position + exponent > 0 ? std::numeric_limits<double>::max() : 0.0;
  }
  return negative ? -value : value;
}

std::string round_label(double x) {
  const double rounded = std::floor(1000 * x + 0.5) / 1000;
  if (!std::isfinite(rounded)) return "";
  return number_text(rounded);
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return lower(x) == lower(y); });
}

double decade_of(double x) {
  if (x == 0 || !std::isfinite(x)) return 1;
  const double n = std::fabs(std::nearbyint(x));  // halves to even in the default rounding mode
  double step = 1;
  while (n >= 10 * step) step *= 10;
  return step;
}

std::string usable_decimal_separator(std::string_view separator) {
  const std::string in_code_page = utf8_to_cp1252(separator);
  const bool one_character = in_code_page.size() == 1 && cp1252_to_utf8(in_code_page) == separator;
  return one_character ? std::string(separator) : std::string(".");
}

std::string regional_decimal_separator() {
  // The user's settings are read into a locale object of their own: the program's own locale,
  // which every other number text relies on, is never changed.
  const locale_t user = ::newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
  if (user == static_cast<locale_t>(nullptr)) return ".";
  const std::string separator = ::nl_langinfo_l(RADIXCHAR, user);
  ::freelocale(user);
  return usable_decimal_separator(separator);
}

}  // namespace solvane
