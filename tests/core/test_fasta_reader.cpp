// Reading records: names, body lengths and counts as the desktop program reads a body, for any
// line ends, any bytes and any place where a read happens to stop.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/encoding.h"
#include "core/errors.h"
#include "core/fasta_reader.h"
#include "core/letters.h"
#include "scratch_folder.h"
#include "whole_files.h"

namespace solvane::testing {
namespace {

namespace fs = std::filesystem;

// The fields compared for each record. side_chains follows the order of kLetters, and the
// defaulted == compares every field exactly.
struct Counted {
  std::string name;
  std::uint64_t length;
  std::array<double, 7> side_chains;  // C D E H K R Y

  bool operator==(const Counted&) const = default;
};

// Lets gtest print a record readably when an EXPECT_EQ on records fails.
void PrintTo(const Counted& c, std::ostream* out) {
  *out << c.name << " length " << c.length << " CDEHKRY";
  for (double n : c.side_chains) *out << " " << n;
}

constexpr std::array<int, 7> kLetters = {LETTER_C, LETTER_D, LETTER_E, LETTER_H,
                                         LETTER_K, LETTER_R, LETTER_Y};

class ReaderTest : public ::testing::Test {
 protected:
  ScratchFolder scratch;
  fs::path dir = scratch.path();

  fs::path write(const std::string& name, const std::string& text) {
    write_file(dir / name, text);
    return dir / name;
  }

