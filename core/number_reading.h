// Numbers read from text as the program reads them everywhere: "." as the decimal point whatever
// the locale, and the same double on every build, the browser's included, whose C++ library reads
// no floating-point text of its own.
#pragma once

#include <charconv>

namespace solvane {

enum class NumberForm {
  general,  // fixed or scientific: "7", "7.4", "1e-3"
  fixed,    // no exponent: "7.4" (reading stops before an "e")
};

// Reads a double from [first, last) as std::from_chars does: no leading blank or "+", the end
// of what was read in `ptr`, std::errc::invalid_argument when nothing is a number, and
// std::errc::result_out_of_range, `value` untouched, when the number overflows or underflows to
// zero.
std::from_chars_result read_number(const char* first, const char* last, double& value,
                                   NumberForm form = NumberForm::general);

}  // namespace solvane
