/*
 * Adapts the desktop's Qt types to the shared renderer's figure functions. A path's bytes become a
 * string view for the format lookup, the dialog's size becomes the renderer's canvas, and the
 * shared size limits are put into one sentence for the size dialog.
 */
#include "graph/figure.h"

#include "core/figure_limits.h"

namespace solvane {

std::optional<render::FileFormat> figure_format_of(const QByteArray& path) {
  return render::file_format_of(std::string_view(path.constData(), path.size()));
}

QString figure_size_limits(render::FileFormat format) {
  // %L writes each number with the locale's group and decimal separators, so the sentence reads as
  // the user's numbers do.
  const QString least = QStringLiteral("A figure is at least %L1 x %L2 mm, so that its labels fit.")
                            .arg(kLeastFigureWidthMm)
                            .arg(kLeastFigureHeightMm);
  switch (format) {
    case render::FileFormat::Png:
      // The pixel limit is divided by 1e6 so that it is shown in millions.
      return least +
             QStringLiteral(" A PNG holds at most %L1 million pixels.").arg(kMostPngPixels / 1e6);
    case render::FileFormat::Pdf:
      return least + QStringLiteral(
                         " A PDF page is at most %L1 points a side (width / resolution "
                         "x 72).")
                         .arg(kMostPagePoints);
    case render::FileFormat::Svg:
      // SVG adds no limit of its own, so it falls through to the least-size sentence alone.
      break;
  }
  return least;
}

render::Canvas canvas_of(const FigureSize& size) {
  return {size.width, size.height, size.dots_per_inch};
}

}  // namespace solvane
