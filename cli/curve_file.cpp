#include "cli/curve_file.h"

#include "cli/output.h"
#include "core/curve_table.h"

namespace solvane::cli {

void write_curve(const std::string& path, const TitrationCurve& curve,
                 std::span<const std::string_view> species_labels) {
  Output out(path);
  out.pending() = curve_table(curve.npoints, curve.charge, curve.fractions, species_labels);
  out.commit();
}

}  // namespace solvane::cli
