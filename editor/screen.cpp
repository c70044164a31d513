#include "editor/screen.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace solvane {
namespace {

constexpr double kTwipsPerInch = 1440.0;

QScreen* screen() {
  return QGuiApplication::primaryScreen();
}

// The screen the window is on, or the primary one before it is on any.
QScreen* screen_of(const QWidget& window) {
  return window.screen() != nullptr ? window.screen() : screen();
}

int to_pixels(int twips, double dpi) {
  return static_cast<int>(std::lround(twips * dpi / kTwipsPerInch));
}

// Whether the window manager has framed the window and said how: only then does the outer size
// differ from the inner one.
bool framed(const QWidget& window) {
  return window.frameGeometry().size() != window.size();
}

// The window's outer size. Before the window manager has framed it, the frame of `like`, a
// window of the same kind, stands for its own.
QSize outer_size(const QWidget& window, const QWidget& like) {
  if (framed(window)) return window.frameGeometry().size();
  return window.size() + (like.frameGeometry().size() - like.size());
}

void centre_by_outer_size(QWidget& window) {
  QScreen* on = screen_of(window);
  if (on == nullptr) return;
  const QRect area = on->geometry();
  const QSize outer = window.frameGeometry().size();
  const float top = static_cast<float>(area.height() - outer.height()) / 2;
  const float left = static_cast<float>(area.width() - outer.width()) / 2;
  window.move(area.x() + static_cast<int>(left), area.y() + static_cast<int>(top));
}

// Centres a window again as soon as its frame is known. A window manager frames a window when it
// is shown and tells the frame a moment later, usually before the first paint, which keeps the
// move from being seen.
class CentreOnceFramed : public QObject {
 public:
  explicit CentreOnceFramed(QWidget& window) : QObject(&window), window_(window) {
    window.installEventFilter(this);
  }

  bool eventFilter(QObject*, QEvent* event) override {
    const QEvent::Type type = event->type();
    const bool may_tell_the_frame =
        type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize;
    if (may_tell_the_frame && framed(window_)) {
      window_.removeEventFilter(this);
      centre_by_outer_size(window_);
      deleteLater();
    }
    return false;
  }

 private:
  QWidget& window_;
};

}  // namespace

int twips_x(int twips) {
  return to_pixels(twips, screen() ? screen()->logicalDotsPerInchX() : 96);
}
int twips_y(int twips) {
  return to_pixels(twips, screen() ? screen()->logicalDotsPerInchY() : 96);
}
QSize twips_size(int width, int height) {
  return {twips_x(width), twips_y(height)};
}
QPoint twips_point(int left, int top) {
  return {twips_x(left), twips_y(top)};
}

QRect twips_rect(int left, int top, int width, int height) {
  return {twips_point(left, top), twips_size(width, height)};
}

QFont font_or_fallback(const QString& family, double points, QFont::StyleHint kind) {
  QFont font(family);
  font.setPointSizeF(points);
  font.setStyleHint(kind);
  font.setFixedPitch(kind == QFont::TypeWriter);
  return font;
}

void make_fixed_dialog(QMainWindow& window, QSize client) {
  window.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  window.setCentralWidget(new QWidget(&window));
  // The client area below a menu bar, when the window has one, takes the given size.
  set_client_size(window, client);
  window.setFixedSize(window.size());
}

void resize_fixed_dialog(QMainWindow& window, QSize client) {
  // A fixed size is a minimum and a maximum, which would hold the window at the old one.
  window.setMinimumSize(0, 0);
  window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  set_client_size(window, client);
  window.setFixedSize(window.size());
}

void tie_to(QWidget& window, QWidget& owner) {
  window.winId();  // the native window must exist to take an owner
  owner.winId();
  window.windowHandle()->setTransientParent(owner.windowHandle());
}

void set_client_size(QMainWindow& window, QSize client) {
  window.resize(client);
  window.layout()->activate();  // places the menu bar, whose height depends on the width
  const QSize taken = client - window.centralWidget()->size();
  window.resize(client + taken);
}

void center_on_screen(QWidget& window) {
  centre_by_outer_size(window);
  if (!framed(window)) new CentreOnceFramed(window);
}

void place_side_by_side(QWidget& left, QWidget& right, int gap) {
  QScreen* on = screen_of(left);
  if (on == nullptr) return;
  const QRect area = on->availableGeometry();
  const QSize left_outer = outer_size(left, right);
  const int both = left_outer.width() + gap + outer_size(right, left).width();
  const int x = area.x() + std::max(0, (area.width() - both) / 2);
  const int y = area.y() + std::max(0, (area.height() - left_outer.height()) / 2);
  left.move(x, y);
  right.move(x + left_outer.width() + gap, y);
}

void place_beside(QWidget& window, QWidget& anchor, int gap) {
  QScreen* on = screen_of(anchor);
  if (on == nullptr) return;
  const QRect area = on->availableGeometry();
  const QRect next_to = anchor.frameGeometry();
  const QSize outer = outer_size(window, anchor);
  const int on_the_left = next_to.left() - gap - outer.width();
  const int on_the_right = next_to.right() + 1 + gap;
  int x = on_the_left;
  if (on_the_left < area.left()) {
    if (on_the_right + outer.width() > area.right() + 1) {
      place_side_by_side(window, anchor, gap);
      return;
    }
    x = on_the_right;
  }
  const int lowest = std::max(area.top(), area.bottom() + 1 - outer.height());
  window.move(x, std::clamp(next_to.top(), area.top(), lowest));
}

void stretch_to_screen(QWidget& window) {
  const Qt::WindowStates state = window.windowState();
  if (state & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) return;
  QScreen* on = screen_of(window);
  if (on == nullptr) return;
  const QRect area = on->geometry();
  const int frame = window.frameGeometry().width() - window.width();
  window.move(area.x(), window.y());
  window.resize(area.width() - frame, window.height());
}

BusyCursor::BusyCursor() {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor() {
  QGuiApplication::restoreOverrideCursor();
}

}  // namespace solvane
