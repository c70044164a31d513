// The whole E. coli K-12 proteome through the program: every record's pHi and charge as the
// engine's own run finds them for that record.
#include <string>
#include <vector>

#include "cli_fixture.h"

namespace solvane::cli::testing {
namespace {

constexpr std::size_t kProteomeRecords = 4352;

// The records of a sequence file, split without the program's help.
std::vector<Sequence> records_of(const std::string& text) {
  std::vector<Sequence> records;
  for (const std::string& line : split(text, '\n')) {
    if (!line.empty() && line[0] == '>') {
      records.push_back({line.substr(1), ""});
    } else if (!records.empty()) {
      records.back().body += line;
    }
  }
  return records;
}

TEST_F(CliTest, EveryProteomeRecordGivesTheEnginesNumbers) {
  const fs::path proteome = kTestData / "UP000000625_83333.fasta";
  const std::vector<Sequence> records = records_of(read_file(proteome));
  ASSERT_EQ(records.size(), kProteomeRecords);
  const ProgramRun result = run_in_full({proteome.string()});
  ASSERT_EQ(result.status, 0) << result.err;
  const auto rows = rows_of(result.out);
  ASSERT_EQ(rows.size(), kProteomeRecords + 1);
  Reference reference;
  std::size_t odd_letters = 0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const auto& fields = rows[i + 1];
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_EQ(fields[0], split(records[i].title, ' ')[0]);
    reference.titrate_body(records[i].body, dir / "reference.SEQ");
    EXPECT_EQ(fields[1], std::to_string(records[i].body.size()));
    ASSERT_TRUE(same_bits(number(fields[2]), reference.ws->phi)) << fields[0];
    ASSERT_TRUE(same_bits(number(fields[3]), reference.ws->charge[701])) << fields[0];
    odd_letters += records[i].body.find_first_of("UX") != std::string::npos;
  }
  EXPECT_GT(odd_letters, 0u) << "the records with U and X were compared too";
}

}  // namespace
}  // namespace solvane::cli::testing
