/*
 * Reads a typed pH and a typed residue number. Each is trimmed of blanks first and refused, as
 * nothing, on any character that does not belong.
 */
#include "engine/typed_numbers.h"

#include "core/number_reading.h"

#include <charconv>
#include <string>

namespace solvane {
namespace {

constexpr std::string_view kBlanks = " \t\r\n\v\f";
constexpr double kLowestPh = 0;
constexpr double kHighestPh = 14;
constexpr std::size_t kMostResidueDigits = 18;

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::optional<double> read_typed_ph(std::string_view typed) {
  std::string number(trimmed(typed));
  int points = 0;
  int digits = 0;
  for (char& c : number) {
    // Commas become points before counting, so "7,5" reads as 7.5 and "7,5.1" is refused.
    if (c == ',') c = '.';  // the decimal comma of many regions
    if (c == '.') {
      ++points;
    } else if (is_digit(c)) {
      ++digits;
    } else {
      return std::nullopt;
    }
  }
  // Points alone, or an all-blank text, have no digit.
  if (digits == 0 || points > 1) return std::nullopt;
  double ph = 0;
  const char* end = number.data() + number.size();
  const auto [stop, error] = read_number(number.data(), end, ph, NumberForm::fixed);
  // The number must use the whole text; 0 and 14 themselves are accepted.
  if (error != std::errc() || stop != end || ph < kLowestPh || ph > kHighestPh) {
    return std::nullopt;
  }
  return ph;
}

std::optional<std::int64_t> read_residue_number(std::string_view typed) {
  const std::string_view digits = trimmed(typed);
  // With 18 digits at most, the value stays at or below 10^18 - 1, so it never overflows int64.
  if (digits.empty() || digits.size() > kMostResidueDigits) return std::nullopt;
  std::int64_t number = 0;
  for (const char c : digits) {
    if (!is_digit(c)) return std::nullopt;
    number = number * 10 + (c - '0');
  }
  return number;
}

}  // namespace solvane
