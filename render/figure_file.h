// A figure drawn into the bytes of a file, SVG, PDF or PNG, in a publication's style: the same
// description gives the same bytes, so the desktop's export and solvane-titrate agree, and the
// callers write the bytes whole (see AtomicFile).
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/figure.h"

namespace solvane::render {

enum class FileFormat { Svg, Pdf, Png };

// The format a file name asks for by its extension (.svg, .pdf, .png), in any case; nothing for
// another one.
std::optional<FileFormat> file_format_of(std::string_view path);

// A figure's size in pixels and its resolution. The page of an SVG or a PDF is the size the PNG
// prints at: width x 72 / dpi by height x 72 / dpi points.
struct Canvas {
  int width = 1600;
  int height = 1200;
  int dpi = 300;
  double width_points() const { return width * 72.0 / dpi; }
  double height_points() const { return height * 72.0 / dpi; }
};

// Why a figure cannot be drawn on `canvas` in `format`, naming the limit; nothing when it can.
std::optional<std::string> canvas_refusal(FileFormat format, const Canvas& canvas);

// The drawing failed: not memory enough for the pixels, or a canvas outside the limits.
struct RenderError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The bytes of the file. Throws RenderError.
std::string render_figure(const Figure& figure, FileFormat format, const Canvas& canvas);

}  // namespace solvane::render
