/*
 * Writes one titration curve as comma-separated text: a header naming pH, charge and the species
 * columns, then one row per grid point. The numbers are in their shortest exact form.
 * species_column trims a species label for people to read, and grid_label turns a point number
 * into its pH text.
 */
#include "core/curve_table.h"

#include "core/curves_table.h"
#include "core/plain_numbers.h"

namespace solvane {

std::string species_column(std::string_view label) {
  const auto first = label.find_first_not_of(' ');
  const auto last = label.find_last_not_of(" :");
  // A label of only blanks and colons gives an empty name.
  if (first == std::string_view::npos || last == std::string_view::npos || last < first) return {};
  return std::string(label.substr(first, last - first + 1));
}

std::string grid_label(int n) {
  // Point 701 is 700 hundredths: "7." then the digits 0 and 0, giving "7.00". The text comes from
  // the index, so point 1401 reads "14.00" though the grid's pH there is just below 14.
  const int hundredths = n - 1;
  std::string label = std::to_string(hundredths / 100) + ".";
  label += static_cast<char>('0' + hundredths % 100 / 10);
  label += static_cast<char>('0' + hundredths % 10);
  return label;
}

std::string curve_table(int npoints, const CurveValues& charge, const SpeciesFractions& fractions,
                        std::span<const std::string_view> species_labels) {
  std::string table("pH,charge");
  for (std::string_view label : species_labels) {
    table.append(",").append(species_column_name(label));
  }
  table.append("\n");
  for (int n = 1; n <= npoints; ++n) {
    table.append(grid_label(n)).append(",");
    append_exact(table, charge[n]);
    for (std::size_t s = 0; s < species_labels.size(); ++s) {
      table.append(",");
      append_exact(table, fractions[s][n]);
    }
    table.append("\n");
  }
  return table;
}

}  // namespace solvane