  // Writes content, opens it, and feeds the reader in reads of chunk bytes (65536 by default).
  // Each record's name is copied into a std::string, since records keeps it after the callback
  // returns.
  std::vector<Counted> read(const std::string& content, std::size_t chunk = 1 << 16) {
    const fs::path path = write("input.fasta", content);
    const int fd = ::open(path.c_str(), O_RDONLY);
    std::vector<Counted> records;
    FastaReader reader("input.fasta", [&](const Record& r) {
      Counted c{std::string(r.name), r.length, {}};
      const GroupCounts counts = r.counts();
      for (std::size_t i = 0; i < kLetters.size(); ++i) {
        // A letter's position in kGroupLetter is the index of its group in GroupCounts.
        const auto group = std::find(kGroupLetter.begin(), kGroupLetter.end(), kLetters[i]);
        c.side_chains[i] = counts[static_cast<std::size_t>(group - kGroupLetter.begin())];
      }
      records.push_back(c);
    });
    // The descriptor is closed before rethrowing, so the failure tests below do not leave files
    // open.
    try {
      read_whole_input(reader, fd, chunk);
    } catch (...) {
      ::close(fd);
      throw;
    }
    ::close(fd);
    return records;
  }
};

struct ReadCase {
  const char* label;
  std::string content;
  std::vector<Counted> records;
};

void PrintTo(const ReadCase& c, std::ostream* out) {
  *out << c.label;
}

class ReadTableTest : public ReaderTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadTableTest, GivesEachRecordsNameLengthAndSideChains) {
  EXPECT_EQ(read(GetParam().content), GetParam().records);
}

// Across the rows: a record's name ends at the first blank or tab, and length counts every byte
// but line ends. Any mix of CR, LF and CRLF separates lines. A '>' only starts a record at the
// start of a line. A whole byte-order mark before the first title is dropped.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadTableTest,
    ::testing::Values(
        ReadCase{"LineFeeds",
                 ">a x y\nCDE\nHKRY\n>b\nDD\n",
                 {{"a", 7, {1, 1, 1, 1, 1, 1, 1}}, {"b", 2, {0, 2, 0, 0, 0, 0, 0}}}},
        ReadCase{"CarriageReturnLineFeeds",
                 ">a x y\r\nCDE\r\nHKRY\r\n>b\r\nDD\r\n",
                 {{"a", 7, {1, 1, 1, 1, 1, 1, 1}}, {"b", 2, {0, 2, 0, 0, 0, 0, 0}}}},
        ReadCase{"CarriageReturns",
                 ">a x y\rCDE\rHKRY\r>b\rDD\r",
                 {{"a", 7, {1, 1, 1, 1, 1, 1, 1}}, {"b", 2, {0, 2, 0, 0, 0, 0, 0}}}},
        ReadCase{"MixedAndNoLastLineEnd",
                 ">a\r\nCD\rE\n\r\n>b\nKK",
                 {{"a", 3, {1, 1, 1, 0, 0, 0, 0}}, {"b", 2, {0, 0, 0, 0, 2, 0, 0}}}},
        ReadCase{"LowerCaseCountsAsUpper", ">p\ncdehkry\n", {{"p", 7, {1, 1, 1, 1, 1, 1, 1}}}},
        // Blanks, digits, stars and letters without a side chain stay in the length.
        ReadCase{"EveryCharacterButLineEnds", ">p\nAB 12*\tZ\n", {{"p", 8, {0, 0, 0, 0, 0, 0, 0}}}},
        ReadCase{"SelenocysteineAndUnknown", ">p\nUXOBJC\n", {{"p", 6, {1, 0, 0, 0, 0, 0, 0}}}},
        ReadCase{"AngleInsideALineIsBody", ">p\nK>K\n", {{"p", 3, {0, 0, 0, 0, 2, 0, 0}}}},
        ReadCase{"EmptyBodyInTheMiddle",
                 ">a\nK\n>empty here\n>c\nD\n",
                 {{"a", 1, {0, 0, 0, 0, 1, 0, 0}},
                  {"empty", 0, {0, 0, 0, 0, 0, 0, 0}},
                  {"c", 1, {0, 1, 0, 0, 0, 0, 0}}}},
        ReadCase{"BlankLinesOnly", ">a\n\r\n\n\r>b\n", {{"a", 0, {}}, {"b", 0, {}}}},
        ReadCase{"TitleAlone", ">only", {{"only", 0, {}}}},
        ReadCase{"NameAfterBlanks", "> \t name rest\nK", {{"name", 1, {0, 0, 0, 0, 1, 0, 0}}}},
        ReadCase{"NoName", ">\nK\n> \nD", {{"", 1, {0, 0, 0, 0, 1, 0, 0}}, {"", 1, {0, 1, 0}}}},
        ReadCase{"TabEndsTheName", ">sp|P1|X\tdesc\nH", {{"sp|P1|X", 1, {0, 0, 0, 1, 0, 0, 0}}}},
        ReadCase{"BytesOfAnyValue",
                 std::string(">n\x01\nK\0\xFF\xE9k\n>m", 12),
                 {{"n?", 5, {0, 0, 0, 0, 2, 0, 0}}, {"m", 0, {}}}},
        // An escape sequence in a title must not reach the user's terminal.
        ReadCase{"ControlCharactersInTheNameShowAsQuestionMarks",
                 ">a\x1b[31mred\x7f\x07 rest\nK",
                 {{"a?[31mred??", 1, {0, 0, 0, 0, 1, 0, 0}}}},
        ReadCase{"AByteOrderMarkIsPassedOver",
                 "\xEF\xBB\xBF>a\nK\n>b\nD\n",
                 {{"a", 1, {0, 0, 0, 0, 1, 0, 0}}, {"b", 1, {0, 1, 0, 0, 0, 0, 0}}}},
        ReadCase{"EightBitLettersOfTheNameStay",
                 ">Cyst\xC3\xA9ine\nC",
                 {{"Cyst\xC3\xA9ine", 1, {1, 0, 0, 0, 0, 0, 0}}}}),
    [](const auto& info) { return std::string(info.param.label); });

struct ResidueCountCase {
  const char* label;
  std::string content;
  std::vector<std::uint64_t> residues;  // of each record
};

class ResidueCountTest : public ReaderTest,
                         public ::testing::WithParamInterface<ResidueCountCase> {};

