// The 16-colour palette the plot is drawn with.
#pragma once

#include <QColor>

#include <array>

namespace solvane {

// Names nine of the sixteen palette indices; the others have no name here.
enum PaletteIndex : int {
  PAL_BLACK = 0,
  PAL_GREEN = 2,
  PAL_CYAN = 3,
  PAL_RED = 4,
  PAL_GREY = 8,
  PAL_LIGHT_BLUE = 9,
  PAL_LIGHT_RED = 12,
  PAL_LIGHT_MAGENTA = 13,
  PAL_WHITE = 15,
};

inline QColor palette_colour(int index) {
  static const std::array<QColor, 16> colours = {
      QColor(0, 0, 0),       QColor(0, 0, 128),   QColor(0, 128, 0),   QColor(0, 128, 128),
      QColor(128, 0, 0),     QColor(128, 0, 128), QColor(128, 128, 0), QColor(192, 192, 192),
      QColor(128, 128, 128), QColor(0, 0, 255),   QColor(0, 255, 0),   QColor(0, 255, 255),
      QColor(255, 0, 0),     QColor(255, 0, 255), QColor(255, 255, 0), QColor(255, 255, 255)};
  // Masks the index to its low four bits, so every int reaches the table: 17 gives 1, and -1 gives
  // 15.
  return colours[static_cast<std::size_t>(index) & 15];
}

}  // namespace solvane
