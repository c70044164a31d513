/*
 * Places what marks a pI: the published sets' ranges and the pI ticks on the zero line, the
 * predicted pIs' bars in rows above the pH axis with their values, and the pIs' texts. All of
 * these share one Placer, which records every box and leader taken so each later text keeps off
 * what came before. place_pi_marks must run first, because it sets the zero line and sizes
 * layout.pi_labels, which place_pi_labels fills. A text with no room beside its mark goes where
 * Placer::find chooses, joined to its mark by a leader.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "render/figure_style.h"
#include "render/layout_parts.h"

namespace solvane::render {
namespace {

// Shifts the origin and the box together, so the text keeps its place within its box.
PlacedText moved(PlacedText text, double dx, double dy) {
  text.origin = {text.origin.x + dx, text.origin.y + dy};
  text.box = {text.box.left + dx, text.box.top + dy, text.box.right + dx, text.box.bottom + dy};
  return text;
}

// `text` with the top left corner of its box at `corner`.
PlacedText text_at(const PlacedText& text, Point corner) {
  return moved(text, corner.x - text.box.left, corner.y - text.box.top);
}

// Whether a leader from `from` to `box` passes clear of everything taken but `own`.
bool leader_clear(const Placer& placer, Point from, const Box& box, const Box& own) {
  // The leader ends at the box's nearest point. Boxes overlapping `own`, the mark the leader
  // starts from, are ignored.
  const Point to = nearest_in(box, from);
  return std::none_of(placer.taken().begin(), placer.taken().end(), [&](const Box& other) {
    return !own.intersects(other) && crosses(other, from, to);
  });
}

bool has_dashes(const Figure& figure) {
  return std::any_of(figure.curves.begin(), figure.curves.end(),
                     [](const FigureCurve& curve) { return curve.line != LineStyle::Solid; });
}

double zero_of(const Figure& figure, const PlotFrame& frame) {
  return frame.y(figure.charge, 0);
}

// A predicted pI in row `row` up from the pH axis: its bar and mark, or nothing when they would
// cover something placed.
struct SpanRow {
  Box bar;
  Box mark;
};

// The middle of row `row`; the rows take the lower half of the plot at most, near the axis, each
// as high as a value's text.
std::optional<double> row_middle(const LayoutPage& page, const PlotFrame& frame, int row) {
  // Row 0 is centred half a font above the gap over the axis, and each further row sits one font
  // higher. With the plot's bottom at 300, its top at 20, a 2.5 gap and a 7.5 font, rows 0 to 17
  // fit, from 293.75 up to 166.25. Row 18, at 158.75, lies above the middle at 160, so it is
  // refused and place_span's loop ends.
  const double height = page.m.marker_font;
  const double middle = frame.bottom - page.m.label_gap - height * (row + 0.5);
  if (middle < (frame.top + frame.bottom) / 2) return std::nullopt;
  return middle;
}

SpanRow span_geometry(const LayoutPage& page, const PlotFrame& frame, const FigureSpan& span,
                      double middle) {
  const double low = std::max(frame.left, frame.x(page.figure.ph, span.low));
  const double high = std::min(frame.right, frame.x(page.figure.ph, span.high));
  const double pi = frame.x(page.figure.ph, span.pi);
  const double half = page.m.span_width / 2;
  // The bar is clipped to the plot's sides; the tick at the pI is one marker line wide and twice
  // the bar's height, centred on the bar.
  return {{low, middle - half, high, middle + half},
          {pi - kStyle.marker_width / 2, middle - 2 * half, pi + kStyle.marker_width / 2,
           middle + 2 * half}};
}

std::optional<SpanRow> span_row(const LayoutPage& page, const Placer& placer,
                                const FigureSpan& span, double middle) {
  const SpanRow laid = span_geometry(page, placer.frame(), span, middle);
  // A single box covers both bar and tick, at the tick's taller height; curves may cross it, but
  // other placed boxes may not.
  const Box both{std::min(laid.bar.left, laid.mark.left), laid.mark.top,
                 std::max(laid.bar.right, laid.mark.right), laid.mark.bottom};
  if (!placer.clear_of_taken(both)) return std::nullopt;
  return laid;
}

// The value beside its bar, right of it or left of it.
std::optional<PlacedText> value_beside(const LayoutPage& page, const Placer& placer,
                                       const PlacedText& value, const SpanRow& laid) {
  const double middle = (laid.bar.top + laid.bar.bottom) / 2;
  const double top = middle - value.box.height() / 2;
  const double right = std::max(laid.bar.right, laid.mark.right) + page.m.label_gap;
  const double left = std::min(laid.bar.left, laid.mark.left) - page.m.label_gap;
  // Tries right of the bar and tick first, then left, centred on the bar's height; either place
  // must also stay off the curves.
  for (const Point corner : {Point{right, top}, Point{left - value.box.width(), top}}) {
    const PlacedText placed = text_at(value, corner);
    if (placer.free(placed.box)) return placed;
  }
  return std::nullopt;
}

// A bar and its value, rows up from the axis; false when the value had to go where it covers.
bool place_span(const LayoutPage& page, Placer& placer, const FigureSpan& span, SpanLayout& laid) {
  // Measured at the origin, since only its size matters until text_at moves it.
  const PlacedText value = place_text(page.cr, span.text, page.m.marker_font, 0, 0, {0, 1});
  std::optional<SpanRow> first_row;
  // Rows go up from the axis until row_middle refuses one. Rows whose bar covers something are
  // skipped, and the lowest free row is kept in case no value fits beside any bar.
  for (int row = 0; const auto middle = row_middle(page, placer.frame(), row); ++row) {
    const std::optional<SpanRow> bar = span_row(page, placer, span, *middle);
    if (!bar) continue;
    if (!first_row) first_row = bar;
    if (const auto text = value_beside(page, placer, value, *bar)) {
      laid = {bar->bar, bar->mark, *text, std::nullopt};
      return true;
    }
  }
  const bool bar_placed = first_row.has_value();
  if (!bar_placed) {
    // Nothing free near the axis: the first row, over what it covers.
    const double middle = placer.frame().bottom - page.m.label_gap - page.m.span_width;
    first_row = span_geometry(page, placer.frame(), span, middle);
  }
  laid.bar = first_row->bar;
  laid.mark = first_row->mark;
  const Point from{(laid.mark.left + laid.mark.right) / 2, laid.mark.top};
  // Bar and tick are taken first, so the value's search keeps off them.
  placer.take(laid.bar);
  placer.take(laid.mark);
  // With no preferred places, this finds the free place nearest the tick's top whose leader
  // crosses nothing taken.
  const auto place =
      placer.find(value.box.width(), value.box.height(), {}, from,
                  [&](const Box& box) { return leader_clear(placer, from, box, laid.mark); });
  // With no place found, the value sits right of the bar at its top, over whatever is there.
  laid.text = text_at(value, place ? Point{place->box.left, place->box.top}
                                   : Point{laid.bar.right + page.m.label_gap, laid.bar.top});
  if (place) {
    laid.leader = Leader{from, nearest_in(place->box, from)};
    placer.take(*laid.leader);
  }
  // Reaching here, the result is true only when the bar had a free row and the search found the
  // value a place.
  return bar_placed && place.has_value();
}

}  // namespace

void place_pi_marks(const LayoutPage& page, Placer& placer, FigureLayout& layout) {
  const Figure& figure = page.figure;
  const PlotFrame& frame = layout.frame;
  const double zero = zero_of(figure, frame);
  placer.set_zero_line(
      {frame.left, zero - kStyle.zero_width / 2, frame.right, zero + kStyle.zero_width / 2});
  for (const FigureBand& band : figure.bands) {
    Box range;
    // A band without both ends of its range keeps an empty box in pi_ranges, so entries stay
    // indexed by band, and takes nothing.
    if (band.pi_low && band.pi_high) {
      const double half = kStyle.pi_range_width / 2;
      range = {frame.x(figure.ph, *band.pi_low), zero - half, frame.x(figure.ph, *band.pi_high),
               zero + half};
      placer.take(range);
    }
    layout.pi_ranges.push_back(range);
  }
  // Sized here so place_pi_labels can fill each marker's label by index.
  layout.pi_labels.resize(figure.markers.size());
  const double half = page.m.marker_length / 2;
  for (std::size_t i = 0; i < figure.markers.size(); ++i) {
    const double x = frame.x(figure.ph, figure.markers[i].ph);
    // Each tick is marker_length tall across the zero line; taking it keeps texts off it.
    layout.pi_labels[i].mark = {x - kStyle.marker_width / 2, zero - half,
                                x + kStyle.marker_width / 2, zero + half};
    placer.take(layout.pi_labels[i].mark);
  }
}

bool place_spans(const LayoutPage& page, Placer& placer, FigureLayout& layout) {
  bool all_placed = true;
  for (const FigureSpan& span : page.figure.spans) {
    SpanLayout laid;
    // place_span comes first, so it still runs for every span after one has failed.
    all_placed = place_span(page, placer, span, laid) && all_placed;
    // Taken so later spans and the pI labels keep off this span's bar, tick and value.
    for (const Box& box : {laid.bar, laid.mark, laid.text.box}) placer.take(box);
    layout.spans.push_back(std::move(laid));
  }
  return all_placed;
}

bool place_pi_labels(const LayoutPage& page, Placer& placer, FigureLayout& layout) {
  const Metrics& m = page.m;
  const Figure& figure = page.figure;
  // When curves differ by dashes, a sample and a gap come before the text: with 8 and 2.5 points,
  // the text starts 10.5 points in.
  const double sample = has_dashes(figure) ? m.pi_sample + m.label_gap : 0;
  const double zero = zero_of(figure, layout.frame);
  bool all_placed = true;
  for (std::size_t i = 0; i < figure.markers.size(); ++i) {
    PiLabel& label = layout.pi_labels[i];
    const PlacedText text =
        place_text(page.cr, figure.markers[i].text, m.marker_font, 0, 0, {0, 1});
    const double width = sample + text.box.width();
    const double height = text.box.height();
    const double x = (label.mark.left + label.mark.right) / 2;
    const double above = label.mark.top - m.label_gap - height;
    const double below = label.mark.bottom + m.label_gap;
    // Tried in order: right and above, left and below, left and above, right and below, each a gap
    // clear of the tick.
    const std::array<Point, 4> beside = {{{x + m.label_gap, above},
                                          {x - m.label_gap - width, below},
                                          {x - m.label_gap - width, above},
                                          {x + m.label_gap, below}}};
    const auto leader_from = [&](const Box& box) {
      // A leader leaves from the tick's top for a box wholly above the zero line, and from its
      // bottom otherwise.
      return Point{x, box.bottom <= zero ? label.mark.top : label.mark.bottom};
    };
    const auto place = placer.find(width, height, beside, {x, zero}, [&](const Box& box) {
      return leader_clear(placer, leader_from(box), box, label.mark);
    });
    all_placed = all_placed && place.has_value();
    // With no place found, the text takes the first preferred place, right and above, over
    // whatever is there.
    const Box box = place ? place->box : box_at(beside[0].x, beside[0].y, width, height);
    label.text = text_at(text, {box.left + sample, box.top});
    if (sample > 0) {
      // A line of the curve's width, a third of the font size above the text's origin.
      const double middle = label.text.origin.y - m.marker_font / 3;
      label.sample = Box{box.left, middle - kStyle.curve_width / 2, box.left + m.pi_sample,
                         middle + kStyle.curve_width / 2};
    }
    // A preferred place is beside the tick, so it needs no leader.
    if (place && !place->preferred) {
      label.leader = Leader{leader_from(box), nearest_in(box, leader_from(box))};
      placer.take(*label.leader);
    }
    // The box holds both the sample and the text, so later texts keep clear of both.
    placer.take(box);
  }
  return all_placed;
}

}  // namespace solvane::render
