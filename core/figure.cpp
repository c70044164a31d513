#include "core/figure.h"

#include <algorithm>

#include "core/plain_numbers.h"
#include "core/set_spread.h"

namespace solvane {
namespace {

// The texts a figure shows.
struct FigureTexts {
  std::string_view ph_title = "pH";
  std::string_view charge_title = "Net charge";
  std::string_view fraction_title = "Fraction";
  std::string_view pi_prefix = "pI ";
  std::string_view spread_before = "Spread of ";
  std::string_view spread_after = " published pKa sets, and their pI";
  std::string_view predicted_before = "Predicted pI, ";
  std::string_view predicted_after = " % interval";
  std::string_view between = ", ";
  std::string_view net_charge = "net charge";  // of a free amino acid, beside its species
};
constexpr FigureTexts kTexts;

constexpr double kLowestPh = 0;
constexpr double kHighestPh = 14;
constexpr int kPhSteps = 7;
constexpr int kChargeSteps = 6;
constexpr int kFractionSteps = 5;
constexpr int kPiDecimals = 2;

// What tells the results apart, so that each curve's name says no more than it must.
struct Naming {
  bool by_name = true;
  bool by_set = false;
};

Naming naming_of(std::span<const TitrationResult> results) {
  Naming naming{false, false};
  for (const TitrationResult& r : results) {
    naming.by_name = naming.by_name || r.request.name != results[0].request.name;
    naming.by_set = naming.by_set || r.request.set_name != results[0].request.set_name;
  }
  if (!naming.by_set) naming.by_name = true;
  return naming;
}

std::string label_of(const TitrationResult& result, Naming naming, std::string_view what = {}) {
  std::string label = naming.by_name ? result.request.name : std::string(what);
  if (naming.by_name && !what.empty()) label.append(" ").append(what);
  if (naming.by_set) {
    if (!label.empty()) label.append(kTexts.between);
    label.append(result.request.set_name);
  }
  return label;
}

bool same_chain(const TitrationRequest& a, const TitrationRequest& b) {
  return a.name == b.name && a.residue == b.residue && a.chain == b.chain &&
         a.content.composition == b.content.composition;
}

std::vector<FigurePoint> points_of(const TitrationCurve& curve, std::span<const double> values) {
  std::vector<FigurePoint> points;
  points.reserve(static_cast<std::size_t>(curve.npoints));
  for (int n = 1; n <= curve.npoints; ++n) points.push_back({curve.ph[n], values[n]});
  return points;
}

// A species' name without the padding and the closing ":" of the picker's label.
std::string species_name(std::string_view label) {
  const auto first = label.find_first_not_of(' ');
  const auto last = label.find_last_not_of(" :");
  if (first == std::string_view::npos || last < first) return {};
  return std::string(label.substr(first, last - first + 1));
}

std::string pi_text(double ph) {
  std::string text(kTexts.pi_prefix);
  append_fixed(text, ph, kPiDecimals);
  return text;
}

void add_species(Figure& figure, const TitrationResult& result, Naming naming) {
  const auto labels = result.species_labels();
  for (std::size_t s = 0; s < labels.size(); ++s) {
    FigureCurve curve{label_of(result, {false, naming.by_set}, species_name(labels[s])),
                      curve_colour(figure.curves.size()), FigureScale::Fraction,
                      points_of(result.curve, result.curve.fractions[s])};
    figure.curves.push_back(std::move(curve));
  }
}

FigureBand band_of(const TitrationResult& result, Rgb colour, int& sets) {
  const SetSpread spread = published_set_spread(result.request);
  sets = std::max(sets, spread.sets);
  return FigureBand{colour, points_of(result.curve, spread.lowest),
                    points_of(result.curve, spread.highest), spread.lowest_phi, spread.highest_phi};
}

std::optional<FigureSpan> span_of(const TitrationResult& result, Rgb colour, double share) {
  if (!result.prediction) return std::nullopt;
  const std::optional<PiInterval> interval = predicted_interval(*result.prediction, share);
  if (!interval) return std::nullopt;
  return FigureSpan{colour, result.prediction->pi, interval->low, interval->high};
}

// The spread of the published sets and the predicted pI: the chain's, whatever the set.
void add_chain_extras(Figure& figure, const TitrationResult& result, Rgb colour,
                      const FigureOptions& options, int& spread_sets) {
  if (options.band) figure.bands.push_back(band_of(result, colour, spread_sets));
  if (!options.predicted) return;
  if (auto span = span_of(result, colour, options.interval_share)) figure.spans.push_back(*span);
}

// The charge axis holds every curve and band, and the zero line.
FigureAxis charge_axis(const Figure& figure) {
  double least = 0;
  double most = 0;
  const auto take = [&](const std::vector<FigurePoint>& points) {
    for (const FigurePoint& p : points) {
      least = std::min(least, p.value);
      most = std::max(most, p.value);
    }
  };
  for (const FigureCurve& curve : figure.curves) {
    if (curve.scale == FigureScale::Charge) take(curve.points);
  }
  for (const FigureBand& band : figure.bands) {
    take(band.lowest);
    take(band.highest);
  }
  return round_axis(std::string(kTexts.charge_title), least, most, kChargeSteps);
}

std::string share_text(double share) {
  std::string text;
  append_fixed(text, share * 100, 0);
  return text;
}

void add_legend(Figure& figure, const FigureOptions& options, int spread_sets) {
  const bool names_needed =
      figure.curves.size() > 1 || !figure.bands.empty() || !figure.spans.empty();
  if (!names_needed) return;
  for (const FigureCurve& curve : figure.curves) {
    figure.legend.push_back({curve.label, curve.colour, LegendMark::Line});
  }
  if (!figure.bands.empty()) {
    figure.legend.push_back({std::string(kTexts.spread_before) + std::to_string(spread_sets) +
                                 std::string(kTexts.spread_after),
                             figure.bands[0].colour, LegendMark::Shade});
  }
  if (!figure.spans.empty()) {
    figure.legend.push_back({std::string(kTexts.predicted_before) +
                                 share_text(options.interval_share) +
                                 std::string(kTexts.predicted_after),
                             figure.spans[0].colour, LegendMark::Span});
  }
}

}  // namespace

Figure describe_figure(std::span<const TitrationResult> results, const FigureOptions& options) {
  Figure figure;
  figure.ph = round_axis(std::string(kTexts.ph_title), kLowestPh, kHighestPh, kPhSteps);
  const Naming naming = naming_of(results);
  int spread_sets = 0;
  for (const TitrationResult& result : results) {
    const Rgb colour = curve_colour(figure.curves.size());
    const std::string_view what = result.is_residue() ? kTexts.net_charge : std::string_view();
    figure.curves.push_back({label_of(result, naming, what), colour, FigureScale::Charge,
                             points_of(result.curve, result.curve.charge)});
    if (const auto phi = result.phi()) {
      const int row = static_cast<int>(figure.markers.size());
      figure.markers.push_back({*phi, pi_text(*phi), colour, row});
    }
    // The spread and the prediction are the chain's, whatever the set: drawn once for it.
    const bool chain_drawn = std::any_of(results.data(), &result, [&](const TitrationResult& r) {
      return same_chain(r.request, result.request);
    });
    if (!chain_drawn) add_chain_extras(figure, result, colour, options, spread_sets);
    if (result.is_residue()) add_species(figure, result, naming);
  }
  figure.charge = charge_axis(figure);
  const bool has_species =
      std::any_of(figure.curves.begin(), figure.curves.end(),
                  [](const auto& c) { return c.scale == FigureScale::Fraction; });
  if (has_species)
    figure.fraction = round_axis(std::string(kTexts.fraction_title), 0, 1, kFractionSteps);
  add_legend(figure, options, spread_sets);
  return figure;
}

}  // namespace solvane
