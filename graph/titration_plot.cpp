#include "graph/titration_plot.h"

#include <cmath>

#include <algorithm>
#include <filesystem>

#include "core/curve_colours.h"
#include "core/entry_name.h"
#include "core/residues.h"
#include "core/text_format.h"
#include "graph/palette.h"

namespace solvane {
namespace {

// The spread of the published sets: pale enough for every curve to stay readable above it.
const QColor kSpreadShade(221, 221, 221);
const QColor kSpreadStroke(150, 150, 150);
constexpr double kPointsPerPh = 100;

constexpr double kLeftMargin = 200;
constexpr double kRightMargin = 100;
constexpr double kProteinDepth = 1.2;  // the plot reaches 1.2 x the last charge downwards
constexpr double kResidueDepth = 2.5;  // room for the species band under the frame
constexpr int kNetChargeLine = 0;      // line objects of the net-charge cross
// The legend, in screen pixels: its distance from the frame and the readout, the gaps between its
// columns and the length of its lines.
constexpr double kLegendMargin = 6;
constexpr double kLegendGap = 8;
constexpr double kLegendSample = 36;
// Screen pixels to a figure's points, for the dashes' lengths.
constexpr double kPixelsPerPoint = 4.0 / 3;

const std::array<SpeciesStyle, kMostSpecies> kSpecies = {{
    {PAL_LIGHT_MAGENTA, PAL_LIGHT_MAGENTA, " 00 ", QColor(255, 0, 255), 2},
    {PAL_GREEN, PAL_GREEN, " 00 ", QColor(0, 128, 0), 4},
    {PAL_RED, PAL_RED, " 00   ", QColor(128, 64, 0), 6},
    {PAL_GREY, PAL_CYAN, " 00    ", QColor(0, 128, 128), 8},
}};

// A look's dashes on the screen, in pixels.
std::vector<double> screen_dashes(LineStyle line) {
  std::vector<double> lengths;
  for (double length : dash_lengths(line)) lengths.push_back(length * kPixelsPerPoint);
  return lengths;
}

// Rounds half to even, as the cursor and the grid expect.
double round_even(double x) {
  return std::nearbyint(x);
}

}  // namespace

PlotData plot_data(const TitrationResult& titration) {
  PlotData data;
  data.name = legend_name(titration);
  data.phi = titration.phi();
  data.npoints = titration.curve.npoints;
  data.ph = &titration.curve.ph;
  data.charge = &titration.curve.charge;
  data.fractions = &titration.curve.fractions;
  if (!titration.is_residue()) return data;
  const ResidueRow& row = residue_row(titration.request.residue);
  data.mode = row.mode;
  const std::span<const std::string_view> labels = titration.species_labels();
  for (std::size_t k = 0; k < labels.size(); ++k) data.labels[k] = labels[k];
  const ClassConstants& constants = class_constants(row.mode);
  data.band_offset = constants.band_offset;
  data.charge_low = constants.charge_low;
  data.charge_high = constants.charge_high;
  return data;
}

PlotData plot_data(const Workspace& ws) {
  PlotData data;
  data.npoints = ws.npoints;
  data.ph = &ws.ph;
  data.charge = &ws.charge;
  data.fractions = &ws.fractions;
  data.mode = ws.mode;
  data.labels = ws.labels;
  data.band_offset = ws.band_offset;
  data.charge_low = ws.charge_low;
  data.charge_high = ws.charge_high;
  return data;
}

std::string shown_name(const TitrationResult& titration) {
  const std::string& file = titration.request.name;
  const std::string shown = std::filesystem::path(file).filename().string();
  return entry_name(shown.empty() ? file : shown);
}

std::string legend_name(const TitrationResult& titration) {
  return shown_name(titration) + " (" + titration.request.set_name + ")";
}

QString TitrationPlot::pattern(double value, const char* format) const {
  return QString::fromStdString(format_pattern(value, format, settings_.decimal_separator));
}

QString TitrationPlot::widest_charge() const {
  // The charge only falls with the pH: its longest texts are at either end, or a small negative.
  QString widest = pattern(-0.5, "000.00");
  for (double q : {first_charge(), last_charge()}) {
    const QString text = pattern(q, "000.00");
    if (text.size() > widest.size()) widest = text;
  }
  return widest;
}

void TitrationPlot::form_resize() {
  const int n = data_.npoints;
  surface_.clear();
  surface_.set_line_width(1);
  const double depth = residue_mode() ? kResidueDepth : kProteinDepth;
  surface_.set_scale(-kLeftMargin, 1.2 * -first_charge(), n + kRightMargin, depth * -last_charge());
  surface_.set_background(PAL_WHITE);
  surface_.set_foreground(PAL_BLACK);
  // Under the frame and the scales, so that their labels stay readable.
  set_spread();
  surface_.line(0, top(), 0, bottom());
  surface_.line(0, top(), n, top());
  surface_.line(n, bottom(), n, top());
  surface_.line(0, bottom(), n, bottom());
  if (residue_mode()) {
    surface_.line(0, top(), 0, band());
    surface_.line(n, band(), n, top());
    charge_ticks(true);
  }
  echelleaxes();
  surface_.set_line_width(settings_.line_width);
  compared_curves();
  curves();
  legend();
  auto& lines = surface_.line_objects();
  for (int i = 2; i < Surface::kLineObjects; ++i) {
    lines[i].visible = residue_mode() && (i < 8 || four_species());
  }
  surface_.set_line_width(1);
  update_curseur();
}

// Ticks every quarter charge on the left side, from -charge_low to charge_high.
void TitrationPlot::charge_ticks(bool labelled) {
  for (double v = -data_.charge_low; v <= data_.charge_high; v += 0.25) {
    surface_.line(0, -v, 20, -v);
    if (!labelled) continue;
    surface_.move_by(-150, -0.025);
    surface_.print(QString::fromStdString(round_label(v)), Ending::NewLine);
  }
}

void TitrationPlot::echelleaxes() {
  const int n = data_.npoints;
  surface_.set_foreground(settings_.axis_color);
  for (int x = 100; x <= n - 2; x += 100) {
    surface_.line(x, 0, x, cursor_.mark_height.value_or(0) / 2, settings_.axis_color);
    surface_.move_by(-15, 0);
    surface_.print_number(x / 100.0, Ending::NewLine);
  }
  frame_sides();
  if (residue_mode()) {
    charge_ticks(false);
    percentage_scale();
    surface_.line(0, top(), 0, band());
    surface_.line(n, band(), n, top());
    surface_.set_line_width(settings_.line_width);
    surface_.line(0, band(), n, band(), PAL_BLACK);
    surface_.set_line_width(1);
  } else {
    surface_.set_dotted(true);
    charge_grid();
  }
  surface_.set_dotted(true);
  surface_.line(1, 0, n, 0);
  surface_.set_dotted(false);
}

void TitrationPlot::frame_sides() {
  const int n = data_.npoints;
  surface_.line(n, bottom(), n, top());
  surface_.line(0, bottom(), n, bottom());
  surface_.line(0, top(), 0, bottom());
}

// Six ticks from 0 at the foot of the band to 100 at its top, labelled inside the frame.
void TitrationPlot::percentage_scale() {
  const int n = data_.npoints;
  const double offset = band();
  for (double v = -offset; v <= -offset + 1.01; v += 0.2) {
    surface_.line(n, -v, n - 25, -v);
    surface_.move_by(-60, -0.06);
    surface_.print(QString::fromStdString(round_label(100 * (offset + v))), Ending::NewLine);
  }
}

// Dotted lines at whole steps of a power of ten, inside the frame, labelled in the left margin.
void TitrationPlot::charge_grid() {
  const auto grid_line = [this](double g) {
    surface_.line(1400, -g, 0, -g);
    surface_.move_by(-100, -1.6);
    surface_.print_number(g, Ending::NewLine);
  };
  const double last = last_charge();
  const double first = first_charge();
  const double down = decade_of(last);
  const double lowest = round_even(last) - down;
  for (double g = 0; g >= lowest; g -= down) {
    if (g > 1.1 * last) grid_line(g);
  }
  const double up = decade_of(first);
  const double highest = round_even(first) + up;
  for (double g = 0; g <= highest; g += up) {
    if (g < 1.1 * first) grid_line(g);
  }
}

void TitrationPlot::curves() {
  const int n = data_.npoints;
  const double offset = band();
  const auto species = [&](int k, int i) {
    const auto& f = (*data_.fractions)[k];
    surface_.line(i, offset - f[i], i + 1, offset - f[i + 1], kSpecies[k].curve_colour);
  };
  for (int i = 1; i < n; ++i) {
    if (residue_mode()) {
      for (int k = 0; k < 3; ++k) species(k, i);
    }
    surface_.line(i, -charge(i), i + 1, -charge(i + 1), PAL_LIGHT_RED);
    if (four_species()) species(3, i);
  }
}

double TitrationPlot::first_charge() const {
  double first = charge(1);
  for (const ComparedCurve& c : data_.compared)
    first = std::max(first, c.titration->curve.charge[1]);
  if (data_.spread) first = std::max(first, data_.spread->highest[1]);
  return first;
}

double TitrationPlot::last_charge() const {
  double last = charge(data_.npoints);
  for (const ComparedCurve& c : data_.compared) {
    last = std::min(last, c.titration->curve.charge[c.titration->curve.npoints]);
  }
  if (data_.spread) last = std::min(last, data_.spread->lowest[data_.npoints]);
  return last;
}

// The published sets' spread: a pale column at every point from their lowest to their highest
// charge, which reads as a shaded band behind the curves, and their pHi range as a thick stroke
// on the zero line.
void TitrationPlot::set_spread() {
  if (!data_.spread || data_.spread->sets == 0) return;
  const SetSpread& spread = *data_.spread;
  surface_.set_line_width(1);
  for (int i = 1; i <= data_.npoints; ++i) {
    surface_.coloured_line(i, -spread.lowest[i], i, -spread.highest[i], kSpreadShade);
  }
  if (!spread.lowest_phi || !spread.highest_phi) return;
  surface_.set_line_width(5);
  const auto point_of = [](double ph) { return ph * kPointsPerPh + 1; };
  surface_.coloured_line(point_of(*spread.lowest_phi), 0, point_of(*spread.highest_phi), 0,
                         kSpreadStroke);
}

QColor TitrationPlot::look_colour(std::size_t look) {
  const Rgb rgb = curve_colour(look);
  return QColor(rgb.red, rgb.green, rgb.blue);
}

// Each compared curve in its look, under the run's own curve.
void TitrationPlot::compared_curves() {
  for (const ComparedCurve& compared : data_.compared) {
    const TitrationCurve& curve = compared.titration->curve;
    surface_.set_dashes(screen_dashes(curve_look(compared.look).line));
    for (int i = 1; i < curve.npoints; ++i) {
      surface_.coloured_line(i, -curve.charge[i], i + 1, -curve.charge[i + 1],
                             look_colour(compared.look));
    }
  }
  surface_.set_dashes({});
}

QString TitrationPlot::phi_text(std::optional<double> phi) const {
  if (!phi) return {};
  return QStringLiteral("pHi ") + pattern(*phi, "0.00");
}

std::vector<TitrationPlot::LegendRow> TitrationPlot::legend_curves() const {
  const int c = cursor_.cursor;
  std::vector<LegendRow> rows;
  rows.push_back({0, palette_colour(PAL_LIGHT_RED), LineStyle::Solid,
                  QString::fromStdString(data_.name), phi_text(data_.phi), charge(c)});
  for (const ComparedCurve& compared : data_.compared) {
    const TitrationCurve& curve = compared.titration->curve;
    rows.push_back({0, look_colour(compared.look), curve_look(compared.look).line,
                    QString::fromStdString(compared.name), phi_text(compared.titration->phi()),
                    curve.charge[std::clamp(c, 1, static_cast<int>(curve.npoints))]});
  }
  return rows;
}

// The columns are measured in the bold weight the readout turns on; names too long for the
// frame are shortened in their middle, which keeps the set's name at their end.
TitrationPlot::Legend TitrationPlot::legend_layout() const {
  Legend legend;
  std::vector<LegendRow> rows = legend_curves();
  const double px = surface_.pixel_width();
  const double gap = kLegendGap * px;
  double widest_name = 0;
  double widest_phi = 0;
  for (const LegendRow& row : rows) {
    widest_name = std::max(widest_name, surface_.text_width(row.name, true));
    widest_phi = std::max(widest_phi, surface_.text_width(row.phi, true));
  }
  const double charges = surface_.text_width(widest_charge(), true);
  const double right = data_.npoints - kLegendMargin * px;
  const double room =
      right - kLegendMargin * px - charges - kLegendSample * px - widest_phi - 3 * gap;
  const double names = std::clamp(widest_name, 0.0, std::max(room, 0.0));
  legend.charge_x = right - (charges + gap + kLegendSample * px + gap + names + gap + widest_phi);
  legend.sample_x = legend.charge_x + charges + gap;
  legend.sample_end = legend.sample_x + kLegendSample * px;
  legend.name_x = legend.sample_end + gap;
  legend.phi_x = legend.name_x + names + gap;
  const double line = surface_.line_height();
  const double first = 1.08 * -first_charge() + line + kLegendMargin * surface_.pixel_height();
  const double last = bottom() - kLegendMargin * surface_.pixel_height();
  const auto held = static_cast<std::size_t>(std::max(0.0, std::floor((last - first) / line)));
  if (rows.size() > held) {
    const std::size_t shown = held == 0 ? 0 : held - 1;
    legend.more = QStringLiteral("+ %1 more curves").arg(rows.size() - shown);
    legend.more_top = first + line * static_cast<double>(shown);
    rows.resize(shown);
    if (held == 0) legend.more.clear();
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    rows[i].top = first + line * static_cast<double>(i);
    rows[i].name = surface_.elided(rows[i].name, names, true);
  }
  legend.rows = std::move(rows);
  return legend;
}

// When curves are compared, a line in each curve's look with its name and pHi, the run's first,
// at the top right inside the frame.
void TitrationPlot::legend() {
  if (data_.compared.empty()) return;
  const Legend legend = legend_layout();
  const double middle = surface_.line_height() / 2;
  surface_.set_foreground(PAL_BLACK);
  for (const LegendRow& row : legend.rows) {
    surface_.set_dashes(screen_dashes(row.line));
    surface_.coloured_line(legend.sample_x, row.top + middle, legend.sample_end, row.top + middle,
                           row.colour);
    surface_.set_dashes({});
    surface_.set_position(legend.name_x, row.top);
    surface_.print(row.name, Ending::NoGap);
    surface_.set_position(legend.phi_x, row.top);
    surface_.print(row.phi, Ending::NoGap);
  }
  if (legend.more.isEmpty()) return;
  surface_.set_position(legend.name_x, legend.more_top);
  surface_.print(legend.more, Ending::NoGap);
}

// With curves compared, each legend row begins with its curve's charge at the cursor's pH, so
// that one look reads them all.
void TitrationPlot::compared_readout() {
  if (data_.compared.empty()) return;
  const Legend legend = legend_layout();
  surface_.set_foreground(PAL_BLACK);
  for (const LegendRow& row : legend.rows) {
    surface_.set_position(legend.charge_x, row.top);
    surface_.print(pattern(row.charge, "000.00"), Ending::NoGap, widest_charge());
  }
}

void TitrationPlot::update_curseur() {
  if (cursor_.cursor < 1) {
    cursor_.cursor = 1;
  } else if (cursor_.cursor > data_.npoints) {
    cursor_.cursor = data_.npoints;
  }
  surface_.set_bold(true);
  readout();
  if (residue_mode()) species_readout();
  compared_readout();
  place_crosses();
  surface_.set_position(100, 5);
  surface_.print(QStringLiteral("pH"), Ending::NewLine);
}

void TitrationPlot::readout() {
  const int c = cursor_.cursor;
  surface_.set_position(100, 1.08 * -first_charge());
  surface_.set_foreground(PAL_BLACK);
  surface_.print(QStringLiteral("        pH = "), Ending::NoGap);
  surface_.set_foreground(PAL_LIGHT_BLUE);
  surface_.print(pattern((*data_.ph)[c], "00.00"), Ending::NextZone, pattern(88.88, "00.00"));
  surface_.set_foreground(PAL_BLACK);
  surface_.print(QStringLiteral("  Net charge "), Ending::NoGap);
  surface_.set_foreground(PAL_LIGHT_RED);
  surface_.print(pattern(charge(c), "000.00"), Ending::NoGap, widest_charge());
  surface_.set_foreground(PAL_BLACK);
}

void TitrationPlot::species_readout() {
  surface_.set_position(150, band() - 1.25);
  for (int k = 0; k < species_count(data_.mode); ++k) {
    const SpeciesStyle& s = kSpecies[k];
    surface_.set_foreground(s.readout_colour);
    surface_.print(QString::fromStdString(data_.labels[k]), Ending::NoGap);
    surface_.print(pattern(100 * (*data_.fractions)[k][cursor_.cursor], s.readout_pattern),
                   Ending::NoGap, pattern(100, s.readout_pattern));
  }
  surface_.set_foreground(PAL_BLACK);
}

void TitrationPlot::place_crosses() {
  auto& lines = surface_.line_objects();
  const double x = cursor_.cursor;
  const double h = cursor_.mark_height.value_or(0);
  const double w = cursor_.mark_width;
  const auto cross = [&](int first, double y, const QColor& colour) {
    lines[first].p1 = {x, y + h};
    lines[first].p2 = {x, y - h};
    lines[first + 1].p1 = {x - w, y};
    lines[first + 1].p2 = {x + w, y};
    lines[first].colour = lines[first + 1].colour = colour;
    lines[first].width = lines[first + 1].width = 2;
  };
  cross(kNetChargeLine, -charge(cursor_.cursor), QColor(0, 0, 0));
  lines[0].visible = lines[1].visible = true;
  const double offset = band();
  for (int k = 0; k < kMostSpecies; ++k) {
    cross(kSpecies[k].first_line, offset - (*data_.fractions)[k][cursor_.cursor],
          kSpecies[k].cross_colour);
  }
  // Crosses of curves that are not drawn stay hidden.
  for (int i = 2; i < Surface::kLineObjects; ++i) {
    if (!residue_mode() || (i >= 8 && !four_species())) lines[i].visible = false;
  }
}

}  // namespace solvane
