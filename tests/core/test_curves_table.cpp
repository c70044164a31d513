// Several curves in one CSV table: species columns named without blanks or signs, and names that
// hold a comma or a quote quoted as CSV readers expect.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/curves_table.h"
#include "figure_fixture.h"
#include "row_name.h"

namespace solvane::testing {
namespace {

// label is the text the picker shows, and column is the exact CSV column name expected for it.
struct ColumnCase {
  std::string name;
  std::string label;
  std::string column;
};

class SpeciesColumnTest : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(SpeciesColumnTest, IsLettersAndUnderscores) {
  // Traced through "++ His -:": the residue is written with a capital first letter, each sign in
  // order becomes _plus or _minus, and blanks and the colon are dropped, giving
  // His_plus_plus_minus. "val" likewise becomes Val.
  EXPECT_EQ(species_column_name(GetParam().label), GetParam().column);
}

INSTANTIATE_TEST_SUITE_P(
    Labels, SpeciesColumnTest,
    ::testing::Values(ColumnCase{"Cation", "+ Asp  :", "Asp_plus"},
                      ColumnCase{"Zwitterion", "+ Asp -:", "Asp_plus_minus"},
                      ColumnCase{"DoubleAnion", "  Asp --:", "Asp_minus_minus"},
                      ColumnCase{"DoubleCation", "++ His -:", "His_plus_plus_minus"},
                      ColumnCase{"LowerCaseInThePickersLabel", "  val -:", "Val_minus"}),
    row_name<ColumnCase>);

// Splits at each '\n'. A final newline adds no empty last line, because the loop stops once start
// reaches the text's size.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    const auto end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

TEST(CurvesTable, QuotesANameThatHoldsACommaOrAQuote) {
  std::vector<TitrationResult> results;
  results.push_back(titration_of("lysozyme, hen", kLysozyme, "tanford"));
  results.push_back(titration_of("bpti \"kunitz\"", kBpti, "emboss"));
  const std::vector<std::string> lines = lines_of(curves_table(results));
  ASSERT_EQ(lines.size(), 1u + 2 * 1401);
  EXPECT_EQ(lines[0], "record,set,pH,charge");
  // A name with a comma is wrapped in quotes. A quote inside a name is doubled inside the wrapping
  // quotes. The set name tanford has neither, so it stays bare.
  EXPECT_EQ(lines[1].substr(0, 29), "\"lysozyme, hen\",tanford,0.00,");
  EXPECT_EQ(lines[1402].substr(0, 30), "\"bpti \"\"kunitz\"\"\",emboss,0.00,");
  EXPECT_EQ(lines[2802].substr(0, 31), "\"bpti \"\"kunitz\"\"\",emboss,14.00,");
}

}  // namespace
}  // namespace solvane::testing
