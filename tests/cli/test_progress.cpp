// The progress line as drawn on a terminal.
#include <string>

#include "cli/progress.h"
#include "cli_fixture.h"

namespace solvane::cli::testing {
namespace {

struct LineCase {
  const char* label;
  ProgressState state;
  std::string line;
};

void PrintTo(const LineCase& c, std::ostream* out) {
  *out << c.label;
}

class ProgressLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(ProgressLineTest, ShowsShareRecordsSpeedAndTimeLeft) {
  EXPECT_EQ(progress_line(GetParam().state), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ProgressLineTest,
    ::testing::Values(
        // 50 MB of 200 MB in 0.5 s: 100 MB/s, 150 MB left, 1.5 s.
        LineCase{"QuarterDone",
                 {12345, 50'000'000, 200'000'000, 0.5},
                 "[######..................] 25.0%  12345 records  100.0 MB/s  0:02 left"},
        LineCase{"Start",
                 {0, 0, 200'000'000, 0},
                 "[........................] 0.0%  0 records  0.0 MB/s"},
        LineCase{"AllButDone",
                 {436000, 199'000'000, 200'000'000, 100},
                 "[#######################.] 99.5%  436000 records  2.0 MB/s  0:01 left"},
        LineCase{"MinutesLeft",
                 {1, 1'000'000, 200'000'000, 1},
                 "[........................] 0.5%  1 records  1.0 MB/s  3:19 left"},
        // A pipe: no size, so no bar and no time left.
        LineCase{"UnknownSize", {99, 30'000'000, 0, 2}, "99 records  15.0 MB/s"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace solvane::cli::testing
