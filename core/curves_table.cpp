/*
 * Builds one long table holding many curves: every row repeats the record's name and its set name
 * before the pH and charge, so the curves share a single header. curves_table takes the species
 * columns from the first result and appends each result's rows in turn. A caller that streams
 * calls curves_table_header once and then append_curves_rows once per result. Names pass through
 * CSV quoting, while the numbers use the same exact form as the one-curve table.
 */
#include "core/curves_table.h"

#include <algorithm>
#include <cctype>

#include "core/curve_table.h"
#include "core/plain_numbers.h"

namespace solvane {
namespace {

constexpr std::string_view kHeader = "record,set,pH,charge";
constexpr std::string_view kPlus = "_plus";
constexpr std::string_view kMinus = "_minus";

void append_field(std::string& out, std::string_view text) {
  // Quotes a field only when it holds a comma, a quote, CR or LF, doubling inner quotes: a"b is
  // written as "a""b".
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
    out.append(text);
    return;
  }
  out.push_back('"');
  for (char c : text) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
}

}  // namespace

void append_curves_rows(std::string& out, const TitrationResult& result, std::size_t species) {
  // The record and set fields are the same on every row of a result, so they are quoted once and
  // reused.
  std::string lead;
  append_field(lead, result.request.name);
  lead.push_back(',');
  append_field(lead, result.request.set_name);
  lead.push_back(',');
  const TitrationCurve& curve = result.curve;
  for (int n = 1; n <= curve.npoints; ++n) {
    out.append(lead).append(grid_label(n)).push_back(',');
    append_exact(out, curve.charge[n]);
    for (std::size_t s = 0; s < species; ++s) {
      out.push_back(',');
      append_exact(out, curve.fractions[s][n]);
    }
    out.push_back('\n');
  }
}

std::string species_column_name(std::string_view label) {
  std::string residue;
  std::string charges;
  for (char c : label) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      // Only the first letter or digit is upper-cased: "+ asp -:" gives "Asp_plus_minus".
      residue.push_back(residue.empty() ? static_cast<char>(std::toupper(c)) : c);
    } else if (c == '+') {
      charges.append(kPlus);
    } else if (c == '-') {
      charges.append(kMinus);
    }
  }
  return residue + charges;
}

std::string curves_table_header(std::span<const std::string_view> species_labels) {
  std::string header(kHeader);
  for (std::string_view label : species_labels) {
    header.append(",").append(species_column_name(label));
  }
  header.push_back('\n');
  return header;
}

std::string curves_table(std::span<const TitrationResult> results) {
  const auto labels =
      results.empty() ? std::span<const std::string_view>() : results.front().species_labels();
  std::string table = curves_table_header(labels);
  for (const TitrationResult& result : results) {
    // A result writes only as many species as both it and the first result have.
    append_curves_rows(table, result, std::min(labels.size(), result.species_labels().size()));
  }
  return table;
}

}  // namespace solvane
