// Numbers as the program writes and reads them in fields, captions, the plot and the report.
#pragma once

#include <string>
#include <string_view>

namespace solvane {

// A blank before a number >= 0, "-" before a negative one, then the magnitude to 15
// significant digits without trailing zeros and without a 0 before the point:
// 8 -> " 8", 0.25 -> " .25", -0.75 -> "-.75". Magnitudes from 1e15 up or below 1e-15
// take the exponent form: " 1E+300", "-2.5E-20".
std::string number_text(double x);

// number_text followed by one blank: how numbers go into the report and onto the plot.
std::string print_form(double x);

// Formats x with a pattern such as "000.000" or " 00 ": each 0 is a digit place, the value is
// rounded half away from zero to the pattern's decimals, the point becomes `decimal_separator`,
// other characters are copied, and a negative value is led by "-".
std::string format_pattern(double x, std::string_view pattern, std::string_view decimal_separator);

// Reads the number at the start of a text the way the pKa fields do: blanks, tabs and line
// feeds are ignored, "." is the only decimal point, reading stops at the first character that
// cannot continue the number, and a text without digits reads as 0. A number beyond the double
// range gives the largest finite value with its sign, an underflow gives 0.
double read_number(std::string_view text);

// x rounded to three decimals, halves up, as number_text; empty when x is not finite.
std::string round_label(double x);

// Whether two texts are the same but for the case of their ASCII letters: how names typed by
// the user are compared.
bool equal_ignoring_case(std::string_view a, std::string_view b);

// The power of ten used as the step of the charge grid for a net charge x (never 0).
double decade_of(double x);

// The decimal separator of the user's regional number format. One that is not a single
// character of the reports' code page (Windows-1252) becomes ".".
std::string regional_decimal_separator();

// `separator` when it is a single character of Windows-1252, "." otherwise.
std::string usable_decimal_separator(std::string_view separator);

}  // namespace solvane
