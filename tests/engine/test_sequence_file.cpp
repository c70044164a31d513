/*
 * Exercises open_sequence, the engine's File > Open path, on files written into the fixture's dir.
 * SequenceFileTest sets ws.seq_path and calls open_sequence; the tests then check the messages and
 * call order logged by the fake desktop, the upper-cased editor text and caption, ws.sequence,
 * ws.loaded_file, and that numbered file 1 is closed again. Tables split content into accepted
 * files, whose body is read, and refused ones, which keep the earlier load and change only
 * seq_path. Further tests cover paths that cannot be opened, non-UTF-8 names, large files,
 * multi-record files with a record choice, and titration of what was loaded.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "engine_fixture.h"
#include "unprivileged.h"

namespace solvane::testing {
namespace {

// The error shown for every refused format, compared byte for byte, including the sample record it
// holds.
const std::string kFormat =
    "Pearson format:\r\n>My_favourite_protein\r\nATGRIAQIPVSEAYLGRVINALAKPIDGRGEISASE\r\n"
    "FRLIESAAPGIISRRSVYEPLQTGLIAIDSMIPIGRGQRELIIGDRQTGKTAVATDTILNQQGQNVICV\r\n"
    "YVAIGQKASSVAQVVTTLQERGAMEYTIVVAETADSPATLQYLAPYTGAA ";

class SequenceFileTest : public EngineTest {
 protected:
  // File > Open... on a file holding `content`.
  void open(const std::string& content, const std::string& name = "p.SEQ") {
    write_file(dir / name, content);
    // seq_path is set before loading, so even a refused or unopenable file leaves its path there.
    open_path((dir / name).string());
  }
  void open_path(const std::string& path) {
    ws.seq_path = path;
    open_sequence(engine, ws.seq_path);
  }
  // No numbered file may be left open: number 1 is closed and is again the first free number.
  void expect_numbers_free() {
    EXPECT_FALSE(files.is_open(1));
    EXPECT_EQ(files.free_number(), 1);
  }
  // What a loaded p.SEQ leaves: the editor's text and caption, the body, the file of the runs.
  void expect_loaded(const std::string& editor, const std::string& sequence) {
    EXPECT_EQ(desktop.editor_text, editor);
    EXPECT_EQ(desktop.editor_caption, "Solvane Editor: " + (dir / "p.SEQ").string());
    EXPECT_EQ(ws.sequence, sequence);
    // loaded_file follows seq_path only when the load succeeds.
    EXPECT_EQ(ws.loaded_file, ws.seq_path);
    expect_numbers_free();
  }
};

// content is the file's bytes, editor the text the editor must show, and sequence the body read
// from it.
struct AcceptedCase {
  std::string content;
  std::string editor;
  std::string sequence;
};

class AcceptedFileTest : public SequenceFileTest,
                         public ::testing::WithParamInterface<AcceptedCase> {};

TEST_P(AcceptedFileTest, ShowsTheFileUpperCasedAndReadsTheBody) {
  open(GetParam().content);
  // Exactly one message, of kind Information, comes before titration is enabled and the editor is
  // filled.
  ASSERT_EQ(desktop.messages.size(), 1u);
  EXPECT_EQ(desktop.messages[0].text, "Pearson or Olsen format");
  EXPECT_EQ(desktop.messages[0].kind, Notice::Information);
  EXPECT_EQ(desktop.calls, (std::vector<std::string>{"message", "enable titration", "editor text",
                                                     "editor caption"}))
      << "the message comes before the editor shows the file";
  expect_loaded(GetParam().editor, GetParam().sequence);
}

// Lines may end in CRLF, LF or CR. Blanks and digits stay in the body, line ends go, and a '>'
// that does not start a line is body text. Non-ASCII and NUL bytes are checked exactly as given;
// the length argument keeps the embedded NULs in those strings.
INSTANTIATE_TEST_SUITE_P(
    Table, AcceptedFileTest,
    ::testing::Values(
        AcceptedCase{">title", ">TITLE", ""}, AcceptedCase{">t\r\n", ">T\r\n", ""},
        AcceptedCase{">t\nab\ncd\n", ">T\nAB\nCD\n", "ABCD"},  // lines ending in LF alone
        AcceptedCase{">t\rab\rcd", ">T\rAB\rCD", "ABCD"},
        AcceptedCase{">x\r\nab cd\r\n\r\nEF 12", ">X\r\nAB CD\r\n\r\nEF 12", "AB CDEF 12"},
        AcceptedCase{">a\r\nAB>b\r\nCD", ">A\r\nAB>B\r\nCD", "AB>BCD"},  // not at a line start
        AcceptedCase{">\xE9t\xE9\r\nab\xE9\xFF\x9C\xDF\xF7\r\n",
                     ">\xC9T\xC9\r\nAB\xC9\x9F\x8C\xDF\xF7\r\n", "AB\xC9\x9F\x8C\xDF\xF7"},
        AcceptedCase{std::string(">\0\x01\r\nA\0B", 8), std::string(">\0\x01\r\nA\0B", 8),
                     std::string("A\0B", 3)},
        // A byte-order mark first, as solvane-titrate and the Python module pass over it.
        AcceptedCase{"\xEF\xBB\xBF>x\r\nab\r\n", ">X\r\nAB\r\n", "AB"}));

struct RefusedCase {
  std::string content;
  bool format_message;  // the format's message; otherwise the empty file's
};

class RefusedFileTest : public SequenceFileTest,
                        public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedFileTest, ChangesNothingButTheChosenPath) {
  // A first good load gives the refusal something to keep; the desktop is then reset so only the
  // second open's calls are counted.
  open(">first\r\nGDKHY\r\n", "first.SEQ");
  desktop = FakeDesktop{};
  desktop.editor_text = "previous";
  open(GetParam().content, "second.SEQ");
  ASSERT_EQ(desktop.messages.size(), 1u);
  if (GetParam().format_message) {
    EXPECT_EQ(desktop.messages[0].text, kFormat);
    EXPECT_EQ(desktop.messages[0].kind, Notice::Error);
  } else {
    EXPECT_EQ(desktop.messages[0].text,
              (dir / "second.SEQ").string() + ": empty, no sequence record");
    EXPECT_EQ(desktop.messages[0].kind, Notice::Warning);
  }
  // A refused file neither fills the editor nor enables titration.
  EXPECT_EQ(desktop.count("editor text") + desktop.count("enable titration"), 0);
  EXPECT_EQ(ws.sequence, "GDKHY");
  EXPECT_EQ(ws.seq_path, (dir / "second.SEQ").string());
  EXPECT_EQ(ws.loaded_file, (dir / "first.SEQ").string());
  expect_numbers_free();
}

// A file must start with '>', after at most a byte-order mark. A leading blank, a leading line
// end, or a mark followed by a line end are refused like a missing title or binary content. Only
// the empty file gets the Warning instead of the format Error.
INSTANTIATE_TEST_SUITE_P(Table, RefusedFileTest,
                         ::testing::Values(RefusedCase{" >x\r\nAB", true},
                                           RefusedCase{"\r\n>x\r\nAB", true},
                                           RefusedCase{"\n>x\nAB", true},
                                           RefusedCase{"\xEF\xBB\xBF\r\n>x\r\nAB", true},
                                           RefusedCase{"MKV\r\nAB", true},
                                           RefusedCase{std::string("\0\x7F\xFF\x89PNG", 8), true},
                                           RefusedCase{"", false}));

// Each says why it was not opened, naming it; the empty name of a cancelled dialog says nothing.
TEST_F(SequenceFileTest, PathsThatCannotBeOpenedChangeNothingButSayWhy) {
  // A directory, a FIFO and a link to itself each look like a .SEQ file but cannot be read as one.
  std::filesystem::create_directory(dir / "folder.SEQ");
  ASSERT_EQ(::mkfifo((dir / "pipe.SEQ").c_str(), 0600), 0);  // would wait for a writer forever
  std::filesystem::create_symlink(dir / "loop.SEQ", dir / "loop.SEQ");
  // An empty path, as a cancelled dialog gives, produces no desktop call at all.
  open_path("");
  EXPECT_TRUE(desktop.calls.empty());
  for (const std::string& path :
       {(dir / "missing.SEQ").string(), (dir / "folder.SEQ").string(), std::string("/dev/zero"),
        (dir / "pipe.SEQ").string(), (dir / "loop.SEQ").string()}) {
    // The desktop is reset for each path so the single message and call are its own.
    desktop = FakeDesktop{};
    open_path(path);
    ASSERT_EQ(desktop.messages.size(), 1u) << path;
    // rfind from position 0 checks that the message starts with the path followed by ': '.
    EXPECT_EQ(desktop.messages[0].text.rfind(path + ": ", 0), 0u) << desktop.messages[0].text;
    EXPECT_GT(desktop.messages[0].text.size(), path.size() + 2) << "a reason follows the name";
    EXPECT_EQ(desktop.calls, std::vector<std::string>{"message"});
    EXPECT_TRUE(ws.sequence.empty());
    expect_numbers_free();
  }
}

TEST_F(SequenceFileTest, AnUnreadableFileChangesNothingButSaysWhy) {
  if (rerun_unprivileged()) return;
  write_file(dir / "locked.SEQ", ">x\r\nAB\r\n");
  // With every permission bit cleared the file exists but cannot be opened by an ordinary user.
  std::filesystem::permissions(dir / "locked.SEQ", std::filesystem::perms::none);
  open_path((dir / "locked.SEQ").string());
  EXPECT_EQ(desktop.calls, std::vector<std::string>{"message"});
  EXPECT_TRUE(ws.sequence.empty());
  expect_numbers_free();
}

// A Linux file name may hold any bytes: the name is kept as the file system's bytes throughout,
// and the report lands beside the file, named after it.
TEST_F(SequenceFileTest, ANameThatIsNotUtf8LoadsAndTitratesBesideItself) {
  const std::string name = "lyso\xE9.SEQ";
  open(">lysozyme\r\nGDKHY\r\n", name);
  EXPECT_EQ(ws.sequence, "GDKHY");
  // MODE_PROTEIN makes titrate run on the loaded protein.
  ws.mode = MODE_PROTEIN;
  titrate(engine);
  EXPECT_EQ(read_file(dir / name), ">lysozyme\r\nGDKHY\r\n") << "the sequence file is untouched";
  const std::string report = read_file(dir / "lyso\xE9.TIT");
  EXPECT_EQ(report.substr(0, report.find("\r\n")),
            "Selection in protein " + (dir / "lyso").string() + "\xE9.SEQ");
  // GDKHY gives pHi 7.755, written zero-padded in the report.
  EXPECT_NE(report.find("pH i          007.755"), std::string::npos);
}

TEST_F(SequenceFileTest, AnEmptyFileThenAValidOneLoadsAsUsual) {
  // The empty file only warns; the valid file that follows still loads and enables titration.
  open("", "empty.SEQ");
  EXPECT_EQ(desktop.calls, std::vector<std::string>{"message"});
  open(">ok\r\nGDKHY", "ok.SEQ");
  EXPECT_EQ(ws.sequence, "GDKHY");
  EXPECT_TRUE(desktop.titration_enabled);
}

TEST_F(SequenceFileTest, AFailingEditorLoadSaysSoAndStillReadsTheBody) {
  write_file(dir / "x", "x");
  // Every number from 2 to kLastNumber is held open before loading. The editor's load then fails
  // with a Plain message, while the body is still read, titration enabled and number 1 left
  // closed.
  for (int n = 2; n <= OpenFiles::kLastNumber; ++n) ASSERT_TRUE(files.open_input(n, "x"));
  open(">t\r\nGDKHY\r\n");
  ASSERT_EQ(desktop.messages.size(), 2u);
  EXPECT_EQ(desktop.messages[1].text, "Error encountered while trying to open file, please retry.");
  EXPECT_EQ(desktop.messages[1].kind, Notice::Plain);
  EXPECT_EQ(desktop.count("editor text") + desktop.count("editor caption"), 0);
  EXPECT_TRUE(desktop.titration_enabled);
  EXPECT_EQ(ws.sequence, "GDKHY");
  EXPECT_FALSE(files.is_open(1));
}

TEST_F(SequenceFileTest, AFiveMegabyteFileIsReadInFull) {
  std::string content = ">big\r\n";
  std::string body;
  // Lines of 60 copies of one letter, cycling through 20 letters, are added until the body reaches
  // 5,000,000 bytes. The editor text must be as long as the whole file.
  for (int i = 0; body.size() < 5'000'000; ++i) {
    const std::string line = std::string(60, "ACDEFGHIKLMNPQRSTVWY"[i % 20]);
    content += line + "\r\n";
    body += line;
  }
  open(content);
  EXPECT_EQ(ws.sequence, body);
  EXPECT_EQ(desktop.editor_text.size(), content.size());
  expect_numbers_free();
}

// A proteome or a database download: the titles of later records are no residues.
const std::string kThreeRecords =
    ">sp|P1|FIRST first protein\r\nGDKHY\r\nCC\r\n"
    ">sp|P2|SECOND second\nkrd 12 e\n"
    ">third\rW";

struct RecordCase {
  const char* name;
  std::size_t chosen;
  std::string editor;
  std::string sequence;
};

class MultiRecordTest : public SequenceFileTest,
                        public ::testing::WithParamInterface<RecordCase> {};

TEST_P(MultiRecordTest, LoadsTheChosenRecordAsAFileOfItsOwn) {
  desktop.record_choice = GetParam().chosen;
  open(kThreeRecords);
  ASSERT_EQ(desktop.records_offered.size(), 1u);
  // Offered titles keep their case, and counts take letters only: GDKHY and CC give 7, krd 12 e
  // gives 4, and a single residue is written in the singular.
  EXPECT_EQ(desktop.records_offered[0],
            (std::vector<std::string>{"sp|P1|FIRST first protein (7 residues)",
                                      "sp|P2|SECOND second (4 residues)", "third (1 residue)"}));
  EXPECT_EQ(desktop.calls, (std::vector<std::string>{"choose record", "message", "enable titration",
                                                     "editor text", "editor caption"}))
      << "the record is chosen before the file is said to be accepted";
  expect_loaded(GetParam().editor, GetParam().sequence);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MultiRecordTest,
    ::testing::Values(RecordCase{"First", 0, ">SP|P1|FIRST FIRST PROTEIN\r\nGDKHY\r\nCC\r\n",
                                 "GDKHYCC"},
                      RecordCase{"Second", 1, ">SP|P2|SECOND SECOND\nKRD 12 E\n", "KRD 12 E"},
                      RecordCase{"LastWithoutALineEnd", 2, ">THIRD\rW", "W"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SequenceFileTest, ACancelledRecordChoiceChangesNothingButTheChosenPath) {
  open(">first\r\nGDKHY\r\n", "first.SEQ");
  desktop = FakeDesktop{};
  // An empty record_choice stands for a cancelled choice: only the choice is asked, and the
  // earlier load stays.
  desktop.record_choice = std::optional<std::size_t>();
  open(kThreeRecords, "many.SEQ");
  EXPECT_EQ(desktop.calls, std::vector<std::string>{"choose record"});
  EXPECT_EQ(ws.sequence, "GDKHY");
  EXPECT_EQ(ws.loaded_file, (dir / "first.SEQ").string());
  EXPECT_EQ(ws.seq_path, (dir / "many.SEQ").string());
  expect_numbers_free();
}

// The run and its report are those of the chosen record alone, named after the file and the
// record.
TEST_F(SequenceFileTest, AChosenRecordTitratesAndReportsAloneBesideTheFile) {
  desktop.record_choice = 1;
  open(kThreeRecords, "many.SEQ");
  titrate_protein();
  // The report's name joins the file's stem and the record's first title word with each '|' turned
  // into '_': sp|P2|SECOND gives many.sp_P2_SECOND.TIT.
  const std::string report = read_file(dir / "many.sp_P2_SECOND.TIT");
  EXPECT_EQ(report.substr(0, report.find("  pH")),
            "Selection in protein " + (dir / "many.SEQ").string() +
                ", record sp|P2|SECOND\r\nAA  1  to AA  8 \r\nKRD 12 E\r\n");
  for (int letter : {LETTER_K, LETTER_R, LETTER_D, LETTER_E}) EXPECT_EQ(ws.composition[letter], 1);
  EXPECT_EQ(ws.composition[LETTER_H] + ws.composition[LETTER_Y] + ws.composition[letter_index('W')],
            0);
}

TEST_F(SequenceFileTest, ALowerCaseFileIsCountedInFullAndItsSelectionFound) {
  open(">t\r\ngdk\r\nhy\r\n");
  // Loading upper-cased the body, so the selection copied from the editor, starting at offset 1,
  // is found; only D, K and H are counted.
  desktop.selection = "DK\r\nH";  // as selected in the upper-cased editor
  desktop.selection_offset = 1;
  titrate_protein();
  // The only message is the format message from opening the file.
  EXPECT_TRUE(desktop.messages.size() == 1u) << "no warning after the format message";
  for (int letter : {LETTER_D, LETTER_K, LETTER_H}) EXPECT_EQ(ws.composition[letter], 1);
  EXPECT_EQ(ws.composition[LETTER_Y], 0);
}

}  // namespace
}  // namespace solvane::testing
