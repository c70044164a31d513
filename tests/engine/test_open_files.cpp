/*
 * Tests the engine's numbered open-file table through the EngineTest fixture's files object, with
 * names resolved in the fixture's dir. Numbers are handed out from 1 upward, a number in use
 * cannot be opened again for input or output, and closing a free number does nothing. Input files
 * are read line by line, where CR LF, a lone CR and a lone LF each end a line, or whole in one
 * call. Output is written aside and replaces the named file only on commit, so a close without
 * commit leaves the earlier file and no temporary in dir.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.h"

namespace solvane::testing {
namespace {

using OpenFilesTest = EngineTest;

// free_number gives the lowest number not in use: with 1 and 2 taken and then 1 closed, it gives 1
// again, not 3.
TEST_F(OpenFilesTest, HandsOutTheFirstFreeNumber) {
  write_file(dir / "a.txt", "a");
  EXPECT_EQ(files.free_number(), 1);
  ASSERT_TRUE(files.open_input(1, "a.txt"));
  EXPECT_EQ(files.free_number(), 2);
  ASSERT_TRUE(files.open_input(2, "a.txt"));  // the same file twice, as the editor load does
  files.close(1);
  EXPECT_EQ(files.free_number(), 1);
}

TEST_F(OpenFilesTest, OpeningANumberInUseFailsAndClosingAFreeOneDoesNothing) {
  write_file(dir / "a.txt", "first\r\n");
  ASSERT_TRUE(files.open_input(1, "a.txt"));
  // Number 1 is still held by the input, so neither kind of open may take it, whatever file is
  // named.
  EXPECT_FALSE(files.open_input(1, "a.txt"));
  EXPECT_FALSE(files.open_output(1, "b.txt"));
  // Number 7 was never opened; closing it must leave number 1 open and readable.
  files.close(7);
  // read_line drops the CR LF ending, so the line is "first".
  EXPECT_EQ(files.read_line(1), "first");
  files.close(1);
  // A second close of a number already freed does nothing.
  files.close(1);
  EXPECT_FALSE(files.is_open(1));
}

TEST_F(OpenFilesTest, RefusesWhatIsNotARegularFile) {
  std::filesystem::create_directory(dir / "folder");
  EXPECT_FALSE(files.open_input(1, ""));
  EXPECT_FALSE(files.open_input(1, "missing.txt"));
  EXPECT_FALSE(files.open_input(1, "folder"));
  // /dev/zero exists and can be opened, but it is no regular file, so it is refused like the
  // folder.
  EXPECT_FALSE(files.open_input(1, "/dev/zero"));
  EXPECT_FALSE(files.open_output(1, "folder"));
  EXPECT_FALSE(files.open_output(1, "no-such-folder/r.TIT"));
  EXPECT_FALSE(files.open_input(0, "missing.txt"));
  // None of the failed opens above leaves number 1 taken.
  EXPECT_FALSE(files.is_open(1));
}

struct LinesCase {
  std::string content;
  std::vector<std::string> lines;
};

class ReadLineTest : public EngineTest, public ::testing::WithParamInterface<LinesCase> {};

TEST_P(ReadLineTest, EndsLinesAtCrLfCrOrLf) {
  write_file(dir / "t.txt", GetParam().content);
  ASSERT_TRUE(files.open_input(1, "t.txt"));
  std::vector<std::string> lines;
  while (!files.at_end(1)) lines.push_back(files.read_line(1).value());
  EXPECT_EQ(lines, GetParam().lines);
  EXPECT_FALSE(files.read_line(1).has_value()) << "reading at the end of the file fails";
}

// A last line without an ending is still a line, and an empty file gives none. "a\n\rb" gives an
// empty line in the middle because LF and then CR are two endings, not one. Lines longer than
// 65535 bytes, bytes above 127 and NUL bytes come back whole.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadLineTest,
    ::testing::Values(LinesCase{"", {}}, LinesCase{"a", {"a"}}, LinesCase{"a\r\nb\r\n", {"a", "b"}},
                      LinesCase{"a\rb", {"a", "b"}}, LinesCase{"a\nb\n", {"a", "b"}},
                      LinesCase{"a\r\n\r\nb", {"a", "", "b"}}, LinesCase{"a\n\rb", {"a", "", "b"}},
                      LinesCase{"\r\n", {""}}, LinesCase{"x y\t1\x80\xFF", {"x y\t1\x80\xFF"}},
                      LinesCase{std::string(65535, 'A') + "\r\nB", {std::string(65535, 'A'), "B"}},
                      LinesCase{std::string(65536, 'A') + "\r\nB", {std::string(65536, 'A'), "B"}},
                      LinesCase{std::string("a\0b", 3), {std::string("a\0b", 3)}}));

TEST_F(OpenFilesTest, ReadsAWholeFileInOnePiece) {
  // Every kind of line ending sits in the content, so read_whole is shown to return bytes rather
  // than lines; the 200,000 trailing bytes check a large file still comes back from one call.
  const std::string content = ">T\r\nab\ncd\rE\0F" + std::string(200'000, 'G');
  write_file(dir / "w.txt", content);
  ASSERT_TRUE(files.open_input(2, "w.txt"));
  EXPECT_EQ(files.read_whole(2), content);
  // Reading whole leaves the file at its end.
  EXPECT_TRUE(files.at_end(2));
}

TEST_F(OpenFilesTest, ACommittedOutputReplacesTheEarlierFileWhole) {
  write_file(dir / "r.TIT", "an earlier, longer report");
  ASSERT_TRUE(files.open_output(1, "r.TIT"));
  EXPECT_TRUE(files.write(1, "new\r\n"));
  EXPECT_FALSE(files.read_line(1).has_value()) << "an output file cannot be read";
  EXPECT_EQ(read_file(dir / "r.TIT"), "an earlier, longer report") << "nothing shows half written";
  // commit puts the new content in place of r.TIT and frees number 1; the earlier text was longer,
  // and none of its tail may remain.
  EXPECT_TRUE(files.commit(1));
  EXPECT_FALSE(files.is_open(1));
  EXPECT_EQ(read_file(dir / "r.TIT"), "new\r\n");
  EXPECT_FALSE(files.write(1, "closed")) << "writing to a free number fails";
}

TEST_F(OpenFilesTest, AnOutputClosedWithoutCommitLeavesTheEarlierFileAndNoTemporary) {
  write_file(dir / "r.TIT", "earlier");
  ASSERT_TRUE(files.open_output(1, "r.TIT"));
  EXPECT_TRUE(files.write(1, "half"));
  files.close(1);
  EXPECT_EQ(read_file(dir / "r.TIT"), "earlier");
  // dir holds only r.TIT, so the file open_output wrote aside is gone after the close.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
}

TEST_F(OpenFilesTest, AnOutputThatCannotBeWrittenSaysWhy) {
  EXPECT_FALSE(files.open_output(1, (dir / "no-folder" / "r.TIT").string()));
  // A failed open gives the system's message; an empty name gives the engine's own text instead.
  EXPECT_EQ(files.error(), "No such file or directory");
  EXPECT_FALSE(files.open_output(1, ""));
  EXPECT_EQ(files.error(), "no file name given");
  EXPECT_FALSE(files.is_open(1));
}

}  // namespace
}  // namespace solvane::testing
