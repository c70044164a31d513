/*
 * Turns titration results into a drawable figure description: a fixed pH axis, one net-charge
 * curve and pI marker per result, and, for residues, one fraction curve per species. The spread
 * band and predicted-pI span are added once per chain. The charge axis is sized last, from the
 * charge curves and bands gathered by then, and the legend last of all. Looks hands each result
 * its own colour and line first, and hands species the looks no result has taken.
 */
#include "core/figure.h"

#include <algorithm>

#include "core/entry_name.h"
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
// The sample of the spread or of the predicted pI in a legend, when chains of several colours
// have one: none of theirs.
constexpr Rgb kEveryChain{110, 110, 110};

// What tells the results apart, so that each curve's name says no more than it must.
struct Naming {
  bool by_name = true;
  bool by_set = false;
};

Naming naming_of(std::span<const TitrationResult> results) {
  // Both flags start false, not at the struct's defaults, so each becomes true only from an actual
  // difference among the results.
  Naming naming{false, false};
  for (const TitrationResult& r : results) {
    naming.by_name = naming.by_name || r.request.name != results[0].request.name;
    naming.by_set = naming.by_set || r.request.set_name != results[0].request.set_name;
  }
  // With no set differing, the name is shown anyway so that no label is empty. For example, two
  // results with the same name but different sets are labelled by set alone.
  if (!naming.by_set) naming.by_name = true;
  return naming;
}

std::string label_of(const TitrationResult& result, Naming naming, std::string_view what = {}) {
  // Species curves pass by_name false, so their label is the species with ", set" only when sets
  // differ.
  std::string label = naming.by_name ? entry_name(result.request.name) : std::string(what);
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
  // Curve arrays are 1-based, so points run from index 1 to npoints; `values` must be indexed the
  // same way.
  for (int n = 1; n <= curve.npoints; ++n) points.push_back({curve.ph[n], values[n]});
  return points;
}

// A species' name without the padding and the closing ":" of the picker's label.
std::string species_name(std::string_view label) {
  // Trims leading spaces and any trailing spaces or colons. A label of only spaces gives an empty
  // name.
  const auto first = label.find_first_not_of(' ');
  const auto last = label.find_last_not_of(" :");
  if (first == std::string_view::npos || last < first) return {};
  return std::string(label.substr(first, last - first + 1));
}

std::string pi_value(double ph) {
  std::string text;
  append_fixed(text, ph, kPiDecimals);
  return text;
}

std::string pi_text(double ph) {
  return std::string(kTexts.pi_prefix) + pi_value(ph);
}

// The looks of the results' net charges, and those left for the species of free amino acids.
class Looks {
 public:
  Looks(std::size_t results, const std::vector<std::size_t>& given) {
    // Result i takes the look given for it, or look i when none is given. For example, given {2}
    // with two results, taken_ is {2, 1}.
    for (std::size_t i = 0; i < results; ++i) taken_.push_back(i < given.size() ? given[i] : i);
  }
  CurveLook of_result(std::size_t i) const { return curve_look(taken_[i]); }
  CurveLook next_free() {
    while (std::find(taken_.begin(), taken_.end(), next_) != taken_.end()) ++next_;
    taken_.push_back(next_);
    return curve_look(next_);
  }

 private:
  std::vector<std::size_t> taken_;
  std::size_t next_ = 0;
};

void add_species(Figure& figure, const TitrationResult& result, Naming naming, Looks& looks) {
  const auto labels = result.species_labels();
  for (std::size_t s = 0; s < labels.size(); ++s) {
    const CurveLook look = looks.next_free();
    figure.curves.push_back({label_of(result, {false, naming.by_set}, species_name(labels[s])),
                             look.colour, FigureScale::Fraction,
                             points_of(result.curve, result.curve.fractions[s]), look.line});
  }
}

FigureBand band_of(const TitrationResult& result, Rgb colour, int& sets) {
  const SetSpread spread = published_set_spread(result.request);
  // The legend names one count for all bands: the largest count of sets among them.
  sets = std::max(sets, spread.sets);
  return FigureBand{colour, points_of(result.curve, spread.lowest),
                    points_of(result.curve, spread.highest), spread.lowest_phi, spread.highest_phi};
}

std::optional<FigureSpan> span_of(const TitrationResult& result, CurveLook look, double share) {
  // No span when the result carries no prediction, or when no interval is found for this share.
  if (!result.prediction) return std::nullopt;
  const std::optional<PiInterval> interval = predicted_interval(*result.prediction, share);
  if (!interval) return std::nullopt;
  const double pi = result.prediction->pi;
  return FigureSpan{look.colour, pi, interval->low, interval->high, pi_value(pi), look.line};
}

