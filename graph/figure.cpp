#include "graph/figure.h"

#include <QBuffer>
#include <QImage>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>

namespace solvane {
namespace {

constexpr double kMetresPerInch = 0.0254;

double points(int pixels, int dots_per_inch) {
  return 72.0 * pixels / dots_per_inch;
}

QByteArray svg(const FigureSize& size, const QString& title,
               const std::function<void(QPaintDevice&)>& paint) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setSize(QSize(size.width, size.height));
  generator.setViewBox(QRect(0, 0, size.width, size.height));
  generator.setResolution(size.dots_per_inch);
  generator.setTitle(title);
  generator.setDescription(QStringLiteral("Titration curve drawn by Solvane"));
  paint(generator);
  return bytes;
}

QByteArray pdf(const FigureSize& size, const QString& title,
               const std::function<void(QPaintDevice&)>& paint) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setResolution(size.dots_per_inch);
    // A page exactly the figure's size: width / dpi inches by height / dpi inches.
    const QSizeF inches(static_cast<double>(size.width) / size.dots_per_inch,
                        static_cast<double>(size.height) / size.dots_per_inch);
    writer.setPageSize(QPageSize(inches, QPageSize::Inch, title, QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Solvane"));
    paint(writer);
  }
  return bytes;
}

std::optional<QByteArray> png(const FigureSize& size,
                              const std::function<void(QPaintDevice&)>& paint) {
  QImage image(size.width, size.height, QImage::Format_RGB32);
  if (image.isNull()) return std::nullopt;  // its pixels could not be allocated
  const auto dots_per_metre = static_cast<int>(std::lround(size.dots_per_inch / kMetresPerInch));
  image.setDotsPerMeterX(dots_per_metre);
  image.setDotsPerMeterY(dots_per_metre);
  image.fill(Qt::white);
  paint(image);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return std::nullopt;
  return bytes;
}

}  // namespace

std::optional<FigureFormat> figure_format_of(const QByteArray& path) {
  const QByteArray name = path.toLower();
  if (name.endsWith(".svg")) return FigureFormat::Svg;
  if (name.endsWith(".pdf")) return FigureFormat::Pdf;
  if (name.endsWith(".png")) return FigureFormat::Png;
  return std::nullopt;
}

QString figure_size_limits(FigureFormat format) {
  switch (format) {
    case FigureFormat::Png:
      return QStringLiteral("A PNG holds at most %L1 million pixels.").arg(kMostPngPixels / 1e6);
    case FigureFormat::Pdf:
      return QStringLiteral("A PDF page is %L1 to %L2 points a side (width / resolution x 72).")
          .arg(kLeastPdfPoints)
          .arg(kMostPdfPoints);
    case FigureFormat::Svg:
      break;
  }
  return QString();
}

std::optional<QString> figure_size_refusal(FigureFormat format, const FigureSize& size) {
  const auto pixels = static_cast<long long>(size.width) * size.height;
  if (format == FigureFormat::Png && pixels > kMostPngPixels) {
    return QStringLiteral("A figure of %1 x %2 pixels is too large for a PNG: ")
               .arg(size.width)
               .arg(size.height) +
           figure_size_limits(format);
  }
  const double least =
      std::min(points(size.width, size.dots_per_inch), points(size.height, size.dots_per_inch));
  const double most =
      std::max(points(size.width, size.dots_per_inch), points(size.height, size.dots_per_inch));
  if (format == FigureFormat::Pdf && (least < kLeastPdfPoints || most > kMostPdfPoints)) {
    return QStringLiteral(
               "A figure of %1 x %2 pixels at %3 dpi makes a page PDF readers "
               "refuse: ")
               .arg(size.width)
               .arg(size.height)
               .arg(size.dots_per_inch) +
           figure_size_limits(format);
  }
  return std::nullopt;
}

std::optional<QByteArray> render_figure(FigureFormat format, const FigureSize& size,
                                        const QString& title,
                                        const std::function<void(QPaintDevice&)>& paint) {
  switch (format) {
    case FigureFormat::Svg:
      return svg(size, title, paint);
    case FigureFormat::Pdf:
      return pdf(size, title, paint);
    case FigureFormat::Png:
      return png(size, paint);
  }
  return std::nullopt;
}

}  // namespace solvane
