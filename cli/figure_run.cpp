#include "cli/figure_run.h"

#include "cli/curve_file.h"
#include "cli/errors.h"
#include "cli/output.h"
#include "core/curves_table.h"
#include "core/figure.h"
#include "render/figure_file.h"

namespace solvane::cli {

void write_figure(const Options& o, std::span<const TitrationResult> results) {
  const FigureOptions figure_options{o.band, o.predicted,
                                     o.interval.value_or(kFigureIntervalShare)};
  const Figure figure = describe_figure(results, figure_options);
  // The options were checked: the name has a figure's extension and the size fits its format.
  const render::FileFormat format = *render::file_format_of(*o.figure_path);
  std::string bytes;
  try {
    bytes = render::render_figure(figure, format, {o.figure_width, o.figure_height, o.dpi});
  } catch (const render::RenderError& failed) {
    throw FileError(*o.figure_path + ": " + failed.what());
  }
  Output out(*o.figure_path);
  out.pending() = std::move(bytes);
  out.commit();
}

void write_curves(const Options& o, std::span<const TitrationResult> results) {
  if (results.size() == 1) {
    return write_curve(*o.curve_path, results[0].curve, results[0].species_labels());
  }
  Output out(*o.curve_path);
  out.pending() = curves_table(results);
  out.commit();
}

void CurveCollection::add(TitrationResult result) {
  if (options_.figure_path && results_.size() >= static_cast<std::size_t>(kMostFigureCurves)) {
    throw UsageError(too_many_curves());
  }
  // --model chooses the predicted pI's model whatever the chain's length, in the figure too.
  if (options_.model && !result.is_residue()) {
    result.prediction = predict_pi(result.request.content, options_.model);
  }
  results_.push_back(std::move(result));
}

void CurveCollection::write() const {
  if (options_.curve_path) write_curves(options_, results_);
  if (options_.figure_path) write_figure(options_, results_);
}

}  // namespace solvane::cli
