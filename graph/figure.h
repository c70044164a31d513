// Figures of the plot for papers, slides and spreadsheets' neighbours: SVG and PDF, which keep
// text as text and lines as lines, and PNG at any resolution.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

#include "core/figure_limits.h"
#include "editor/prompts.h"

class QPaintDevice;

namespace solvane {

enum class FigureFormat { Svg, Pdf, Png };

// The format a file name asks for by its extension, in any case; nothing for another one.
std::optional<FigureFormat> figure_format_of(const QByteArray& path);

// What sizes a format takes, in a sentence for the size dialog.
QString figure_size_limits(FigureFormat format);

// Why a figure of `size` cannot be written in `format`, naming the limit; nothing when it can.
std::optional<QString> figure_size_refusal(FigureFormat format, const FigureSize& size);

// The bytes of a figure of `size`: `paint` draws the plot on a device of that size and
// resolution, so the same drawing serves the screen, the printer and every format. Nothing when
// the picture could not be made (not memory enough for its pixels).
std::optional<QByteArray> render_figure(FigureFormat format, const FigureSize& size,
                                        const QString& title,
                                        const std::function<void(QPaintDevice&)>& paint);

}  // namespace solvane
