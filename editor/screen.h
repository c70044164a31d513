// Windows on the screen: places and sizes given in twips (1/1440 inch), turned into pixels by
// the screen's logical DPI; centring and stretching.
#pragma once

#include <QPoint>
#include <QSize>

class QWidget;

namespace solvane {

int twips_x(int twips);
int twips_y(int twips);
QSize twips_size(int width, int height);
QPoint twips_point(int left, int top);

// Centres a window on its screen by its outer size: top first, then left.
void center_on_screen(QWidget& window);

// A window in its normal state moves to the screen's left edge and takes the screen's width;
// a minimised or maximised one stays as it is.
void stretch_to_screen(QWidget& window);

}  // namespace solvane
