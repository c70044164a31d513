// The one table of curve looks that the graph window and the figures share: the window's own red
// first, colours that readers with each common colour blindness and readers of a grey print tell
// apart, and a look of its own for every curve up to the most a figure draws. Colour vision is
// simulated here with the matrices of Machado, Oliveira and Fernandes (2009, full severity) on
// linear sRGB, and colours compared in CIE L*a*b* (D65).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/curve_colours.h"
#include "core/figure_limits.h"
#include "row_name.h"

namespace solvane::testing {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;
using Vector = std::array<double, 3>;

const Matrix kNormal = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
const Matrix kProtanopia = {{{0.152286, 1.052583, -0.204868},
                             {0.114503, 0.786281, 0.099216},
                             {-0.003882, -0.048116, 1.051998}}};
const Matrix kDeuteranopia = {{{0.367322, 0.860646, -0.227968},
                               {0.280085, 0.672501, 0.047413},
                               {-0.011820, 0.042940, 0.968881}}};
const Matrix kTritanopia = {{{1.255528, -0.076749, -0.178779},
                             {-0.078411, 0.930809, 0.147602},
                             {0.004733, 0.691367, 0.303900}}};

double linear(unsigned char value) {
  const double c = value / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Vector times(const Matrix& m, const Vector& v) {
  Vector out{};
  for (std::size_t i = 0; i < 3; ++i) {
    for (std::size_t k = 0; k < 3; ++k) out[i] += m[i][k] * v[k];
  }
  return out;
}

Vector lab_of_linear(const Vector& rgb) {
  const Matrix to_xyz = {
      {{0.4124, 0.3576, 0.1805}, {0.2126, 0.7152, 0.0722}, {0.0193, 0.1192, 0.9505}}};
  Vector xyz = times(to_xyz, rgb);
  xyz[0] /= 0.95047;
  xyz[2] /= 1.08883;
  const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
  return {116 * f(xyz[1]) - 16, 500 * (f(xyz[0]) - f(xyz[1])), 200 * (f(xyz[1]) - f(xyz[2]))};
}

// The colour as a reader with this vision sees it, in L*a*b*.
Vector seen(const Rgb& colour, const Matrix& vision) {
  Vector rgb = times(vision, {linear(colour.red), linear(colour.green), linear(colour.blue)});
  for (double& c : rgb) c = std::clamp(c, 0.0, 1.0);
  return lab_of_linear(rgb);
}

double distance(const Vector& a, const Vector& b) {
  return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

// The lightness of the colour printed in grey.
double grey_lightness(const Rgb& colour) {
  const double y =
      0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) + 0.0722 * linear(colour.blue);
  return lab_of_linear({y, y, y})[0];
}

TEST(CurveLooks, TheFirstIsTheGraphWindowsRed) {
  EXPECT_EQ(curve_colour(0), (Rgb{255, 0, 0}));
  EXPECT_EQ(curve_look(0).line, LineStyle::Solid);
}

struct VisionCase {
  std::string name;
  Matrix vision;
};

class VisionTest : public ::testing::TestWithParam<VisionCase> {};

// A difference of 15 in L*a*b* reads as two colours at once; thin lines need that much.
TEST_P(VisionTest, EveryTwoColoursStayApart) {
  for (std::size_t i = 0; i < kCurveColours.size(); ++i) {
    for (std::size_t j = i + 1; j < kCurveColours.size(); ++j) {
      EXPECT_GE(distance(seen(kCurveColours[i], GetParam().vision),
                         seen(kCurveColours[j], GetParam().vision)),
                15)
          << "colours " << i << " and " << j;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Readers, VisionTest,
                         ::testing::Values(VisionCase{"Normal", kNormal},
                                           VisionCase{"Protanopia", kProtanopia},
                                           VisionCase{"Deuteranopia", kDeuteranopia},
                                           VisionCase{"Tritanopia", kTritanopia}),
                         row_name<VisionCase>);

TEST(CurveLooks, NeighboursDifferInGreyAndTheFirstThreeAllApart) {
  for (std::size_t i = 1; i < kCurveColours.size(); ++i) {
    EXPECT_GE(std::abs(grey_lightness(kCurveColours[i]) - grey_lightness(kCurveColours[i - 1])), 10)
        << "colours " << i - 1 << " and " << i;
  }
  for (std::size_t i = 0; i < 3; ++i) {
    for (std::size_t j = i + 1; j < 3; ++j) {
      EXPECT_GE(std::abs(grey_lightness(kCurveColours[i]) - grey_lightness(kCurveColours[j])), 15);
    }
  }
}

TEST(CurveLooks, NoColourVanishesOnWhitePaper) {
  for (const Rgb& colour : kCurveColours) {
    EXPECT_LE(grey_lightness(colour), 75) << int(colour.red) << "," << int(colour.green);
  }
}

// Once every colour is taken, the colours come again dashed: no two of the curves a figure draws
// look alike, and the first ones are solid.
TEST(CurveLooks, EveryCurveUpToTheLimitHasALookOfItsOwn) {
  std::vector<CurveLook> looks;
  for (std::size_t i = 0; i < kMostFigureCurves; ++i) {
    const CurveLook look = curve_look(i);
    for (const CurveLook& earlier : looks) EXPECT_FALSE(look == earlier) << "look " << i;
    looks.push_back(look);
  }
  for (std::size_t i = 0; i < kCurveColours.size(); ++i) {
    EXPECT_EQ(looks[i].line, LineStyle::Solid) << i;
  }
  EXPECT_EQ(looks[kCurveColours.size()].colour, looks[0].colour);
  EXPECT_EQ(looks[kCurveColours.size()].line, LineStyle::Dashed);
  EXPECT_FALSE(dash_lengths(LineStyle::Dashed).empty());
  EXPECT_TRUE(dash_lengths(LineStyle::Solid).empty());
}

}  // namespace
}  // namespace solvane::testing
