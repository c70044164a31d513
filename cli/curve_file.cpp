/*
 * Wraps a titration curve's table as an Output for a path, with the text held pending rather than
 * written.
 */
#include "cli/curve_file.h"

#include "cli/output.h"
#include "core/curve_table.h"

namespace solvane::cli {

std::unique_ptr<Output> curve_output(const std::string& path, const TitrationCurve& curve,
                                     std::span<const std::string_view> species_labels) {
  auto out = std::make_unique<Output>(path);
  out->pending() = curve_table(curve.npoints, curve.charge, curve.fractions, species_labels);
  return out;
}

}  // namespace solvane::cli
