/*
 * Turns a figure into the bytes of an SVG, PDF or PNG file. render_figure first checks the canvas
 * against the limits, then makes a cairo surface that writes into a string, draws the laid-out
 * figure on it in points, and finishes it. A PNG is drawn at dpi / 72 pixels per point and written
 * out with its resolution added. Each refusal names its limit along with the numbers of the canvas
 * at hand.
 */
#include "render/figure_file.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/figure_limits.h"
#include "core/plain_numbers.h"
#include "core/text_format.h"
#include "render/draw.h"
#include "render/figure_layout.h"
#include "render/figure_style.h"
#include "render/png_resolution.h"
#include "render/svg_ids.h"
#include "render/text.h"

namespace solvane::render {
namespace {

// What the PDF says made it; no date, so the same figure gives the same bytes.
constexpr const char* kPdfCreator = "Solvane";

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

// The stream callback for cairo: `closure` is the string being built, which must outlive the
// surface that writes into it.
cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// A failed cairo object reports its failure through its status, so the status is checked after the
// surface is created, after drawing, and after finishing.
void check(cairo_status_t status) {
  if (status == CAIRO_STATUS_NO_MEMORY) {
    throw RenderError("not memory enough to draw the figure: choose a smaller size");
  }
  if (status != CAIRO_STATUS_SUCCESS) {
    throw RenderError(std::string("the figure could not be drawn: ") +
                      cairo_status_to_string(status));
  }
}

// Vector surfaces are sized in points and stream into `bytes`; the PNG surface is sized in pixels
// and is written out later. The default 1600 x 1200 canvas at 300 dpi makes a 384 x 288 point
// page.
Surface make_surface(FileFormat format, const Canvas& canvas, std::string& bytes) {
  const double width = canvas.width_points();
  const double height = canvas.height_points();
  switch (format) {
    case FileFormat::Svg: {
      Surface surface(cairo_svg_surface_create_for_stream(append_bytes, &bytes, width, height));
      cairo_svg_surface_set_document_unit(surface.get(), CAIRO_SVG_UNIT_PT);
      return surface;
    }
    case FileFormat::Pdf: {
      Surface surface(cairo_pdf_surface_create_for_stream(append_bytes, &bytes, width, height));
      cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, kPdfCreator);
      cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATE_DATE, "");
      return surface;
    }
    case FileFormat::Png:
      break;
  }
  return Surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, canvas.width, canvas.height));
}

void draw_figure(cairo_t* cr, const Figure& figure, double width, double height) {
  use_font_options(cr);
  const FigureLayout layout = layout_figure(figure, width, height);
  draw_bands(cr, figure, layout);
  draw_zero_line(cr, figure, layout);
  draw_curves(cr, figure, layout);
  draw_spans(cr, figure, layout);
  draw_markers(cr, figure, layout);
  draw_axes(cr, figure, layout);
  draw_legend(cr, figure, layout);
}

std::string size_text(const Canvas& canvas) {
  return std::to_string(canvas.width) + "x" + std::to_string(canvas.height);
}

std::string one_decimal(double value) {
  std::string text;
  append_fixed(text, value, 1);
  return text;
}

// The pixels `millimetres` take at `dpi`, rounded up.
int pixels_of(double millimetres, int dpi) {
  // The small subtraction keeps a product that rounding pushes just above a whole number, such as
  // 600.0000000001, from being rounded up to 601.
  return static_cast<int>(std::ceil(millimetres / kMillimetresPerInch * dpi - 1e-9));
}

// A figure smaller than a narrow column has no room for its labels, in any format.
std::optional<std::string> size_refusal(const Canvas& canvas) {
  // The pixels are turned back into the size they print at; the tolerance lets a canvas sized by
  // pixels_of for the least size pass.
  const double width = canvas.width * kMillimetresPerInch / canvas.dpi;
  const double height = canvas.height * kMillimetresPerInch / canvas.dpi;
  if (width >= kLeastFigureWidthMm - 1e-9 && height >= kLeastFigureHeightMm - 1e-9) {
    return std::nullopt;
  }
  std::string least;
  append_fixed(least, kLeastFigureWidthMm, 0);
  least += " x ";
  append_fixed(least, kLeastFigureHeightMm, 0);
  return "a figure of " + size_text(canvas) + " pixels at " + std::to_string(canvas.dpi) +
         " dpi would be " + one_decimal(width) + " x " + one_decimal(height) +
         " mm; a figure is at least " + least + " mm, so that its labels fit: at " +
         std::to_string(canvas.dpi) + " dpi, at least " +
         std::to_string(pixels_of(kLeastFigureWidthMm, canvas.dpi)) + "x" +
         std::to_string(pixels_of(kLeastFigureHeightMm, canvas.dpi)) + " pixels";
}