// What the length column counts: letters of either case, whatever else a body holds, and
// wherever a read happens to stop.
TEST_P(ResidueCountTest, CountsTheLettersOfEachBody) {
  // Each read size is run on a fresh file and reader. A size of 1 makes every byte, including each
  // half of a CRLF and each byte of a mark, arrive in its own read.
  for (const std::size_t chunk : {std::size_t{1}, std::size_t{3}, std::size_t{1} << 16}) {
    const fs::path path = write("input.fasta", GetParam().content);
    const int fd = ::open(path.c_str(), O_RDONLY);
    std::vector<std::uint64_t> found;
    FastaReader reader("input.fasta", [&](const Record& r) { found.push_back(r.residues); });
    read_whole_input(reader, fd, chunk);
    ::close(fd);
    EXPECT_EQ(found, GetParam().residues) << "reads of " << chunk << " bytes";
  }
}

// residues counts only ASCII letters of either case, unlike length. So "1 mkvla agtkd" plus "11
// hy" gives 10 + 2 = 12, and the 8-bit letters in "A\xE9\xC9K" count for nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, ResidueCountTest,
    ::testing::Values(
        ResidueCountCase{"Plain", ">a\nMKV\nLA\n", {5}},
        // A numbered listing: digits and blanks are no residues.
        ResidueCountCase{"Numbered", ">n\n        1 mkvla agtkd\n       11 hy\n", {12}},
        ResidueCountCase{"SignsAndStars", ">s\nAB-C*.D\r\n", {4}},
        ResidueCountCase{"EightBitLettersAreNoResidues", ">e\nA\xE9\xC9K\n", {2}},
        ResidueCountCase{"AfterAByteOrderMark", "\xEF\xBB\xBF>a\nKK\n", {2}},
        ResidueCountCase{"TitlesAreNotCounted", ">aaa bbb\nK\n>ccc\nDD\n>ddd\n", {1, 2, 0}}),
    [](const auto& info) { return std::string(info.param.label); });

// The same content read a few bytes at a time: records must not depend on where reads stop.
TEST_F(ReaderTest, ChunksOfAnySizeGiveTheSameRecords) {
  // The content mixes CRLF, CR-only and LF line ends, empty bodies, a '>' inside a body line and a
  // final title with no line end. Read sizes from 1 to one past the whole length put a split at
  // every byte position.
  const std::string content =
      ">first rec\r\nCDEHK\r\nRY\r\n>second\rdd\r\r>third\n>fourth x\nk>k\n\n>fifth";
  const std::vector<Counted> whole = read(content);
  ASSERT_EQ(whole.size(), 5u);
  for (std::size_t chunk = 1; chunk <= content.size() + 1; ++chunk) {
    EXPECT_EQ(read(content, chunk), whole) << "chunk " << chunk;
  }
}

TEST_F(ReaderTest, ALongNameIsCutAndItsRecordStillRead) {
  // With reads of 100 bytes the name spans many reads. It must be cut to kMaxName while the
  // record's body is still counted as 2.
  const std::string name(FastaReader::kMaxName + 1000, 'n');
  const auto records = read(">" + name + " rest\nKK\n", 100);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].name, name.substr(0, FastaReader::kMaxName));
  EXPECT_EQ(records[0].length, 2u);
}

