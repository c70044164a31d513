#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "core/plain_numbers.h"
#include "row_name.h"

namespace solvane {
namespace {

struct PlainCase {
  const char* name;
  double value;
  std::optional<int> decimals;  // nothing: the shortest text that reads back as the value
  const char* text;
};

class PlainNumberTest : public ::testing::TestWithParam<PlainCase> {};

TEST_P(PlainNumberTest, WritesTheText) {
  std::string out = "x";  // what the line holds already stays as it is
  if (GetParam().decimals) {
    append_fixed(out, GetParam().value, *GetParam().decimals);
  } else {
    append_exact(out, GetParam().value);
  }
  EXPECT_EQ(out, std::string("x") + GetParam().text);
}

// A number whose text reads as zero is written without a sign, whatever the decimals.
INSTANTIATE_TEST_SUITE_P(
    Table, PlainNumberTest,
    ::testing::Values(
        PlainCase{"TinyNegativeToThree", -0.0001, 3, "0.000"},
        PlainCase{"JustBelowHalfAThousandth", -0.00049, 3, "0.000"},
        PlainCase{"HalfAThousandthRoundsAway", -0.0006, 3, "-0.001"},
        PlainCase{"TinyNegativeToFour", -0.00049, 4, "-0.0005"},
        PlainCase{"NegativeZeroToThree", -0.0, 3, "0.000"},
        PlainCase{"NegativeToNone", -0.4, 0, "0"}, PlainCase{"NegativeWholeToNone", -0.6, 0, "-1"},
        PlainCase{"TinyNegativeToSeventeen", -1e-18, 17, "0.00000000000000000"},
        PlainCase{"NegativeToSeventeen", -1e-17, 17, "-0.00000000000000001"},
        PlainCase{"NegativeWhole", -12.5, 1, "-12.5"}, PlainCase{"Positive", 9.2449, 3, "9.245"},
        PlainCase{"NegativeZeroInFull", -0.0, std::nullopt, "0"},
        PlainCase{"ZeroInFull", 0.0, std::nullopt, "0"},
        PlainCase{"TinyNegativeInFull", -1e-300, std::nullopt, "-1e-300"},
        PlainCase{"GridPhInFull", 9.244999999999848, std::nullopt, "9.244999999999848"},
        PlainCase{"NotANumber", std::numeric_limits<double>::quiet_NaN(), 3, "nan"}),
    testing::row_name<PlainCase>);

}  // namespace
}  // namespace solvane
