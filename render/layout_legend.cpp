#include <algorithm>
#include <array>
#include <limits>

#include "render/figure_style.h"
#include "render/layout_parts.h"

namespace solvane::render {
namespace {

// A legend line is wrapped beyond this share of the page's width, or the longest curve name.
constexpr double kWrapShare = 0.5;

// The lines of `text` no wider than `width` where blanks allow it, a word too long alone on its
// line.
std::vector<std::string> wrapped(cairo_t* cr, const std::string& text, double width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t blank = std::min(text.find(' ', start), text.size());
    const std::string word = text.substr(start, blank - start);
    const std::string longer = line.empty() ? word : line + " " + word;
    if (!line.empty() && text_width(cr, longer) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
    start = blank + 1;
  }
  lines.push_back(line);
  return lines;
}

// Each entry's lines, wrapped at the wider of a share of the page and the longest curve name.
std::vector<std::vector<std::string>> entry_lines(const LayoutPage& page) {
  use_font(page.cr, page.m.legend_font);
  double wrap = kWrapShare * (page.width - 2 * page.m.margin);
  for (const LegendEntry& entry : page.figure.legend) {
    if (entry.mark == LegendMark::Line) wrap = std::max(wrap, text_width(page.cr, entry.text));
  }
  std::vector<std::vector<std::string>> lines;
  for (const LegendEntry& entry : page.figure.legend) {
    lines.push_back(wrapped(page.cr, entry.text, wrap));
  }
  return lines;
}

// The entries of each column, in order: a column takes entries while its lines stay within the
// share of all lines that `columns` columns give each.
std::vector<std::vector<std::size_t>> columns_of(const std::vector<std::vector<std::string>>& lines,
                                                 std::size_t columns) {
  std::size_t total = 0;
  for (const auto& entry : lines) total += entry.size();
  const std::size_t each = (total + columns - 1) / std::max<std::size_t>(columns, 1);
  std::vector<std::vector<std::size_t>> laid(1);
  std::size_t held = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!laid.back().empty() && held + lines[i].size() > each) {
      laid.emplace_back();
      held = 0;
    }
    laid.back().push_back(i);
    held += lines[i].size();
  }
  return laid;
}

struct LegendPlan {
  std::vector<std::vector<std::string>> lines;
  std::vector<std::vector<std::size_t>> columns;
  std::vector<double> widths;
  std::size_t rows = 0;  // lines of the longest column
};

LegendPlan plan_of(const LayoutPage& page, std::size_t columns) {
  const Metrics& m = page.m;
  LegendPlan plan{entry_lines(page), {}, {}, 0};
  plan.columns = columns_of(plan.lines, columns);
  use_font(page.cr, m.legend_font);
  for (const std::vector<std::size_t>& column : plan.columns) {
    double widest = 0;
    std::size_t rows = 0;
    for (std::size_t i : column) {
      for (const std::string& line : plan.lines[i]) {
        widest = std::max(widest, text_width(page.cr, line));
      }
      rows += plan.lines[i].size();
    }
    plan.widths.push_back(2 * m.legend_padding + m.legend_sample + m.label_gap + widest);
    plan.rows = std::max(plan.rows, rows);
  }
  return plan;
}

// The legend with its box's top left corner at `corner`, column after column; a sample stands
// beside the first line of its entry.
LegendLayout legend_at(const LayoutPage& page, Point corner, std::size_t columns, bool outside) {
  const Metrics& m = page.m;
  const LegendPlan plan = plan_of(page, columns);
  const LegendSize size = legend_size(page, columns);
  LegendLayout legend{box_at(corner.x, corner.y, size.width, size.height), outside, {}};
  legend.rows.resize(page.figure.legend.size());
  const double half = m.legend_font / 3;
  double left = corner.x + m.legend_padding;
  for (std::size_t c = 0; c < plan.columns.size(); ++c) {
    double middle = corner.y + m.legend_padding + m.legend_row / 2;
    for (std::size_t i : plan.columns[c]) {
      LegendRow& row = legend.rows[i];
      row.sample = {left, middle - half, left + m.legend_sample, middle + half};
      for (const std::string& line : plan.lines[i]) {
        row.lines.push_back(place_text(page.cr, line, m.legend_font,
                                       left + m.legend_sample + m.label_gap, middle, {0, 0.5}));
        middle += m.legend_row;
      }
    }
    left += plan.widths[c];
  }
  return legend;
}

}  // namespace

LegendSize legend_size(const LayoutPage& page, std::size_t columns) {
  const LegendPlan plan = plan_of(page, columns);
  double width = 0;
  for (double column : plan.widths) width += column;
  return {width, 2 * page.m.legend_padding + page.m.legend_row * static_cast<double>(plan.rows),
          plan.columns.size()};
}

// The emptiest corner: of those free, the one with the least of the curves close around it; the
// top right one, where a protein's curve never is, first when several tie.
bool place_legend_inside(const LayoutPage& page, Placer& placer, FigureLayout& layout) {
  const LegendSize size = legend_size(page, 1);
  const Box plot = layout.frame.box();
  const double inset = page.m.legend_padding;
  const std::array<Point, 4> corners = {{
      {plot.right - inset - size.width, plot.top + inset},
      {plot.left + inset, plot.top + inset},
      {plot.right - inset - size.width, plot.bottom - inset - size.height},
      {plot.left + inset, plot.bottom - inset - size.height},
  }};
  long long fewest = std::numeric_limits<long long>::max();
  std::optional<Point> best;
  for (const Point& corner : corners) {
    const Box box = box_at(corner.x, corner.y, size.width, size.height);
    if (!placer.free(box, true)) continue;
    const long long near = placer.crowding(box.grown(2 * page.m.legend_font));
    if (near < fewest) {
      fewest = near;
      best = corner;
    }
  }
  if (!best) return false;
  layout.legend = legend_at(page, *best, 1, false);
  placer.take(layout.legend->box);
  return true;
}

void place_legend_outside(const LayoutPage& page, LegendRoom room, std::size_t columns,
                          FigureLayout& layout) {
  const LegendSize size = legend_size(page, columns);
  const Point corner = room.right > 0
                           ? Point{page.width - page.m.margin - size.width, layout.frame.top}
                           : Point{std::max(page.m.margin, (page.width - size.width) / 2),
                                   page.height - page.m.margin - size.height};
  layout.legend = legend_at(page, corner, columns, true);
}

}  // namespace solvane::render
