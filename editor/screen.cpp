#include "editor/screen.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <cmath>

namespace solvane {
namespace {

constexpr double kTwipsPerInch = 1440.0;

QScreen* screen() {
  return QGuiApplication::primaryScreen();
}

int to_pixels(int twips, double dpi) {
  return static_cast<int>(std::lround(twips * dpi / kTwipsPerInch));
}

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
  window.setFixedSize(client);
}

void tie_to(QWidget& window, QWidget& owner) {
  window.winId();  // the native window must exist to take an owner
  owner.winId();
  window.windowHandle()->setTransientParent(owner.windowHandle());
}

void center_on_screen(QWidget& window) {
  QScreen* on = window.screen() != nullptr ? window.screen() : screen();
  if (on == nullptr) return;
  const QRect area = on->geometry();
  const QSize outer = window.frameGeometry().size();
  const float top = static_cast<float>(area.height() - outer.height()) / 2;
  const float left = static_cast<float>(area.width() - outer.width()) / 2;
  window.move(area.x() + static_cast<int>(left), area.y() + static_cast<int>(top));
}

void stretch_to_screen(QWidget& window) {
  const Qt::WindowStates state = window.windowState();
  if (state & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) return;
  QScreen* on = window.screen() != nullptr ? window.screen() : screen();
  if (on == nullptr) return;
  const QRect area = on->geometry();
  const int frame = window.frameGeometry().width() - window.width();
  window.move(area.x(), window.y());
  window.resize(area.width() - frame, window.height());
}

}  // namespace solvane
