// Figures of the graph for papers and slides, as the desktop asks for them: the format a file
// name asks for, and what sizes each format takes. The figure itself is drawn from the results
// by the renderer both programs share.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

#include "editor/prompts.h"
#include "render/figure_file.h"

namespace solvane {

// The format a file name asks for by its extension, in any case; nothing for another one.
std::optional<render::FileFormat> figure_format_of(const QByteArray& path);

// What sizes a format takes, in a sentence for the size dialog.
QString figure_size_limits(render::FileFormat format);

// The renderer's canvas for the size the dialog gave.
render::Canvas canvas_of(const FigureSize& size);

}  // namespace solvane
