// A drawing surface in user coordinates with a current position, print-style text and movable
// line objects. It paints onto any QPaintDevice: the window's off-screen picture, a printer page
// or an image file, so one drawing serves all three. It keeps one painter open on its device for
// its whole life: a drawing is thousands of short lines.
#pragma once

#include <QColor>
#include <QFont>
#include <QPaintDevice>
#include <QPainter>
#include <QPointF>
#include <QRect>
#include <QString>

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace solvane {

// How a text item ends: the position stays right after it, moves to the next print zone, or
// goes to the start of the next line.
enum class Ending { NoGap, NextZone, NewLine };

// A line that lies above the picture and moves without leaving traces: the cursor crosses.
struct LineObject {
  QPointF p1, p2;  // user coordinates
  QColor colour;
  int width = 2;
  bool visible = false;
};

// One item the surface drew, in user coordinates, for anyone who wants to check what is shown.
struct DrawnItem {
  enum Kind { Line, Text } kind;
  QPointF p1, p2;  // a line's ends; a text's top-left and bottom-right
  QColor colour;
  int width = 1;
  bool dotted = false;
  bool bold = false;
  QString text;
  bool dashed = false;
};

class Surface {
 public:
  static constexpr int kLineObjects = 10;

  // `pixel` is the device's size of a screen pixel, for line widths: 1 on the screen, more on a
  // printer or a figure of higher resolution, so that lines look as they do on the screen.
  Surface(QPaintDevice& device, QFont font, double pixel = 1);
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  // User coordinates of the top-left and bottom-right corners. A zero width or height is
  // refused and the previous system stays.
  bool set_scale(double x1, double y1, double x2, double y2);
  QPointF to_device(QPointF user) const;
  QPointF to_user(QPointF device) const;

  void clear();  // erases everything; the position becomes (0, 0)
  void set_background(int palette_index);
  void set_foreground(int palette_index) { foreground_ = palette_index; }
  int foreground() const { return foreground_; }
  void set_line_width(int pixels) { line_width_ = pixels; }
  void set_dotted(bool dotted) { dotted_ = dotted; }
  // Dashes for the lines that follow, on and off lengths in screen pixels; none for solid lines.
  // A curve drawn as many short segments goes on with the pattern where the last one stopped.
  void set_dashes(std::span<const double> lengths);
  void set_bold(bool bold);
  const QFont& font() const { return font_; }

  void line(double x1, double y1, double x2, double y2, std::optional<int> palette_index = {});
  // A line in a colour outside the palette: the curves a graph compares.
  void coloured_line(double x1, double y1, double x2, double y2, const QColor& colour);
  QPointF position() const { return position_; }
  void set_position(double x, double y) { position_ = {x, y}; }
  void move_by(double dx, double dy) { position_ += QPointF(dx, dy); }
  // Opaque text at the current position, in the foreground colour. `field`, when given, is the
  // widest text that may stand there: its whole box is erased first, so a shorter text leaves
  // nothing of a longer one written before it.
  void print(const QString& text, Ending ending, const QString& field = {});
  void print_number(double value, Ending ending);  // in its print form
  // The width of `text` and the height of a line, in user units, in the font or its bold weight.
  double text_width(const QString& text, bool bold) const;
  double line_height() const;
  // `text` shortened in its middle to `width` user units, in the font or its bold weight.
  QString elided(const QString& text, double width, bool bold) const;
  // A screen pixel across and down, in user units.
  double pixel_width() const;
  double pixel_height() const;

  std::array<LineObject, kLineObjects>& line_objects() { return line_objects_; }
  const std::array<LineObject, kLineObjects>& line_objects() const { return line_objects_; }
  // Paints the visible line objects with `painter`, which draws on a device of this size.
  void paint_line_objects(QPainter& painter) const;
  // Paints the visible line objects on this surface's own device, as a printout shows them.
  void draw_line_objects() { paint_line_objects(painter_); }
  // Device pixels that the visible line objects cover.
  QRect line_objects_bounds() const;

  // The device area changed since the last call (for repainting just that), then forgotten.
  QRect take_dirty();

  // Keeps a record of what is drawn from now on, until the next clear. Off by default, since
  // a window lives for thousands of cursor moves.
  void set_recording(bool on) { recording_ = on; }
  const std::vector<DrawnItem>& drawn() const { return drawn_; }

 private:
  QRect line_rect(QPointF a, QPointF b, int width) const;
  void mark_dirty(const QRect& area) { dirty_ |= area; }
  void record(DrawnItem item);

  QPaintDevice& device_;
  QPainter painter_;
  QFont font_;
  double pixel_;
  double x1_ = 0, y1_ = 0, x2_, y2_;
  QPointF position_;
  int background_ = 15;
  int foreground_ = 0;
  int line_width_ = 1;
  bool dotted_ = false;
  std::vector<double> dashes_;
  double dashed_length_ = 0;  // device pixels drawn since the dashes were set
  std::array<LineObject, kLineObjects> line_objects_;
  QRect dirty_;
  bool recording_ = false;
  std::vector<DrawnItem> drawn_;
};

}  // namespace solvane
