// The isoelectric point found without the whole sweep must be the sweep's, to the last bit, on
// every kind of curve: real-looking proteins, charges that approach zero at either end of the
// grid, curves that sit exactly on zero for a stretch, and pKa sets far outside the grid.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/curve.h"
#include "core/exact_phi.h"
#include "core/grid_phi.h"
#include "core/pka_table.h"
#include "core/region.h"
#include "core/residues.h"
#include "core/sweep_crossing.h"
#include "core/titration.h"
#include "engine/workspace.h"

namespace solvane {
namespace {

constexpr std::array<int, 7> kSideChains = {LETTER_C, LETTER_D, LETTER_E, LETTER_Y,
                                            LETTER_H, LETTER_K, LETTER_R};

struct PkaValues {
  double nterm, cterm, c, d, e, h, k, r, y;
};

constexpr PkaValues kStartUp = {9.69, 2.2, 8.33, 3.8, 4.25, 6.01, 10.53, 12.48, 10.07};
constexpr PkaValues kTanfordValues = {8.0, 3.5, 9.3, 4.5, 4.6, 6.2, 10.4, 12.0, 9.7};

void install(Workspace& ws, const PkaValues& p) {
  ws.pka_nterm = p.nterm;
  ws.pka_cterm = p.cterm;
  ws.pka[LETTER_C] = p.c;
  ws.pka[LETTER_D] = p.d;
  ws.pka[LETTER_E] = p.e;
  ws.pka[LETTER_H] = p.h;
  ws.pka[LETTER_K] = p.k;
  ws.pka[LETTER_R] = p.r;
  ws.pka[LETTER_Y] = p.y;
}

// One generated run: a whole workspace, since the sweep is the reference.
using SweepRun = std::unique_ptr<Workspace>;

// The whole curve and its scan into the workspace, as a desktop run makes them.
void sweep(Workspace& ws) {
  const TitrationCurve curve =
      titration_curve(charge_terms(pka_set_of(ws), group_counts(ws.composition)));
  store_titration(ws, curve, isoelectric_points(curve));
}

SweepRun run_with(const PkaValues& pka, const std::array<int32_t, 7>& counts) {
  auto ws = std::make_unique<Workspace>();
  install(*ws, pka);
  for (std::size_t i = 0; i < kSideChains.size(); ++i) ws->composition[kSideChains[i]] = counts[i];
  return ws;
}

GroupCounts counts_of(const Workspace& ws) {
  return group_counts(ws.composition);
}

// Residues drawn with the amino-acid frequencies of natural proteins, counted by the engine.
SweepRun protein(std::mt19937_64& random, const PkaValues& pka) {
  static const std::string letters = "ACDEFGHIKLMNPQRSTVWY";
  static const double percent[] = {8.3, 1.4, 5.5, 6.7, 3.9, 7.1, 2.3, 5.9, 5.8, 9.7,
                                   2.4, 4.1, 4.7, 3.9, 5.5, 6.6, 5.3, 6.9, 1.1, 2.9};
  std::discrete_distribution<int> pick(std::begin(percent), std::end(percent));
  const auto length =
      static_cast<std::size_t>(std::exp(std::uniform_real_distribution<>(0, 9)(random)));
  auto ws = std::make_unique<Workspace>();
  install(*ws, pka);
  ws->analysed_text.resize(length);
  for (char& c : ws->analysed_text) c = letters[pick(random)];
  store_composition(*ws, composition_of(ws->analysed_text, Region{1, ws->analysed_text}));
  return ws;
}

std::array<int32_t, 7> random_counts(std::mt19937_64& random, int most) {
  std::uniform_int_distribution<int32_t> count(0, most);
  std::array<int32_t, 7> counts{};
  for (int32_t& c : counts) c = count(random);
  return counts;
}

PkaValues random_pka(std::mt19937_64& random, double low, double high) {
  std::uniform_real_distribution<double> pka(low, high);
  return {pka(random), pka(random), pka(random), pka(random), pka(random),
          pka(random), pka(random), pka(random), pka(random)};
}

// The net charge at point n, written independently of the engine, in long double.
long double reference_charge(const Workspace& ws, int n) {
  const long double h = std::pow(10.0L, -static_cast<long double>(grid_ph(n)));
  const auto dissociated = [&](double pka) {
    const long double ka = std::pow(10.0L, -static_cast<long double>(pka));
    return ka / (h + ka);
  };
  long double charge = (1 - dissociated(ws.pka_nterm)) - dissociated(ws.pka_cterm);
  for (int letter : {LETTER_C, LETTER_D, LETTER_E, LETTER_Y}) {
    charge -= ws.composition[letter] * dissociated(ws.pka[letter]);
  }
  for (int letter : {LETTER_H, LETTER_K, LETTER_R}) {
    charge += ws.composition[letter] * (1 - dissociated(ws.pka[letter]));
  }
  return charge;
}

// Moves one pKa (aspartate's for the low end, arginine's for the high end) until the charge at
// `point` is as near zero as a double pKa allows, then takes values around it: the charge
// approaches zero at an end of the grid, from both sides.
std::vector<SweepRun> near_zero_at(std::mt19937_64& random, int point) {
  const bool low_end = point == 1;
  const PkaValues pka = random_pka(random, 1, 13);
  auto counts = random_counts(random, 40);
  (low_end ? counts[1] : counts[6]) += low_end ? 3000 : 200;
  const auto moved = [&](Workspace& ws) -> double& {
    return low_end ? ws.pka[LETTER_D] : ws.pka[LETTER_R];
  };
  SweepRun probe = run_with(pka, counts);
  double low = -40, high = 60;  // the charge at `point` rises with the moved pKa
  while (std::nextafter(low, high) < high) {
    moved(*probe) = low + (high - low) / 2;
    (reference_charge(*probe, point) < 0 ? low : high) = moved(*probe);
  }
  std::vector<SweepRun> runs;
  for (double ulps : {-1000.0, -4.0, -1.0, 0.0, 1.0, 4.0, 1000.0}) {
    SweepRun run = run_with(pka, counts);
    moved(*run) = high + ulps * (high - low);
    runs.push_back(std::move(run));
  }
  return runs;
}

// Bases that stay protonated and acids that stay dissociated all over the grid, in balanced
// numbers: the rounded sum is exactly zero over a stretch, between positive and negative.
SweepRun flat_zero(std::mt19937_64& random) {
  std::uniform_real_distribution<double> high(14, 30), low(-16, 0);
  const PkaValues pka = {high(random), low(random),  low(random),  low(random), low(random),
                         high(random), high(random), high(random), low(random)};
  auto counts = random_counts(random, 3);
  counts[3] = 0;
  const int bases = 1 + counts[4] + counts[5] + counts[6];
  const int acids = 1 + counts[0] + counts[1] + counts[2];
  counts[3] = std::max(0, bases - acids);  // tyrosines make up the difference
  return run_with(pka, counts);
}

struct Family {
  const char* name;
  std::function<std::vector<SweepRun>(std::mt19937_64&)> make;
  int draws;
};

std::vector<SweepRun> one(SweepRun run) {
  std::vector<SweepRun> runs;
  runs.push_back(std::move(run));
  return runs;
}

const Family kFamilies[] = {
    {"ProteinsStartUpSet", [](auto& r) { return one(protein(r, kStartUp)); }, 2500},
    {"ProteinsTanfordSet", [](auto& r) { return one(protein(r, kTanfordValues)); }, 1500},
    {"NearZeroAtPh0", [](auto& r) { return near_zero_at(r, 1); }, 400},
    {"NearZeroAtPh14", [](auto& r) { return near_zero_at(r, kCurvePoints); }, 400},
    {"ExactlyZeroOverAStretch", [](auto& r) { return one(flat_zero(r)); }, 1500},
    {"RandomSetsAndCounts",
     [](auto& r) { return one(run_with(random_pka(r, -5, 20), random_counts(r, 60))); }, 2000},
    {"HugeCounts",
     [](auto& r) { return one(run_with(random_pka(r, 0, 14), random_counts(r, 2'000'000'000))); },
     300},
};

void PrintTo(const Family& family, std::ostream* out) {
  *out << family.name;
}

class GridPhiFamilyTest : public ::testing::TestWithParam<Family> {};

TEST_P(GridPhiFamilyTest, EqualsTheSweepAndItsScanToTheLastBit) {
  std::mt19937_64 random(std::hash<std::string>{}(GetParam().name));
  for (int draw = 0; draw < GetParam().draws; ++draw) {
    for (SweepRun& ws : GetParam().make(random)) {
      const GridPhi fast(pka_set_of(*ws));
      const ChargeTerms terms = fast.terms(counts_of(*ws));
      sweep(*ws);
      const std::optional<double> phi = fast.phi(terms);
      ASSERT_EQ(phi.has_value(), ws->phi.has_value()) << "draw " << draw;
      if (phi) {
        ASSERT_EQ(std::memcmp(&*phi, &*ws->phi, sizeof(double)), 0) << "draw " << draw;
      }
      for (int n : {1, 2, 701, kCurvePoints - 1, kCurvePoints}) {
        const double charge = fast.charge_at(terms, n);
        ASSERT_EQ(std::memcmp(&charge, &ws->charge[n], sizeof charge), 0) << draw << " " << n;
      }
    }
  }
}

// The pHi of the whole curve of `terms` (the species do not change the charge), as the desktop
// scans it: the last of its changes of sign.
std::optional<double> swept_phi(const ChargeTerms& terms) {
  const std::vector<double> phis = isoelectric_points(titration_curve(terms));
  if (phis.empty()) return std::nullopt;
  return phis.back();
}

std::optional<double> searched_phi(const ChargeTerms& terms, std::optional<double> hint) {
  const Crossing crossing = sweep_crossing(terms, hint);
  if (crossing == 0) return std::nullopt;
  return crossing_ph(crossing);
}

bool same_bits(const std::optional<double>& a, const std::optional<double>& b) {
  return a.has_value() == b.has_value() && (!a || std::memcmp(&*a, &*b, sizeof(double)) == 0);
}

// Where the search starts looking: no hint, the exact root (as the Python module gives it), and
// hints that are wrong, outside the grid, or no number at all; none may change the crossing.
std::vector<std::optional<double>> hints(const ChargeTerms& terms, std::mt19937_64& random) {
  return {std::nullopt, exact_phi(terms), std::uniform_real_distribution<>(0, 14)(random), -3.0,
          25.0,         std::nan("")};
}

TEST_P(GridPhiFamilyTest, TheSearchWithoutTablesEqualsTheSweepFromAnyHint) {
  std::mt19937_64 random(std::hash<std::string>{}(GetParam().name) + 1);
  for (int draw = 0; draw < GetParam().draws; ++draw) {
    for (SweepRun& ws : GetParam().make(random)) {
      const ChargeTerms terms = charge_terms(pka_set_of(*ws), counts_of(*ws));
      const std::optional<double> expected = swept_phi(terms);
      for (const std::optional<double>& hint : hints(terms, random)) {
        ASSERT_TRUE(same_bits(searched_phi(terms, hint), expected))
            << "draw " << draw << " hint " << hint.value_or(-1);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Generated, GridPhiFamilyTest, ::testing::ValuesIn(kFamilies),
                         [](const auto& info) { return std::string(info.param.name); });

struct EdgeCase {
  const char* name;
  PkaValues pka;
  std::array<int32_t, 7> counts;  // C D E Y H K R
};

void PrintTo(const EdgeCase& edge, std::ostream* out) {
  *out << edge.name;
}

class GridPhiEdgeTest : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(GridPhiEdgeTest, EqualsTheSweepAtEveryPoint) {
  SweepRun ws = run_with(GetParam().pka, GetParam().counts);
  const GridPhi fast(pka_set_of(*ws));
  const ChargeTerms terms = fast.terms(counts_of(*ws));
  sweep(*ws);
  int last = 0;
  for (int i = 1; i < kCurvePoints; ++i) {
    if (ws->charge[i] > 0 && ws->charge[i + 1] < 0) last = i;
  }
  EXPECT_EQ(fast.last_crossing(terms), last);
  EXPECT_EQ(fast.last_crossing_by_sweep(terms), last);
  for (int n = 1; n <= kCurvePoints; ++n) {
    const double charge = fast.charge_at(terms, n);
    ASSERT_EQ(std::memcmp(&charge, &ws->charge[n], sizeof charge), 0) << n;
  }
}

constexpr double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Table, GridPhiEdgeTest,
    ::testing::Values(
        EdgeCase{"TerminiAlone", kStartUp, {0, 0, 0, 0, 0, 0, 0}},
        EdgeCase{"OnlyBases", kStartUp, {0, 0, 0, 0, 5, 60, 70}},
        EdgeCase{"OnlyAcids", kStartUp, {9, 80, 70, 9, 0, 0, 0}},
        // 10^400 does not fit a double: the amine's term is left out and nothing is positive.
        EdgeCase{"AmineOutOfRange",
                 {-400, 2.2, 8.33, 3.8, 4.25, 6.01, 10.53, 12.48, 10.07},
                 {0, 1, 0, 0, 0, 0, 0}},
        // 10^-400 is 0: the amine is protonated at every point.
        EdgeCase{"AmineUnderflows",
                 {400, 2.2, 8.33, 3.8, 4.25, 6.01, 10.53, 12.48, 10.07},
                 {0, 1, 0, 0, 0, 0, 0}},
        // count * Ka overflows: the aspartates' term is -inf at every point.
        EdgeCase{"AcidTermOverflows",
                 {9.69, 2.2, 8.33, -300, 4.25, 6.01, 10.53, 12.48, 10.07},
                 {0, 2'000'000'000, 0, 0, 0, 9, 0}},
        EdgeCase{"NotANumberPka",
                 {kInf, 2.2, 8.33, std::nan(""), 4.25, 6.01, 10.53, 12.48, 10.07},
                 {0, 1, 0, 0, 0, 1, 0}},
        EdgeCase{"AllNearSeven", {7, 7, 7, 7, 7, 7, 7, 7, 7}, {3, 3, 3, 3, 4, 4, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(GridPhiEdgeTest, TheSearchWithoutTablesEqualsTheSweep) {
  SweepRun ws = run_with(GetParam().pka, GetParam().counts);
  const ChargeTerms terms = charge_terms(pka_set_of(*ws), counts_of(*ws));
  std::mt19937_64 random(3);
  for (const std::optional<double>& hint : hints(terms, random)) {
    EXPECT_TRUE(same_bits(searched_phi(terms, hint), swept_phi(terms))) << hint.value_or(-1);
  }
}

// A free amino acid's terms under every built-in set, with and without a hint.
TEST(GridPhiTest, TheSearchWithoutTablesFindsEachFreeAminoAcidsPhi) {
  for (const BuiltinPkaSet& set : builtin_pka_sets()) {
    for (int number = 1; number <= 20; ++number) {
      TitrationRequest request = residue_request(number, set.values, std::string(set.name));
      TitrationTerms terms;
      try {
        terms = titration_terms(request);
      } catch (const TitrationRefused&) {
        continue;  // the set leaves out one of the residue's groups
      }
      const TitrationCurve curve = titration_curve(terms.terms, terms.species);
      const std::vector<double> phis = isoelectric_points(curve);
      const std::optional<double> expected =
          phis.empty() ? std::nullopt : std::optional(phis.back());
      for (const std::optional<double>& hint : {std::optional<double>(), exact_phi(terms.terms)}) {
        EXPECT_TRUE(same_bits(searched_phi(terms.terms, hint), expected))
            << set.name << " residue " << number;
      }
    }
  }
}

TEST(GridPhiTest, TheSweepItselfGoesThroughTheSharedPointFunction) {
  SweepRun ws = run_with(kTanfordValues, {2, 7, 5, 3, 4, 6, 11});
  sweep(*ws);
  const ChargeTerms terms = charge_terms(pka_set_of(*ws), counts_of(*ws));
  for (int n = 1; n <= kCurvePoints; ++n) {
    const double charge = net_charge(terms, grid_h(n));
    ASSERT_EQ(std::memcmp(&charge, &ws->charge[n], sizeof charge), 0) << n;
    ASSERT_NEAR(charge, static_cast<double>(reference_charge(*ws, n)), 1e-12) << n;
  }
}

TEST(GridPhiTest, OneTableServesManyCompositions) {
  SweepRun first = run_with(kStartUp, {1, 2, 3, 4, 5, 6, 7});
  const GridPhi fast(pka_set_of(*first));
  std::mt19937_64 random(11);
  for (int draw = 0; draw < 200; ++draw) {
    SweepRun ws = run_with(kStartUp, random_counts(random, 30));
    sweep(*ws);
    ASSERT_EQ(fast.phi(fast.terms(counts_of(*ws))), ws->phi) << draw;
  }
}

// The tables a process shares are made once per set of chain pKa values: another set with the
// same values, or ends that choose no other terminal pKa, get the same tables; ends that do
// get their own, which find what tables made for them alone find. Past the most kept, the
// tables are made anew and those handed out before stay valid.
TEST(GridPhiTest, SharedTablesAreMadeOncePerValuesAndFindWhatOwnTablesFind) {
  const PkaSet& bjellqvist = find_builtin_pka_set("bjellqvist")->values;
  const PkaSet copy = bjellqvist;
  const Termini plain{'G', 'K'};  // no rule for either end
  const Termini ruled{'M', 'D'};
  const auto first = shared_grid_phi(bjellqvist, plain);
  EXPECT_EQ(shared_grid_phi(copy, plain), first);
  EXPECT_EQ(shared_grid_phi(bjellqvist, Termini{'W', 'L'}), first);
  const auto own = shared_grid_phi(bjellqvist, ruled);
  EXPECT_NE(own, first);
  const GridPhi alone(bjellqvist, ruled);
  std::mt19937_64 random(5);
  std::vector<PkaSet> sets;
  std::vector<std::shared_ptr<const GridPhi>> many;
  for (int set = 0; set < 80; ++set) {
    sets.push_back(pka_set_of(*run_with(random_pka(random, 2, 12), {})));
    many.push_back(shared_grid_phi(sets.back()));
  }
  const GridPhi first_of_many(sets.front());
  for (int draw = 0; draw < 200; ++draw) {
    const auto counts = counts_of(*run_with(kStartUp, random_counts(random, 40)));
    ASSERT_EQ(own->phi(own->terms(counts)), alone.phi(alone.terms(counts))) << draw;
    ASSERT_EQ(many.front()->phi(many.front()->terms(counts)),
              first_of_many.phi(first_of_many.terms(counts)))
        << draw;
  }
}

// Groups of compositions searched together, some needing the slow way, in batches of every
// length around the group size, against the sweep's scan of each.
TEST(GridPhiTest, ManyAtOnceEqualTheScanOfEach) {
  PkaValues pka = kStartUp;
  pka.d = -300;  // with a billion aspartates, count * Ka overflows
  std::mt19937_64 random(29);
  std::vector<ChargeTerms> terms;
  std::vector<int> expected;
  const GridPhi fast(pka_set_of(*run_with(pka, {})));
  for (int i = 0; i < 300; ++i) {
    std::array<int32_t, 7> counts = random_counts(random, 40);
    if (i % 13 == 0) counts[1] = 1'000'000'000;
    if (i % 17 == 0) counts[1] = 0;
    SweepRun ws = run_with(pka, counts);
    terms.push_back(fast.terms(counts_of(*ws)));
    sweep(*ws);
    int last = 0;
    for (int n = 1; n < kCurvePoints; ++n) {
      if (ws->charge[n] > 0 && ws->charge[n + 1] < 0) last = n;
    }
    expected.push_back(last);
  }
  for (std::size_t batch : {1u, 7u, 8u, 9u, 64u, 300u}) {
    std::vector<int> crossings(batch);
    for (std::size_t first = 0; first + batch <= terms.size(); first += batch) {
      fast.last_crossings(&terms[first], batch, crossings.data());
      for (std::size_t i = 0; i < batch; ++i) {
        ASSERT_EQ(crossings[i], expected[first + i]) << "batch " << batch << " item " << first + i;
      }
    }
  }
}

// Under solomon the two termini of a chain without ionisable side chains balance exactly at a
// point of the grid: its charge there is 0, positive before and negative after. That point is
// the pHi, by the sweep's scan and by the grid search alike; the termini's own midpoint,
// (9.6 + 2.4) / 2 = 6, is the continuous answer.
TEST(GridPhiTest, AChargeOfExactlyZeroAtAPointIsThePhi) {
  const PkaSet& solomon = find_builtin_pka_set("solomon")->values;
  const GroupCounts counts = group_counts(Composition{});
  const TitrationCurve curve = titration_curve(charge_terms(solomon, counts));
  int zero = 0;
  for (int n = 1; n <= kCurvePoints; ++n) zero = curve.charge[n] == 0 ? n : zero;
  ASSERT_NE(zero, 0) << "no point of exactly zero charge: the case is gone";
  ASSERT_GT(curve.charge[zero - 1], 0);
  ASSERT_LT(curve.charge[zero + 1], 0);
  EXPECT_NEAR(grid_ph(zero), 6.0, 0.005);
  EXPECT_EQ(isoelectric_points(curve), std::vector<double>{grid_ph(zero)});
  const GridPhi grid(solomon);
  EXPECT_EQ(grid.last_crossing(grid.terms(counts)), -zero);
  EXPECT_EQ(grid.last_crossing_by_sweep(grid.terms(counts)), -zero);
  EXPECT_EQ(grid.phi(grid.terms(counts)), grid_ph(zero));
  const ChargeTerms terms = charge_terms(solomon, counts);
  EXPECT_EQ(sweep_crossing(terms), -zero);
  EXPECT_EQ(sweep_crossing(terms, exact_phi(terms)), -zero);
}

}  // namespace
}  // namespace solvane
