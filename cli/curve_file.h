// The titration curve as CSV: one row per grid point, pH 0.00 to 14.00.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "cli/output.h"
#include "core/curve.h"

namespace solvane::cli {

// pH and net charge of `curve`, and the shares of the species `species_labels` names (none for
// a protein), as the output to `path`, not yet in place.
std::unique_ptr<Output> curve_output(const std::string& path, const TitrationCurve& curve,
                                     std::span<const std::string_view> species_labels = {});

}  // namespace solvane::cli
