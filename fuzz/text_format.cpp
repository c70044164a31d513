// The number texts of fields, captions, the plot and the report, against the C library's own
// conversions, and the same whatever the locale: the desktop program runs under the user's
// regional settings, which its toolkit installs as the C library's locale.
//
// The input is a text to read as a number, then optionally a NUL, a pattern, a NUL and a
// decimal separator. The numbers written are the one read and the input's first eight bytes
// taken as a double, which reaches NaN, infinities and subnormals.
#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text_format.h"
#include "property.h"

namespace solvane::fuzz {
namespace {

constexpr double kMax = std::numeric_limits<double>::max();

// The program's own patterns; an input may add one.
const std::vector<std::string> kPatterns = {"000.000", "00.00", "000.00", " 00 ", " 00    "};

// Locales other than "C" to repeat the run under, where this machine has them: one whose decimal
// point is a comma, and one whose decimal point is more than one byte (U+066B in UTF-8).
std::vector<std::string> other_locales() {
  std::vector<std::string> found;
  const auto add_first = [&](std::initializer_list<const char*> names, auto point_fits) {
    for (const char* name : names) {
      if (std::setlocale(LC_ALL, name) != nullptr &&
          point_fits(std::string(std::localeconv()->decimal_point))) {
        found.push_back(name);
        return;
      }
    }
  };
  add_first({"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8"},
            [](const std::string& point) { return point == ","; });
  add_first({"ps_AF.UTF-8", "ps_AF.utf8"},
            [](const std::string& point) { return point.size() > 1; });
  std::setlocale(LC_ALL, "C");
  return found;
}

const std::vector<std::string>& locales() {
  static const std::vector<std::string> found = other_locales();
  return found;
}

std::string printed(const char* format, int width, int precision, double x) {
  const int size = std::snprintf(nullptr, 0, format, width, precision, x);
  std::string text(static_cast<std::size_t>(size) + 1, '\0');
  std::snprintf(text.data(), text.size(), format, width, precision, x);
  text.resize(static_cast<std::size_t>(size));
  return text;
}

// x to the last bit, for messages.
std::string full(double x) {
  return printed("%*.*g", 0, 17, x);
}

// The C library's reading of the whole of `text`; the caller runs under the "C" locale.
double c_read(const std::string& text) {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  require(end == text.c_str() + text.size(), "strtod reads the whole of a number text");
  return value;
}

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

std::uint64_t bits(double x) {
  std::uint64_t b;
  std::memcpy(&b, &x, sizeof b);
  return b;
}

// read_number: blanks, tabs and line feeds dropped, then the longest prefix of the form
// [sign] digits [. digits] [E [sign] digits] with a digit in the mantissa, read as strtod reads
// it with "." as the decimal point; a value beyond the double range is the largest finite one.
void check_read_number(std::string_view text) {
  std::string clean;
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\n') clean.push_back(c);
  }
  std::size_t end = 0;
  if (end < clean.size() && (clean[end] == '+' || clean[end] == '-')) ++end;
  std::size_t digits = 0;
  for (; end < clean.size() && is_digit(clean[end]); ++end) ++digits;
  if (end < clean.size() && clean[end] == '.') {
    for (++end; end < clean.size() && is_digit(clean[end]); ++end) ++digits;
  }
  double expected = 0;
  if (digits > 0) {
    if (end < clean.size() && (clean[end] == 'e' || clean[end] == 'E')) {
      std::size_t k = end + 1;
      if (k < clean.size() && (clean[k] == '+' || clean[k] == '-')) ++k;
      if (k < clean.size() && is_digit(clean[k])) {
        while (k < clean.size() && is_digit(clean[k])) ++k;
        end = k;
      }
    }
    errno = 0;
    expected = c_read(clean.substr(0, end));
    if (errno == ERANGE && std::isinf(expected)) expected = std::copysign(kMax, expected);
  }
  const double value = read_number(text);
  if (bits(value) != bits(expected)) {
    fail("read_number reads what strtod reads of the number at the start",
         printable(text) + " reads " + full(value) + ", strtod " + full(expected));
  }
}

// Digits with at most one point, no 0 leading them (but for zero itself), none trailing after the
// point, and at most 15 significant.
bool tidy_digits(std::string_view text) {
  if (text == "0") return true;
  std::string digits;
  std::size_t points = 0;
  for (char c : text) {
    if (c == '.') {
      ++points;
    } else if (is_digit(c)) {
      digits.push_back(c);
    } else {
      return false;
    }
  }
  const std::size_t significant =
      digits.size() - std::min(digits.find_first_not_of('0'), digits.size());
  const bool trailing = points == 1 && (text.back() == '0' || text.back() == '.');
  return points <= 1 && significant >= 1 && significant <= 15 && text[0] != '0' && !trailing;
}

// number_text: a sign place, then the value to 15 significant digits, plain from 1e-15 to below
// 1e15 and in exponent form outside, without a 0 before the point or trailing zeros after it.
void check_number_text(double x) {
  const std::string text = number_text(x);
  if (print_form(x) != text + " ") fail("print_form is number_text and a blank", printable(text));
  if (std::isnan(x)) {
    require(text == " NaN", "NaN is written \" NaN\"");
    return;
  }
  if (std::isinf(x)) {
    require(text == (x < 0 ? "-Inf" : " Inf"), "an infinity is written \"Inf\" with its sign");
    return;
  }

  const double rounded = c_read(printed("%*.*e", 0, 14, x));
  const std::string shown = printable(text) + " for " + full(x);
  if (text.empty() || text[0] != (x < 0 ? '-' : ' ')) {
    fail("a number text starts with \"-\" or a blank as the value's sign", shown);
  }
  if (c_read(text) != rounded) {
    fail("a number text reads back as the value rounded to 15 significant digits", shown);
  }
  const double read_back = read_number(text);
  if (read_back != (std::isinf(rounded) ? std::copysign(kMax, x) : rounded)) {
    fail("read_number reads a number text back", shown);
  }

  const std::string body = text.substr(1);
  const std::size_t e = body.find('E');
  const double magnitude = std::fabs(rounded);
  const bool plain = magnitude == 0 || (magnitude >= 1e-15 && magnitude < 1e15);
  if ((e == std::string::npos) != plain) {
    fail("the exponent form is used exactly for magnitudes below 1e-15 or from 1e15", shown);
  }
  if (!tidy_digits(body.substr(0, e))) {
    fail("a number text has at most 15 digits, no 0 before them nor after a point", shown);
  }
  if (!plain) {
    const std::string exponent = body.substr(e + 1);
    const bool well_formed = exponent.size() >= 3 && (exponent[0] == '+' || exponent[0] == '-') &&
                             exponent.find_first_not_of("0123456789", 1) == std::string::npos &&
                             body.find('.') == (e > 1 ? 1 : std::string::npos);
    if (!well_formed) fail("an exponent form is d.dddE+dd", shown);
  }
}

// round_label: the value to three decimals, halves up, as a number text; empty when the
// rounding leaves the double range.
void check_round_label(double x) {
  const std::string label = round_label(x);
  const std::string shown = printable(label) + " for " + full(x);
  if (label.empty() != !std::isfinite(1000 * x)) {
    fail("a label is empty exactly when the value is not finite in thousandths", shown);
  }
  if (label.empty() || std::fabs(x) > 1e9) return;
  require(label == number_text(c_read(label)), "a label is a number text");
  const std::size_t point = label.find('.');
  if (point != std::string::npos && label.size() - point - 1 > 3) {
    fail("a label has at most three decimals", shown);
  }
  // printf rounds exact halves of the binary value to even; a label rounds its thousandths
  // halves up. They may differ only by a thousandth, and only where the value is nearly a half.
  const double thousandths = 1000 * x;
  const double from_half = std::fabs(thousandths - std::floor(thousandths) - 0.5);
  const double slack =
      1e-6 + 4 * (std::nextafter(std::fabs(thousandths), kMax) - std::fabs(thousandths));
  const double c_rounded = c_read(printed("%*.*f", 0, 3, x));
  const double difference = std::fabs(c_read(label) - c_rounded);
  if (difference != 0 && !(from_half <= slack && difference < 0.0011)) {
    fail("a label is the value rounded to thousandths",
         shown + " where printf gives " + printed("%*.*f", 0, 3, x));
  }
}

// decade_of: the power of ten with as many digits as the value rounded to an integer, 1 for
// anything below 10 and for what has no digits.
void check_decade_of(double x) {
  const double step = decade_of(x);
  if (x == 0 || !std::isfinite(x)) {
    require(step == 1, "the decade of 0 or of no number is 1");
    return;
  }
  double power = 1;
  while (power < step && std::isfinite(power)) power *= 10;
  require(power == step, "a decade is a power of ten");
  // Powers of ten are exact in a double up to 1e22, so printf writes them as 1 and zeros.
  if (std::fabs(x) >= 1e22) return;
  const std::size_t digits = printed("%*.*f", 0, 0, std::fabs(x)).size();
  if (printed("%*.*f", 0, 0, step) != "1" + std::string(digits - 1, '0')) {
    fail("a decade has as many digits as the rounded value", full(x) + " gives " + full(step));
  }
}

// A pattern as the program's are: a prefix, digit places, optionally a point and decimal places,
// then a suffix; no 0 in the prefix or suffix and no point in the prefix.
struct Pattern {
  std::string prefix;
  int places = 0;
  int decimals = 0;
  std::string suffix;
};

std::optional<Pattern> pattern_of(const std::string& text) {
  Pattern p;
  const std::size_t first = text.find('0');
  if (first == std::string::npos || text.find('.') < first) return std::nullopt;
  p.prefix = text.substr(0, first);
  std::size_t at = first;
  for (; at < text.size() && text[at] == '0'; ++at) ++p.places;
  if (at + 1 < text.size() && text[at] == '.' && text[at + 1] == '0') {
    for (++at; at < text.size() && text[at] == '0'; ++at) ++p.decimals;
  }
  p.suffix = text.substr(at);
  if (p.suffix.find('0') != std::string::npos) return std::nullopt;
  return p;
}

// format_pattern against printf("%0*.*f"), where both keep every digit they print within the
// value's 15 significant digits. The program rounds its 15-digit decimal text half away from
// zero; printf rounds the exact binary value, halves to even. So printf is given the double
// nearest the 15-digit text, or at an exact half of that text, the next double away from zero.
void check_format_pattern(double x, const std::string& pattern_text, const std::string& separator) {
  const std::optional<Pattern> pattern = pattern_of(pattern_text);
  if (!pattern || !std::isfinite(x)) return;
  const std::string fifteen = printed("%*.*e", 0, 14, std::fabs(x));  // d.dddddddddddddde+XX
  const int point = std::atoi(fifteen.c_str() + fifteen.find('e') + 1) + 1;
  if (point + pattern->decimals > 15) return;
  const std::string digits = fifteen.substr(0, 1) + fifteen.substr(2, 14);
  const int dropped = point + pattern->decimals;  // the first digit rounded away
  const bool half = dropped >= 0 && dropped < 15 && digits[dropped] == '5' &&
                    digits.find_first_not_of('0', dropped + 1) == std::string::npos;
  double value = std::copysign(c_read(fifteen), x);
  if (half) value = std::nextafter(value, std::copysign(HUGE_VAL, x));
  const int width = pattern->places + (pattern->decimals > 0 ? pattern->decimals + 1 : 0) +
                    (std::signbit(value) ? 1 : 0);
  std::string c_text = printed("%0*.*f", width, pattern->decimals, value);
  const bool negative = c_text[0] == '-';
  if (negative) c_text.erase(0, 1);
  const bool zero = c_text.find_first_not_of("0.") == std::string::npos;
  const std::size_t c_point = c_text.find('.');
  std::string expected = (negative && !zero ? "-" : "") + pattern->prefix;
  expected += c_text.substr(0, c_point);
  if (c_point != std::string::npos) expected += separator + c_text.substr(c_point + 1);
  expected += pattern->suffix;

  const std::string text = format_pattern(x, pattern_text, separator);
  if (text != expected) {
    fail("format_pattern fills the pattern as printf(\"%0*.*f\") rounds, halves away from zero",
         full(x) + " in " + printable(pattern_text) + " gives " + printable(text) + ", expected " +
             printable(expected));
  }
}

struct Input {
  std::string text;
  std::vector<std::string> patterns = kPatterns;
  std::string separator = ",";
  std::vector<double> values;
};

Input split(std::string_view bytes) {
  Input in;
  const std::size_t end_of_text = std::min(bytes.find('\0'), bytes.size());
  in.text = bytes.substr(0, end_of_text);
  if (end_of_text < bytes.size()) {
    const std::string_view rest = bytes.substr(end_of_text + 1);
    const std::size_t end_of_pattern = std::min(rest.find('\0'), rest.size());
    in.patterns.emplace_back(rest.substr(0, end_of_pattern));
    if (end_of_pattern < rest.size()) in.separator = rest.substr(end_of_pattern + 1);
  }
  in.values.push_back(read_number(in.text));
  if (bytes.size() >= sizeof(double)) {
    double raw;
    std::memcpy(&raw, bytes.data(), sizeof raw);
    in.values.push_back(raw);
  }
  return in;
}

// Everything the functions give for the input, in one text, to compare runs under two locales.
std::string outputs(const Input& in) {
  std::string all = std::to_string(bits(read_number(in.text)));
  for (double x : in.values) {
    all += " | " + number_text(x) + " | " + round_label(x) + " | " +
           std::to_string(bits(decade_of(x)));
    for (const std::string& pattern : in.patterns) {
      all += " | " + format_pattern(x, pattern, ".") + " | " +
             format_pattern(x, pattern, in.separator);
    }
  }
  return all;
}

}  // namespace
}  // namespace solvane::fuzz

using namespace solvane::fuzz;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  for (const std::string& name : locales()) {
    std::fprintf(stderr, "also run under %s\n", name.c_str());
  }
  if (locales().empty()) std::fprintf(stderr, "no locale but \"C\" to run under\n");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Input in = split(std::string_view(reinterpret_cast<const char*>(data), size));
  std::setlocale(LC_ALL, "C");
  check_read_number(in.text);
  for (double x : in.values) {
    check_number_text(x);
    check_round_label(x);
    check_decade_of(x);
    for (const std::string& pattern : in.patterns) {
      check_format_pattern(x, pattern, ".");
      check_format_pattern(x, pattern, in.separator);
    }
  }
  const std::string in_c = outputs(in);
  for (const std::string& name : locales()) {
    std::setlocale(LC_ALL, name.c_str());
    const std::string there = outputs(in);
    std::setlocale(LC_ALL, "C");
    if (there != in_c) {
      fail("number texts are the same under any locale",
           name + " writes " + printable(there) + " where \"C\" writes " + printable(in_c));
    }
  }
  return 0;
}
