/*
 * Draws onto a paint device in user coordinates chosen by set_scale, mapped linearly to device
 * pixels, through one QPainter held for the surface's life. Lines take their colour, width, dots
 * and dashes from the surface's state. Printed text starts at a current position in user units,
 * which print then advances. Each drawing passes its device rectangle to mark_dirty, and
 * take_dirty hands out and resets what has gathered. While recording_ is set, each drawing is also
 * kept as a DrawnItem, which clear empties. Line objects are kept apart and painted by
 * paint_line_objects onto a painter the caller supplies.
 */
#include "graph/surface.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>

#include <cmath>

#include "core/text_format.h"
#include "graph/palette.h"

namespace solvane {
namespace {

// Width of one print zone in average character widths; Ending::NextZone moves the position on to
// the next such boundary.
constexpr int kPrintZoneChars = 14;

QPen pen_of(const QColor& colour, double width, bool dotted) {
  QPen pen(colour, width, dotted ? Qt::DotLine : Qt::SolidLine, Qt::FlatCap);
  return pen;
}

}  // namespace

Surface::Surface(QPaintDevice& device, QFont font, double pixel)
    : device_(device),
      painter_(&device),
      font_(std::move(font)),
      pixel_(pixel),
      x2_(device.width()),
      y2_(device.height()) {}

bool Surface::set_scale(double x1, double y1, double x2, double y2) {
  // Refuses an empty range on either axis, or any non-finite bound, and keeps the old scale; one
  // NaN or infinity makes the sum non-finite. y2 below y1 is allowed and flips the axis, so y
  // grows upward.
  if (x2 == x1 || y2 == y1 || !std::isfinite(x1 + y1 + x2 + y2)) return false;
  x1_ = x1, y1_ = y1, x2_ = x2, y2_ = y2;
  return true;
}

QPointF Surface::to_device(QPointF user) const {
  // A linear map: with x1_ = 0, x2_ = 14 and a 700-pixel-wide device, x = 7 lands at pixel 350.
  return {(user.x() - x1_) * device_.width() / (x2_ - x1_),
          (user.y() - y1_) * device_.height() / (y2_ - y1_)};
}

QPointF Surface::to_user(QPointF device) const {
  return {x1_ + device.x() * (x2_ - x1_) / device_.width(),
          y1_ + device.y() * (y2_ - y1_) / device_.height()};
}

void Surface::clear() {
  painter_.fillRect(QRect(0, 0, device_.width(), device_.height()), palette_colour(background_));
  // Clearing also sends the text position to the user origin and drops every recorded item.
  position_ = {0, 0};
  drawn_.clear();
  mark_dirty(QRect(0, 0, device_.width(), device_.height()));
}

void Surface::set_background(int palette_index) {
  background_ = palette_index;
  // A new background takes effect at once by repainting the whole device.
  clear();
}

void Surface::set_bold(bool bold) {
  font_.setBold(bold);
}

void Surface::set_dashes(std::span<const double> lengths) {
  dashes_.assign(lengths.begin(), lengths.end());
  // Each new pattern starts at the beginning of its first dash.
  dashed_length_ = 0;
}

void Surface::line(double x1, double y1, double x2, double y2, std::optional<int> palette_index) {
  coloured_line(x1, y1, x2, y2, palette_colour(palette_index.value_or(foreground_)));
}

void Surface::coloured_line(double x1, double y1, double x2, double y2, const QColor& colour) {
  const QPointF a = to_device({x1, y1});
  const QPointF b = to_device({x2, y2});
  // The position moves even when the line cannot be mapped and is not drawn.
  position_ = {x2, y2};
  if (!std::isfinite(a.x() + a.y() + b.x() + b.y())) return;
  QPen pen = pen_of(colour, line_width_ * pixel_, dotted_);
  if (!dashes_.empty()) {
    // Qt counts dashes in pen widths.
    const double width = line_width_ * pixel_;
    QList<qreal> pattern;
    for (double length : dashes_) pattern << length * pixel_ / width;
    pen.setDashPattern(pattern);
    pen.setDashOffset(dashed_length_ / width);
    dashed_length_ += QLineF(a, b).length();
  }
  painter_.setPen(pen);
  painter_.drawLine(a, b);
  mark_dirty(line_rect(a, b, line_width_));
  record({DrawnItem::Line,
          {x1, y1},
          {x2, y2},
          colour,
          line_width_,
          dotted_,
          font_.bold(),
          {},
          !dashes_.empty()});
}

void Surface::print(const QString& text, Ending ending, const QString& field) {
  const QFontMetricsF metrics(font_, &device_);
  const QPointF at = to_device(position_);
  const double width = metrics.horizontalAdvance(text);
  if (std::isfinite(at.x() + at.y())) {
    // The box erased is as wide as the longer of the text and field, so a short value printed over
    // a longer one hides it: "7" printed with field "00.00" clears the width of "00.00".
    const double erased = std::max(width, metrics.horizontalAdvance(field));
    const QRectF box(at, QSizeF(erased, metrics.height()));
    painter_.fillRect(box, palette_colour(background_));  // opaque: covers what was there
    painter_.setFont(font_);
    painter_.setPen(palette_colour(foreground_));
    painter_.drawText(QPointF(at.x(), at.y() + metrics.ascent()), text);
    mark_dirty(box.toAlignedRect().adjusted(-1, -1, 1, 1));
    record({DrawnItem::Text, position_, to_user(at + QPointF(width, metrics.height())),
            palette_colour(foreground_), 1, false, font_.bold(), text});
  }
  const double user_per_pixel_x = (x2_ - x1_) / device_.width();
  const double user_per_pixel_y = (y2_ - y1_) / device_.height();
  switch (ending) {
    case Ending::NoGap:
      position_.rx() += width * user_per_pixel_x;
      break;
    // The line's end in pixels is rounded down to a zone boundary and moved one zone on: with a
    // 98-pixel zone, text ending at 150 moves the position to 196, and text ending at exactly 196
    // moves it to 294.
    case Ending::NextZone: {
      const double zone = kPrintZoneChars * metrics.averageCharWidth();
      const double end = at.x() + width;
      position_.setX(x1_ + (std::floor(end / zone) + 1) * zone * user_per_pixel_x);
      break;
    }
    case Ending::NewLine:
      // Back to the left edge of the scale, one font height lower.
      position_ = {x1_, position_.y() + metrics.height() * user_per_pixel_y};
      break;
  }
}

void Surface::print_number(double value, Ending ending) {
  print(QString::fromStdString(print_form(value)), ending);
}

double Surface::text_width(const QString& text, bool bold) const {
  QFont font = font_;
  font.setBold(bold);
  return QFontMetricsF(font, &device_).horizontalAdvance(text) * (x2_ - x1_) / device_.width();
}

QString Surface::elided(const QString& text, double width, bool bold) const {
  QFont font = font_;
  font.setBold(bold);
  // Turns the user width into pixels, the unit elidedText takes.
  const double pixels = width * device_.width() / (x2_ - x1_);
  // Half a pixel spares a text that fits exactly from the rounding of the units.
  return QFontMetricsF(font, &device_).elidedText(text, Qt::ElideMiddle, pixels + 0.5);
}

double Surface::line_height() const {
  return QFontMetricsF(font_, &device_).height() * (y2_ - y1_) / device_.height();
}

double Surface::pixel_width() const {
  // One drawing pixel (pixel_ device pixels) in user units, for spacing that must scale with the
  // output's resolution.
  return (x2_ - x1_) / device_.width() * pixel_;
}

double Surface::pixel_height() const {
  return (y2_ - y1_) / device_.height() * pixel_;
}

// Paints onto the painter given, not into the surface's device; objects that are not visible are
// skipped.
void Surface::paint_line_objects(QPainter& painter) const {
  for (const LineObject& object : line_objects_) {
    if (!object.visible) continue;
    painter.setPen(pen_of(object.colour, object.width * pixel_, false));
    painter.drawLine(to_device(object.p1), to_device(object.p2));
  }
}

QRect Surface::line_objects_bounds() const {
  QRect bounds;
  for (const LineObject& object : line_objects_) {
    if (object.visible)
      bounds |= line_rect(to_device(object.p1), to_device(object.p2), object.width);
  }
  return bounds;
}

QRect Surface::take_dirty() {
  const QRect dirty = dirty_;
  dirty_ = QRect();
  return dirty;
}

QRect Surface::line_rect(QPointF a, QPointF b, int width) const {
  // Widens the box by the pen width plus one on every side, so a thick line's edges fall inside
  // it.
  const int margin = width + 1;
  return QRectF(a, b).normalized().toAlignedRect().adjusted(-margin, -margin, margin, margin);
}

void Surface::record(DrawnItem item) {
  // Nothing is kept unless recording is on.
  if (recording_) drawn_.push_back(std::move(item));
}

}  // namespace solvane
