// Windows on the screen: places and sizes given in twips (1/1440 inch), turned into pixels by
// the screen's logical DPI; centring and stretching.
#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>

class QMainWindow;
class QWidget;

namespace solvane {

int twips_x(int twips);
int twips_y(int twips);
QSize twips_size(int width, int height);
QPoint twips_point(int left, int top);
QRect twips_rect(int left, int top, int width, int height);

// Sizes a window so that its client area, the part below its menu bar, is `client` pixels.
void set_client_size(QMainWindow& window, QSize client);

// Centres a window on its screen by its outer size: top first, then left. Until the window
// manager has framed it, the outer size is only the inner one, so the window is centred again
// once its frame is known.
void center_on_screen(QWidget& window);

// Places two windows side by side, `left` first, `gap` pixels apart, tops aligned, centred on
// the screen.
void place_side_by_side(QWidget& left, QWidget& right, int gap);

// Places `window` beside `anchor`, which stays: on its left where the screen has room, else on
// its right, tops aligned, `gap` pixels apart. Where neither side has room, the two are placed
// side by side as a pair.
void place_beside(QWidget& window, QWidget& anchor, int gap);

// The named font, or the closest face of the same kind where it is not installed (Courier and
// MS Sans Serif rarely are outside Windows). A typewriter font is asked for with a fixed pitch.
QFont font_or_fallback(const QString& family, double points, QFont::StyleHint kind);

// A fixed dialog border with a close box and no minimise or maximise box, around a client area
// of `client` pixels.
void make_fixed_dialog(QMainWindow& window, QSize client);

// Gives a fixed dialog made by make_fixed_dialog a client area of `client` pixels, as when it
// shows more or less below its first controls.
void resize_fixed_dialog(QMainWindow& window, QSize client);

// Ties `window` to `owner`: window managers keep it above its owner and out of the task bar.
void tie_to(QWidget& window, QWidget& owner);

// A window in its normal state moves to the screen's left edge and takes the screen's width;
// a minimised or maximised one stays as it is.
void stretch_to_screen(QWidget& window);

// The wait cursor over every window for as long as it lives: work that holds the program for
// more than a moment shows that it is under way.
class BusyCursor {
 public:
  BusyCursor();
  ~BusyCursor();
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace solvane
