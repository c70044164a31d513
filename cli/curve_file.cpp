#include "cli/curve_file.h"

#include "cli/output.h"
#include "cli/plain_numbers.h"
#include "engine/curve_csv.h"

namespace solvane::cli {
namespace {

constexpr std::string_view kHeader = "pH,charge";

void append_point(std::string& row, int n, double charge) {
  row.append(grid_label(n)).push_back(',');
  append_exact(row, charge);
}

}  // namespace

void write_protein_curve(const std::string& path, const GridPhi& grid, const ChargeTerms& terms) {
  Output out(path);
  out.pending().append(kHeader).push_back('\n');
  for (int n = 1; n <= kCurvePoints; ++n) {
    append_point(out.pending(), n, grid.charge_at(terms, n));
    out.pending().push_back('\n');
  }
  out.commit();
}

void write_residue_curve(const std::string& path, const TitrationCurve& curve,
                         const ResidueRow& residue) {
  const int species = species_count(residue.mode);
  Output out(path);
  std::string& text = out.pending();
  text.append(kHeader);
  for (int s = 0; s < species; ++s) text.append(",").append(species_column(residue.labels[s]));
  text.push_back('\n');
  for (int n = 1; n <= kCurvePoints; ++n) {
    append_point(text, n, curve.charge[n]);
    for (int s = 0; s < species; ++s) {
      text.push_back(',');
      append_exact(text, curve.fractions[s][n]);
    }
    text.push_back('\n');
  }
  out.commit();
}

}  // namespace solvane::cli
