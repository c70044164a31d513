// The pHi on the continuous curve against a root-finder of the test's own: Newton's method with
// the derivative, kept inside a bracket, on the charge written as logistic terms of the pH.
#include <cmath>
#include <string>
#include <vector>

#include "cli_fixture.h"

namespace solvane::cli::testing {
namespace {

struct Group {
  long double count;
  long double pka;
  bool base;
};

std::vector<Group> groups_of(const std::string& body) {
  const std::string upper = cp1252_upper(body);
  const auto count = [&](char letter) {
    return static_cast<long double>(std::count(upper.begin(), upper.end(), letter));
  };
  return {{1, 9.69L, true},           {1, 2.2L, false},           {count('C'), 8.33L, false},
          {count('D'), 3.8L, false},  {count('E'), 4.25L, false}, {count('H'), 6.01L, true},
          {count('K'), 10.53L, true}, {count('R'), 12.48L, true}, {count('Y'), 10.07L, false}};
}

// Charge and its slope at pH x.
std::pair<long double, long double> charge_and_slope(const std::vector<Group>& groups,
                                                     long double x) {
  long double charge = 0;
  long double slope = 0;
  for (const Group& g : groups) {
    const long double f = 1 / (1 + std::pow(10.0L, g.base ? x - g.pka : g.pka - x));
    charge += g.base ? g.count * f : -g.count * f;
    slope -= g.count * std::log(10.0L) * f * (1 - f);
  }
  return {charge, slope};
}

std::optional<long double> reference_root(const std::vector<Group>& groups) {
  long double low = 0;
  long double high = 14;
  if (charge_and_slope(groups, low).first <= 0 || charge_and_slope(groups, high).first >= 0) {
    return std::nullopt;
  }
  long double x = 7;
  for (int step = 0; step < 200 && high - low > 1e-15L; ++step) {
    const auto [charge, slope] = charge_and_slope(groups, x);
    (charge > 0 ? low : high) = x;
    const long double newton = x - charge / slope;
    x = newton > low && newton < high ? newton : (low + high) / 2;
  }
  return x;
}

TEST_F(CliTest, TheContinuousPhiIsWithinABillionthOfAnIndependentRoot) {
  std::mt19937_64 random(23);
  std::vector<Sequence> records = {{"termini", "G"},
                                   {"basic", std::string(9, 'K')},
                                   {"never", std::string(50, 'R') + "K"},
                                   {"acidic", "DDDDEEEECY"},
                                   {"mixed", "mkdehrycw"},
                                   // Curves so flat at the root that the search ends by halving.
                                   {"flat", "CFQYHPMAHDG"},
                                   {"flatter", "DCYTSHWYFHQWTPFQ"}};
  for (int i = 0; i < 300; ++i) {
    records.push_back({"gen" + std::to_string(i), protein(random, 1 + random() % 2000)});
  }
  write("p.fasta", fasta(records));
  const ProgramRun result = run_in_full({"--exact", "p.fasta"});
  ASSERT_EQ(result.status, 0) << result.err;
  const auto rows = rows_of(result.out);
  ASSERT_EQ(rows.size(), records.size() + 1);
  EXPECT_EQ(rows[0].back(), "pHi_exact");
  int without_root = 0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const auto& fields = rows[i + 1];
    ASSERT_EQ(fields.size(), 5u);
    const std::optional<long double> expected = reference_root(groups_of(records[i].body));
    const std::optional<double> found = number(fields[4]);
    ASSERT_EQ(found.has_value(), expected.has_value()) << fields[0];
    if (!found) {
      ++without_root;
      continue;
    }
    // As close as --help says: within 1e-9 pH.
    EXPECT_NEAR(*found, static_cast<double>(*expected), 1e-9) << fields[0];
    // The grid pHi is a midpoint between two points 0.01 apart around the root.
    EXPECT_NEAR(*number(fields[2]), *found, 0.0051) << fields[0];
  }
  EXPECT_EQ(without_root, 1) << "fifty arginines never reach a net charge of zero by pH 14";
}

}  // namespace
}  // namespace solvane::cli::testing