// Every record of generated files against a splitter written for this test: a record starts
// at each ">" that begins a line; its body is the rest, line ends removed, upper-cased.
TEST_F(ReaderTest, AgreesWithASimpleSplitterOnGeneratedFiles) {
  std::mt19937_64 random(3);
  const std::string alphabet = "ACDEHKRYacdehkry>\r\n \t*0XU\x80\xE9\xFF";
  // The alphabet includes '>', CR, LF, blanks, tabs and 8-bit bytes, so the generated files hold
  // empty names, empty bodies, titles that run to the end, and records started mid-file. The read
  // size 1 + file × 37 changes from file to file.
  for (int file = 0; file < 40; ++file) {
    // Every file begins with '>', so it never lacks a title and never needs the byte-order-mark
    // rule.
    std::string content = ">";
    std::uniform_int_distribution<std::size_t> length(0, 3000), pick(0, alphabet.size() - 1);
    for (std::size_t i = length(random); i > 0; --i) content += alphabet[pick(random)];

    std::vector<Counted> expected;
    std::size_t start = 0;
    while (start < content.size()) {
      std::size_t next = start + 1;
      while (next < content.size() &&
             !(content[next] == '>' && (content[next - 1] == '\r' || content[next - 1] == '\n'))) {
        ++next;
      }
      const std::string record = content.substr(start + 1, next - start - 1);
      const std::size_t title_end = record.find_first_of("\r\n");
      const std::string title = record.substr(0, title_end);
      std::string body;
      if (title_end != std::string::npos) {
        for (char c : record.substr(title_end + 1)) {
          if (c != '\r' && c != '\n') body += c;
        }
      }
      // find_first_not_of returns npos for an all-blank title. min clamps that to the title's
      // size, giving an empty name.
      const std::size_t name_start = std::min(title.find_first_not_of(" \t"), title.size());
      const std::size_t name_end = std::min(title.find_first_of(" \t", name_start), title.size());
      Counted c{title.substr(name_start, name_end - name_start), body.size(), {}};
      // The side chains are counted after cp1252_upper, so a lower-case letter counts as its
      // upper-case one, as the reader does.
      const std::string upper = cp1252_upper(body);
      for (std::size_t i = 0; i < kLetters.size(); ++i) {
        c.side_chains[i] =
            static_cast<double>(std::count(upper.begin(), upper.end(), kAlphabet[kLetters[i] - 1]));
      }
      expected.push_back(c);
      start = next;
    }
    EXPECT_EQ(read(content, 1 + file * 37), expected) << "file " << file;
  }
}

struct FailureCase {
  const char* label;
  std::string content;
  std::string message;
};

void PrintTo(const FailureCase& c, std::ostream* out) {
  *out << c.label;
}

class ReadFailureTest : public ReaderTest, public ::testing::WithParamInterface<FailureCase> {};

// The message must begin with the display name given to FastaReader and ": ", whatever the
// failure.
TEST_P(ReadFailureTest, ThrowsAFileErrorNamingTheInput) {
  try {
    read(GetParam().content);
    FAIL() << "no error";
  } catch (const FileError& error) {
    EXPECT_EQ(std::string(error.what()), "input.fasta: " + GetParam().message);
  }
}

// Nothing but an optional whole byte-order mark may come before the first '>'. Content that is
// empty, or only a full mark, is reported as empty. A partial mark or a blank before '>' counts as
// not beginning with '>'.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadFailureTest,
    ::testing::Values(
        FailureCase{"Empty", "", "empty, no sequence record"},
        FailureCase{"NoTitle", "MKV\n>a\nK\n", "does not begin with \">\", not a sequence file"},
        FailureCase{"BlankBeforeTitle", " >a\nK\n",
                    "does not begin with \">\", not a sequence file"},
        // A whole byte-order mark is passed over; a part of one is no mark.
        FailureCase{"PartOfAByteOrderMark", "\xEF\xBB>a\nK\n",
                    "does not begin with \">\", not a sequence file"},
        FailureCase{"OnlyPartOfAByteOrderMark", "\xEF",
                    "does not begin with \">\", not a sequence file"},
        FailureCase{"AByteOrderMarkAndNothingElse", "\xEF\xBB\xBF", "empty, no sequence record"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ReaderTest, AFolderCannotBeReadAndSaysWhy) {
  // Reading from a descriptor of a folder fails, and the reader must turn that failure into a
  // FileError rather than report an empty file.
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  FastaReader reader("folder", [](const Record&) {});
  EXPECT_THROW(read_whole_input(reader, fd), FileError);
  ::close(fd);
}

}  // namespace
}  // namespace solvane::testing
