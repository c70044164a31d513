// The axes' ranges and round ticks, and the ticks' labels.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/figure_axis.h"
#include "row_name.h"

namespace solvane::testing {
namespace {

struct AxisCase {
  std::string name;
  double least, most;
  int wanted;
  double low, high, step;
  int decimals;
};

class RoundAxisTest : public ::testing::TestWithParam<AxisCase> {};

// round_axis must return the expected ends and label decimals, and its ticks must run from low to
// high exactly one step apart.
TEST_P(RoundAxisTest, WidensToRoundTicks) {
  const AxisCase& c = GetParam();
  const FigureAxis axis = round_axis("t", c.least, c.most, c.wanted);
  EXPECT_DOUBLE_EQ(axis.low, c.low);
  EXPECT_DOUBLE_EQ(axis.high, c.high);
  EXPECT_EQ(axis.decimals, c.decimals);
  // The expected tick count comes from the row. For LysozymeCharge, -30 to 20 in steps of 10 gives
  // lround(50 / 10) + 1 = 6 ticks. lround absorbs quotients that miss a whole number, such as 1 /
  // 0.2.
  const auto ticks = static_cast<std::size_t>(std::lround((c.high - c.low) / c.step)) + 1;
  ASSERT_EQ(axis.ticks.size(), ticks);
  for (std::size_t i = 0; i < ticks; ++i) {
    // The comparison uses a tolerance because low + i * step carries rounding (0.2 * 3 is not
    // exactly 0.6), and the streamed index names the failing tick.
    EXPECT_NEAR(axis.ticks[i], c.low + static_cast<double>(i) * c.step, 1e-12) << i;
  }
}

// Worked by hand: the range over `wanted`, rounded up to 1, 2 or 5 times a power of ten.
INSTANTIATE_TEST_SUITE_P(Ranges, RoundAxisTest,
                         ::testing::Values(AxisCase{"Ph", 0, 14, 7, 0, 14, 2, 0},
                                           AxisCase{"LysozymeCharge", -21.97, 19.99, 6, -30, 20, 10,
                                                    0},
                                           AxisCase{"Fraction", 0, 1, 5, 0, 1, 0.2, 1},
                                           AxisCase{"FreeAcid", -2.0, 1.0, 6, -2, 1, 0.5, 1},
                                           AxisCase{"EndsOnTicks", -20, 20, 4, -20, 20, 10, 0},
                                           AxisCase{"NoWidth", 0, 0, 6, -1, 1, 0.5, 1},
                                           AxisCase{"Large", -97, 412, 6, -100, 500, 100, 0},
                                           AxisCase{"Small", 0.012, 0.047, 6, 0.01, 0.05, 0.01, 2}),
                         row_name<AxisCase>);

// One tick-label row: the value, the decimals it is written with and the exact text expected.
struct LabelCase {
  std::string name;
  double value;
  int decimals;
  std::string label;
};

class TickLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(TickLabelTest, WritesTheValue) {
  EXPECT_EQ(tick_label(GetParam().value, GetParam().decimals), GetParam().label);
}

// Negative values take U+2212 in place of a hyphen. A value that only rounds to zero from below is
// written without any sign, so -1e-17 at one decimal gives "0.0".
INSTANTIATE_TEST_SUITE_P(
    Labels, TickLabelTest,
    ::testing::Values(LabelCase{"Whole", 20, 0, "20"},
                      LabelCase{"NegativeTakesTheMinusSign", -10, 0, "\u221210"},
                      LabelCase{"Decimal", 0.6000000000000001, 1, "0.6"},
                      LabelCase{"NegativeDecimal", -1.5, 1, "\u22121.5"},
                      LabelCase{"ZeroLeftNegativeByRounding", -1e-17, 1, "0.0"}),
    row_name<LabelCase>);

}  // namespace
}  // namespace solvane::testing
