#include "cli/figure_run.h"

#include <algorithm>

#include "cli/curve_file.h"
#include "cli/errors.h"
#include "cli/figure_options.h"
#include "cli/output.h"
#include "core/curves_table.h"
#include "core/figure.h"
#include "core/figure_limits.h"
#include "render/figure_file.h"

namespace solvane::cli {

std::unique_ptr<Output> figure_output(const Options& o, std::span<const TitrationResult> results) {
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
  auto out = std::make_unique<Output>(*o.figure_path);
  out->pending() = std::move(bytes);
  return out;
}

void CurveCollection::start_table() {
  const TitrationResult& first = kept_.front();
  species_ = first.species_labels().size();
  table_ = std::make_unique<Output>(*options_.curve_path);
  table_->pending() = curves_table_header(first.species_labels());
  append_curves_rows(table_->pending(), first, species_);
}

void CurveCollection::add(TitrationResult result) {
  // A free amino acid's species are curves of the figure beside its net charge.
  const std::size_t curves = 1 + result.species_labels().size();
  if (options_.figure_path && figure_curves_ + curves > kMostFigureCurves) {
    throw UsageError(too_many_curves());
  }
  figure_curves_ += curves;
  // --model chooses the predicted pI's model whatever the chain's length, in the figure too.
  if (options_.model && !result.is_residue()) {
    result.prediction = predict_pi(result.request.content, options_.model);
  }
  ++count_;
  if (options_.curve_path && count_ == 2) start_table();
  if (table_) {
    append_curves_rows(table_->pending(), result,
                       std::min(species_, result.species_labels().size()));
    table_->written();
  }
  if (options_.figure_path || count_ == 1) kept_.push_back(std::move(result));
}

void CurveCollection::stage(RunOutputs& outputs) {
  if (table_) {
    outputs.add(std::move(table_));
  } else if (options_.curve_path && !kept_.empty()) {
    // A single curve as the desktop's table of it, as ever.
    outputs.add(curve_output(*options_.curve_path, kept_[0].curve, kept_[0].species_labels()));
  }
  if (options_.figure_path) outputs.add(figure_output(options_, kept_));
}

}  // namespace solvane::cli
