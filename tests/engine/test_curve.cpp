/*
 * Tests the titration curve a desktop run computes. Each test builds a workspace from a string of
 * residue letters with `with_composition`, turns it into a curve with `curve_of`, and then checks
 * one of three things: the pH grid bit for bit, the isoelectric points found by scanning for sign
 * changes, or the charge against `reference_charge`, an independent long-double sum.
 * `store_titration` writes a curve and its pHi values back into a workspace, so some tests also
 * check which earlier results it keeps or clears. Other cases cover powers of ten that overflow a
 * double and residue counts beyond 32 bits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/curve.h"
#include "core/region.h"
#include "engine/workspace.h"

namespace solvane {
namespace {

// A workspace with the start-up pKa set and the composition of `letters`: the values a curve is
// computed from.
std::unique_ptr<Workspace> with_composition(const std::string& letters) {
  auto ws = std::make_unique<Workspace>();
  install_default_pka(*ws);
  // The text is set before the composition is stored, so the workspace holds the letters that the
  // composition was counted from.
  ws->analysed_text = letters;
  store_composition(*ws, composition_of(letters, Region{1, letters}));
  return ws;
}

// The curve of the workspace's composition and pKa values, with its species when it has them.
TitrationCurve curve_of(const Workspace& ws) {
  const ChargeTerms terms = charge_terms(pka_set_of(ws), group_counts(ws.composition));
  return titration_curve(terms, species_of(ws));
}

// The net charge by the Henderson-Hasselbalch sum written the other way round (bases as
// H / (H + Ka)), in long double, at pH (n - 1) / 100.
long double reference_charge(const Workspace& ws, int n) {
  // The pH is derived as (n - 1) / 100, not accumulated: n = 1 gives pH 0 and n = 101 gives pH 1.
  // It therefore differs in its last bits from curve.ph, which is why callers compare it with a
  // tolerance or only by sign.
  const long double h = std::pow(10.0L, -(n - 1) / 100.0L);
  const auto dissociated = [&](long double pka) {
    const long double ka = std::pow(10.0L, -pka);
    return ka / (h + ka);
  };
  const auto protonated = [&](long double pka) {
    const long double ka = std::pow(10.0L, -pka);
    return h / (h + ka);
  };
  // Each terminus counts once. Acids subtract their dissociated fraction, and bases add their
  // protonated fraction times the residue count.
  long double charge = protonated(ws.pka_nterm) - dissociated(ws.pka_cterm);
  for (int letter : {LETTER_C, LETTER_D, LETTER_E, LETTER_Y}) {
    charge -= ws.composition[letter] * dissociated(ws.pka[letter]);
  }
  for (int letter : {LETTER_H, LETTER_K, LETTER_R}) {
    charge += ws.composition[letter] * protonated(ws.pka[letter]);
  }
  return charge;
}

struct GridCase {
  int point;
  double ph;
};

class GridTest : public ::testing::TestWithParam<GridCase> {};

TEST_P(GridTest, AccumulatesThePhToTheLastBit) {
  const TitrationCurve curve = curve_of(*with_composition("GDKHY"));
  // The grid is built by adding 0.01 repeatedly, so the error builds up: point 101 is
  // 1.0000000000000007 rather than 1. Expecting exact values makes any change in how the grid is
  // built show up.
  EXPECT_EQ(curve.npoints, 1401);
  EXPECT_EQ(curve.ph[GetParam().point], GetParam().ph);
}

INSTANTIATE_TEST_SUITE_P(Table, GridTest,
                         ::testing::Values(GridCase{1, 0.0}, GridCase{101, 1.0000000000000007},
                                           GridCase{701, 6.999999999999895},
                                           GridCase{1401, 13.999999999999746}));

TEST(GridTest, HoldsExactlyThePointsOfTheLoopWhileXAtMost14) {
  int points = 0;
  double last = -1;
  // The accumulated x stays just below 14 at the last step, 13.999999999999746, so the loop runs
  // 1401 times. grid_ph must reproduce that last value exactly.
  for (double x = 0; x <= 14; x += 0.01) ++points, last = x;
  EXPECT_EQ(points, kCurvePoints);
  EXPECT_EQ(grid_ph(kCurvePoints), last);
}

struct PhiCase {
  std::string letters;
  double phi;
};

class IsoelectricTest : public ::testing::TestWithParam<PhiCase> {};

TEST_P(IsoelectricTest, FindsTheMidpointOfTheSignChange) {
  auto ws = with_composition(GetParam().letters);
  const auto found = isoelectric_points(curve_of(*ws));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_NEAR(found[0], GetParam().phi, 1e-9);
  // The bracketing points are where an independent sum changes sign.
  const int i = static_cast<int>(std::lround(found[0] * 100 - 0.5)) + 1;
  EXPECT_GT(reference_charge(*ws, i), 0);
  EXPECT_LT(reference_charge(*ws, i + 1), 0);
}

// "", "A" and "AGLVAGLV" all give 5.945, because residues without a charged side chain leave only
// the two termini to titrate.
INSTANTIATE_TEST_SUITE_P(Table, IsoelectricTest,
                         ::testing::Values(PhiCase{"", 5.945}, PhiCase{"A", 5.945},
                                           PhiCase{"AGLVAGLV", 5.945}, PhiCase{"D", 2.995},
                                           PhiCase{"K", 10.115}, PhiCase{"R", 11.085},
                                           PhiCase{"GDKHY", 7.755}));

TEST(ChargeSweepTest, TerminiAloneGiveTheFreeAminoAcidCurve) {
  const TitrationCurve curve = curve_of(*with_composition("AGLV"));
  // At pH 0 the amine is protonated and the carboxyl mostly is too, so the charge is near +1. At
  // pH 14 both have lost their protons, so it is near -1.
  EXPECT_NEAR(curve.charge[1], 0.9937, 1e-4);
  EXPECT_NEAR(curve.charge[1401], -0.99995, 1e-5);
}

TEST(ChargeSweepTest, FiftyArginineNeverChangeSignAndKeepTheEarlierPhi) {
  auto ws = with_composition(std::string(50, 'R'));
  ws->phi = 4.321;
  const TitrationCurve curve = curve_of(*ws);
  // Fifty arginines keep the charge positive even at pH 14, so there is no sign change.
  // store_titration then leaves the earlier pHi of 4.321 in place.
  EXPECT_NEAR(curve.charge[1401], 0.47, 0.01);
  EXPECT_TRUE(isoelectric_points(curve).empty());
  store_titration(*ws, curve, isoelectric_points(curve));
  EXPECT_EQ(ws->phi, 4.321);
}

TEST(ChargeSweepTest, AgreesWithAnIndependentSumAtEveryPoint) {
  // Hen egg-white lysozyme's ionisable residues, in a mixed order.
  auto ws = with_composition(std::string(8, 'C') + std::string(7, 'D') + "EE" + "YYY" + "H" +
                             std::string(6, 'K') + std::string(11, 'R') + "AGLV");
  const TitrationCurve curve = curve_of(*ws);
  for (int n = 1; n <= kCurvePoints; ++n) {
    EXPECT_NEAR(curve.charge[n], static_cast<double>(reference_charge(*ws, n)), 1e-9) << n;
  }
}

TEST(ChargeSweepTest, KaOncePerRunIsBitIdenticalToAPowerInEveryTerm) {
  auto ws = with_composition("CCDDDEEYHHKKKRRAG");
  ws->pka[LETTER_H] = 6.2;
  ws->pka_cterm = 3.5;
  const TitrationCurve curve = curve_of(*ws);
  struct Group {
    double count;
    double pka;
    bool base;
  };
  const Workspace& w = *ws;
  // This follows the engine's own order of terms: acids C, D, E and Y, then the C-terminus, then
  // bases H, K and R, then the N-terminus. Bases are written as 1 - Ka/(H + Ka), and x is
  // accumulated by 0.01. The memcmp below needs identical bits, so reordering the terms or
  // rewriting the formula in the engine fails this test.
  const std::vector<Group> order = {{double(w.composition[LETTER_C]), w.pka[LETTER_C], false},
                                    {double(w.composition[LETTER_D]), w.pka[LETTER_D], false},
                                    {double(w.composition[LETTER_E]), w.pka[LETTER_E], false},
                                    {double(w.composition[LETTER_Y]), w.pka[LETTER_Y], false},
                                    {1.0, w.pka_cterm, false},
                                    {double(w.composition[LETTER_H]), w.pka[LETTER_H], true},
                                    {double(w.composition[LETTER_K]), w.pka[LETTER_K], true},
                                    {double(w.composition[LETTER_R]), w.pka[LETTER_R], true},
                                    {1.0, w.pka_nterm, true}};
  double x = 0;
  for (int n = 1; n <= kCurvePoints; ++n, x += 0.01) {
    double charge = 0;
    for (const Group& g : order) {
      if (g.base) {
        charge = charge + g.count * (1 - std::pow(10.0, -g.pka) /
                                             (std::pow(10.0, -x) + std::pow(10.0, -g.pka)));
      } else {
        charge = charge -
                 g.count * std::pow(10.0, -g.pka) / (std::pow(10.0, -x) + std::pow(10.0, -g.pka));
      }
    }
    ASSERT_EQ(std::memcmp(&charge, &curve.charge[n], sizeof charge), 0) << "point " << n;
  }
}

TEST(ChargeSweepTest, APowerOfTenOutOfRangeLeavesItsTermOut) {
  auto ws = with_composition("DK");
  ws->pka_nterm = -400;  // 10^400 does not fit a double
  const TitrationCurve curve = curve_of(*ws);
  // The amine term would be inf / inf; without it the charge stays finite and matches a sum
  // in which that amine, with its absurd pKa, is never protonated.
  for (int n = 1; n <= kCurvePoints; ++n) {
    ASSERT_NEAR(curve.charge[n], static_cast<double>(reference_charge(*ws, n)), 1e-9) << n;
  }
}

// Asp's Ka of 10^307.9 fits a double; three of them do not.
TEST(ChargeSweepTest, ACountTimesKaOutOfRangeLeavesItsTermOut) {
  auto ws = with_composition("DDDK");
  // 10^307.9 is finite, but three times it overflows. The expected curve is that of "K" alone,
  // compared exactly, so the whole aspartate term must drop out without leaving any trace.
  ws->pka[LETTER_D] = -307.9;
  const TitrationCurve curve = curve_of(*ws);
  auto without_asp = with_composition("K");
  const TitrationCurve expected = curve_of(*without_asp);
  for (int n = 1; n <= kCurvePoints; ++n) {
    ASSERT_TRUE(std::isfinite(curve.charge[n])) << n;
    ASSERT_EQ(curve.charge[n], expected.charge[n]) << n;
  }
}

// A region may hold more of one residue than a 32-bit count can.
TEST(ChargeSweepTest, CountsBeyondThirtyTwoBitsTitrate) {
  Workspace ws;
  install_default_pka(ws);
  // 3'000'000'000 is above the largest 32-bit signed count, 2147483647. Having one more aspartate
  // than lysine still gives a single sign change.
  ws.composition[LETTER_K] = 3'000'000'000;
  ws.composition[LETTER_D] = 3'000'000'001;
  const auto phis = isoelectric_points(curve_of(ws));
  ASSERT_EQ(phis.size(), 1u);
  // Halfway between the pKa of Lys and Asp the charges cancel within a point of the grid.
  const auto i = static_cast<int>(std::lround(phis[0] * 100 - 0.5)) + 1;
  EXPECT_GT(reference_charge(ws, i), 0);
  EXPECT_LT(reference_charge(ws, i + 1), 0);
}

TEST(ChargeSweepTest, AProteinRunClearsTheSpeciesFractions) {
  auto ws = with_composition("GDKHY");
  // The fractions are prefilled with nonzero values and the Ka values are set, so the test shows
  // that a protein-mode run zeroes all four species arrays whatever they held before.
  ws->fractions[0].fill(0.5);
  ws->fractions[3].fill(0.5);
  ws->mode = MODE_PROTEIN;
  ws->ka1 = 1e-2;
  ws->ka2 = 1e-9;
  ws->ka3 = 1e-10;
  const TitrationCurve curve = curve_of(*ws);
  store_titration(*ws, curve, isoelectric_points(curve));
  for (int n = 1; n <= kCurvePoints; ++n) {
    const auto& f = ws->fractions;
    ASSERT_EQ(f[0][n] + f[1][n] + f[2][n] + f[3][n], 0) << n;
  }
}

struct ZeroCase {
  const char* name;
  std::vector<double> charges;  // at pH 1, 2, 3, ...
  std::vector<double> phis;
};

class IsoelectricZeroTest : public ::testing::TestWithParam<ZeroCase> {};

// A curve through zero at a point of the grid has its pHi at that point; a zero that is not
// between the two signs is no change of sign.
TEST_P(IsoelectricZeroTest, AZeroBetweenThePositiveAndTheNegativeIsThePhi) {
  auto curve = std::make_unique<TitrationCurve>();
  const std::vector<double>& charges = GetParam().charges;
  curve->npoints = static_cast<int>(charges.size());
  for (int n = 1; n <= curve->npoints; ++n) {
    // Using pH = n makes each pHi read directly as a point index. charges[n - 1] maps the
    // zero-based list onto points starting at 1.
    curve->ph[n] = n;
    curve->charge[n] = charges[n - 1];
  }
  EXPECT_EQ(isoelectric_points(*curve), GetParam().phis);
}

INSTANTIATE_TEST_SUITE_P(Table, IsoelectricZeroTest,
                         ::testing::Values(ZeroCase{"ZeroBetweenSigns", {1, 0, -1}, {2}},
                                           ZeroCase{"ZeroAfterAZero", {0, 0, -1}, {}},
                                           ZeroCase{"ZeroBeforeAPositive", {1, 0, 1}, {}},
                                           ZeroCase{"ZeroAtTheEnd", {2, 1, 0}, {}},
                                           ZeroCase{"ZeroAtTheStart", {0, -1, -2}, {}},
                                           ZeroCase{"TwoZeros", {1, 0, 0, -1}, {}},
                                           ZeroCase{
                                               "ZeroThenACrossing", {1, 0, -1, 2, -2}, {2, 4.5}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IsoelectricTest, EveryFallingChangeIsReportedAndTheLastKept) {
  auto curve = std::make_unique<TitrationCurve>();
  curve->npoints = 5;
  for (int n = 1; n <= 5; ++n) curve->ph[n] = n;
  // charges[0] is never read. Points 1 to 5 get 1, -1, 2, -2 and -3, which fall through zero
  // between points 1 and 2 (pHi 1.5) and between points 3 and 4 (pHi 3.5). store_titration keeps
  // the last of these, 3.5.
  const double charges[] = {0, 1, -1, 2, -2, -3};
  for (int n = 1; n <= 5; ++n) curve->charge[n] = charges[n];
  EXPECT_EQ(isoelectric_points(*curve), (std::vector<double>{1.5, 3.5}));
  auto ws = std::make_unique<Workspace>();
  store_titration(*ws, *curve, isoelectric_points(*curve));
  EXPECT_EQ(ws->phi, 3.5);
}

}  // namespace
}  // namespace solvane
