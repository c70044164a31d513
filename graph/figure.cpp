#include "graph/figure.h"

#include "core/figure_limits.h"

namespace solvane {

std::optional<render::FileFormat> figure_format_of(const QByteArray& path) {
  return render::file_format_of(std::string_view(path.constData(), path.size()));
}

QString figure_size_limits(render::FileFormat format) {
  switch (format) {
    case render::FileFormat::Png:
      return QStringLiteral("A PNG holds at most %L1 million pixels.").arg(kMostPngPixels / 1e6);
    case render::FileFormat::Pdf:
      return QStringLiteral("A PDF page is %L1 to %L2 points a side (width / resolution x 72).")
          .arg(kLeastPdfPoints)
          .arg(kMostPdfPoints);
    case render::FileFormat::Svg:
      break;
  }
  return QString();
}

render::Canvas canvas_of(const FigureSize& size) {
  return {size.width, size.height, size.dots_per_inch};
}

}  // namespace solvane