std::optional<std::string> page_refusal(const Canvas& canvas) {
  const double most = std::max(canvas.width_points(), canvas.height_points());
  if (most <= kMostPagePoints) return std::nullopt;
  std::string why = "a figure of " + size_text(canvas) + " pixels at " +
                    std::to_string(canvas.dpi) + " dpi would be a page of " +
                    one_decimal(canvas.width_points()) + " x " +
                    one_decimal(canvas.height_points()) + " points; a page's sides are at most ";
  append_fixed(why, kMostPagePoints, 0);
  return why + " points (width x 72 / dpi)";
}

}  // namespace

std::optional<FileFormat> file_format_of(std::string_view path) {
  const auto dot = path.rfind('.');
  // Only a dot after the last '/' counts, so "out.d/figure" has no extension, while "figure.PNG"
  // asks for a PNG.
  if (dot == std::string_view::npos || path.find('/', dot) != std::string_view::npos) {
    return std::nullopt;
  }
  const std::string_view extension = path.substr(dot + 1);
  if (equal_ignoring_case(extension, "svg")) return FileFormat::Svg;
  if (equal_ignoring_case(extension, "pdf")) return FileFormat::Pdf;
  if (equal_ignoring_case(extension, "png")) return FileFormat::Png;
  return std::nullopt;
}

std::optional<std::string> canvas_refusal(FileFormat format, const Canvas& canvas) {
  // The checks run in order and the first failure is the reason given; the page limit applies only
  // to SVG and PDF, and the pixel limits only to PNG.
  if (canvas.width < 1 || canvas.height < 1) return "a figure needs at least one pixel each way";
  if (canvas.dpi < kLeastDpi || canvas.dpi > kMostDpi) {
    return "a figure's resolution goes from " + std::to_string(kLeastDpi) + " to " +
           std::to_string(kMostDpi) + " dpi";
  }
  if (auto why = size_refusal(canvas)) return why;
  if (format != FileFormat::Png) return page_refusal(canvas);
  if (canvas.width > kMostPngSide || canvas.height > kMostPngSide) {
    return "a PNG's sides are at most " + std::to_string(kMostPngSide) + " pixels";
  }
  // The sides are multiplied as long long so that two large sides cannot overflow int before the
  // comparison.
  const long long pixels = static_cast<long long>(canvas.width) * canvas.height;
  if (pixels > kMostPngPixels) {
    return "a PNG holds at most " + std::to_string(kMostPngPixels / 1'000'000) +
           " million pixels; " + size_text(canvas) + " is " + std::to_string(pixels) + " pixels";
  }
  return std::nullopt;
}

std::string render_figure(const Figure& figure, FileFormat format, const Canvas& canvas) {
  if (const auto why = canvas_refusal(format, canvas)) throw RenderError(*why);
  std::string bytes;
  // `bytes` is declared before the surface, so it is destroyed after it, as the stream callback
  // needs.
  Surface surface = make_surface(format, canvas, bytes);
  check(cairo_surface_status(surface.get()));
  {
    // The context lives in its own scope, so it is destroyed before the PNG is written and the
    // surface is finished.
    Context cr(cairo_create(surface.get()));
    if (format == FileFormat::Png) {
      // One point becomes dpi / 72 pixels, so at 300 dpi the 384-point width covers 1600 pixels.
      // The page is painted with paper first because a new image surface starts with all bytes
      // zero, which shows as black.
      cairo_scale(cr.get(), canvas.dpi / kPointsPerInch, canvas.dpi / kPointsPerInch);
      set_colour(cr.get(), kStyle.paper);
      cairo_paint(cr.get());
    }
    draw_figure(cr.get(), figure, canvas.width_points(), canvas.height_points());
    check(cairo_status(cr.get()));
  }
  if (format == FileFormat::Png) {
    check(cairo_surface_write_to_png_stream(surface.get(), append_bytes, &bytes));
    add_png_resolution(bytes, canvas.dpi);
  }
  // Finishing flushes the rest of an SVG or PDF into `bytes`, so the ids are numbered only after
  // it.
  cairo_surface_finish(surface.get());
  check(cairo_surface_status(surface.get()));
  if (format == FileFormat::Svg) number_ids_in_order(bytes);
  return bytes;
}

}  // namespace solvane::render