// The spread of the published sets and the predicted pI: the chain's, whatever the set.
void add_chain_extras(Figure& figure, const TitrationResult& result, CurveLook look,
                      const FigureOptions& options, int& spread_sets) {
  if (options.band) figure.bands.push_back(band_of(result, look.colour, spread_sets));
  if (!options.predicted) return;
  if (auto span = span_of(result, look, options.interval_share)) figure.spans.push_back(*span);
}

// The colour of the legend's sample of the spread or of the predicted pI: the chain's when all
// have one, else none of theirs.
template <typename Shown>
Rgb sample_colour(const std::vector<Shown>& shown) {
  // Callers pass a non-empty list, since shown[0] is read; add_legend checks for emptiness first.
  const bool one = std::all_of(shown.begin(), shown.end(),
                               [&](const Shown& s) { return s.colour == shown[0].colour; });
  return one ? shown[0].colour : kEveryChain;
}

// The charge axis holds every curve and band, and the zero line.
FigureAxis charge_axis(const Figure& figure) {
  // Starting both ends at 0 keeps the zero line inside the axis even when every charge has the
  // same sign.
  double least = 0;
  double most = 0;
  const auto take = [&](const std::vector<FigurePoint>& points) {
    for (const FigurePoint& p : points) {
      least = std::min(least, p.value);
      most = std::max(most, p.value);
    }
  };
  // Species fractions have their own 0-to-1 axis, so only charge-scale curves size this one.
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
  // A share of 0.95 shows as "95", with no decimals.
  append_fixed(text, share * 100, 0);
  return text;
}

void add_legend(Figure& figure, const FigureOptions& options, int spread_sets) {
  // A lone curve with no band or span needs no legend, since the axes already say what it is.
  const bool names_needed =
      figure.curves.size() > 1 || !figure.bands.empty() || !figure.spans.empty();
  if (!names_needed) return;
  for (const FigureCurve& curve : figure.curves) {
    figure.legend.push_back({curve.label, curve.colour, LegendMark::Line, curve.line});
  }
  if (!figure.bands.empty()) {
    figure.legend.push_back({std::string(kTexts.spread_before) + std::to_string(spread_sets) +
                                 std::string(kTexts.spread_after),
                             sample_colour(figure.bands), LegendMark::Shade});
  }
  if (!figure.spans.empty()) {
    figure.legend.push_back({std::string(kTexts.predicted_before) +
                                 share_text(options.interval_share) +
                                 std::string(kTexts.predicted_after),
                             sample_colour(figure.spans), LegendMark::Span});
  }
}

}  // namespace

Figure describe_figure(std::span<const TitrationResult> results, const FigureOptions& options) {
  Figure figure;
  // The pH axis is always 0 to 14, whatever the results cover.
  figure.ph = round_axis(std::string(kTexts.ph_title), kLowestPh, kHighestPh, kPhSteps);
  const Naming naming = naming_of(results);
  Looks looks(results.size(), options.looks);
  int spread_sets = 0;
  for (std::size_t i = 0; i < results.size(); ++i) {
    const TitrationResult& result = results[i];
    const CurveLook look = looks.of_result(i);
    // A residue's charge curve is named "net charge" to set it apart from its species curves on
    // the same figure.
    const std::string_view what = result.is_residue() ? kTexts.net_charge : std::string_view();
    figure.curves.push_back({label_of(result, naming, what), look.colour, FigureScale::Charge,
                             points_of(result.curve, result.curve.charge), look.line});
    if (const auto phi = result.phi()) {
      figure.markers.push_back({*phi, pi_text(*phi), look.colour, look.line});
    }
    // The spread and the prediction are the chain's, whatever the set: drawn once for it.
    const bool chain_drawn = std::any_of(results.data(), &result, [&](const TitrationResult& r) {
      return same_chain(r.request, result.request);
    });
    // Only results before this one are searched, so the first result of each chain draws its band
    // and span; same_chain ignores the set name.
    if (!chain_drawn) add_chain_extras(figure, result, look, options, spread_sets);
    // Species take their looks after the result's own, so each result's species get looks no
    // result holds.
    if (result.is_residue()) add_species(figure, result, naming, looks);
  }
  // Must follow the loop, since it reads every charge curve and band added there.
  figure.charge = charge_axis(figure);
  const bool has_species =
      std::any_of(figure.curves.begin(), figure.curves.end(),
                  [](const auto& c) { return c.scale == FigureScale::Fraction; });
  // The fraction axis exists only when some species curve was added.
  if (has_species)
    figure.fraction = round_axis(std::string(kTexts.fraction_title), 0, 1, kFractionSteps);
  // Runs last: it copies every curve, band and span into the legend.
  add_legend(figure, options, spread_sets);
  return figure;
}

}  // namespace solvane
