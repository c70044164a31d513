#include "cli/curve_file.h"

#include <array>

#include "cli/number_text.h"
#include "cli/output.h"

namespace solvane::cli {
namespace {

constexpr std::string_view kHeader = "pH,charge";

void append_point(std::string& row, int n, double charge) {
  row.append(grid_label(n)).push_back(',');
  append_exact(row, charge);
}

}  // namespace

std::string species_column(const std::string& label) {
  const auto first = label.find_first_not_of(' ');
  const auto last = label.find_last_not_of(" :");
  if (first == std::string::npos || last == std::string::npos || last < first) return {};
  return label.substr(first, last - first + 1);
}

void write_protein_curve(const std::string& path, const GridPhi& grid, const ChargeTerms& terms) {
  Output out(path);
  out.pending().append(kHeader).push_back('\n');
  for (int n = 1; n <= kCurvePoints; ++n) {
    append_point(out.pending(), n, grid.charge_at(terms, n));
    out.pending().push_back('\n');
  }
  out.commit();
}

void write_residue_curve(const std::string& path, const Workspace& ws) {
  const bool four = ws.mode == MODE_ACIDIC || ws.mode == MODE_BASIC;
  const std::array<const std::array<double, 1501>*, 4> fractions = {&ws.fraction1, &ws.fraction2,
                                                                    &ws.fraction3, &ws.fraction4};
  const std::array<const std::string*, 4> labels = {&ws.label1, &ws.label2, &ws.label3, &ws.label4};
  const std::size_t species = four ? 4 : 3;
  Output out(path);
  std::string& text = out.pending();
  text.append(kHeader);
  for (std::size_t s = 0; s < species; ++s) text.append(",").append(species_column(*labels[s]));
  text.push_back('\n');
  for (int n = 1; n <= kCurvePoints; ++n) {
    append_point(text, n, ws.charge[n]);
    for (std::size_t s = 0; s < species; ++s) {
      text.push_back(',');
      append_exact(text, (*fractions[s])[n]);
    }
    text.push_back('\n');
  }
  out.commit();
}

}  // namespace solvane::cli
