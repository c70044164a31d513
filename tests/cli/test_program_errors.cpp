// Every way a run can fail: one clear line on standard error, the exit status that says which
// kind of failure, and nothing half written; and inputs that must not break the program.
#include <string>
#include <vector>

#include "cli_fixture.h"

namespace solvane::cli::testing {
namespace {

// One titled record with letters, used wherever a file must be valid so that only the case's own
// fault can fail the run.
const std::string kGood = ">good one\nMKDEHRY\n";

// files are written before the run and input is fed to standard input; status and message are what
// the run must give.
struct ErrorCase {
  const char* label;
  std::vector<std::pair<std::string, std::string>> files;  // written first: name, content
  std::vector<std::string> args;
  std::string input;
  int status;
  std::string message;
};

void PrintTo(const ErrorCase& c, std::ostream* out) {
  *out << c.label;
}

class ErrorTest : public CliTest, public ::testing::WithParamInterface<ErrorCase> {};

// The listing taken after the inputs are written shows any file a failed run created or removed.
// The message gets the program's prefix and one line end, so a second line fails the comparison.
TEST_P(ErrorTest, SaysWhyInOneLineAndWritesNothing) {
  for (const auto& [name, content] : GetParam().files) write(name, content);
  const auto before = listing();
  const ProgramRun result = run(GetParam().args, GetParam().input);
  EXPECT_EQ(result.status, GetParam().status);
  EXPECT_EQ(result.err, "solvane-titrate: " + GetParam().message + "\n");
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(listing(), before) << "a failed run leaves no file";
}

// Status 1 marks a failure of a sequence input or of the output, and status 2 a bad option or pKa
// choice, a missing pKa file included. --fast is refused though a.fasta was never written, so
// options are judged before any file is read. The NUL case gives its file an explicit length of 18
// bytes, keeping the NUL and dropping the last newline. Bytes that cannot be printed come back
// escaped, NUL as \0 and the escape byte as \x1B.
INSTANTIATE_TEST_SUITE_P(
    Table, ErrorTest,
    ::testing::Values(
        ErrorCase{"MissingFile",
                  {},
                  {"missing.fasta"},
                  "",
                  1,
                  "missing.fasta: No such file or directory"},
        ErrorCase{"Folder", {}, {"."}, "", 1, ".: is a folder, not a file"},
        ErrorCase{"NotASequenceFile",
                  {{"notes.txt", "MKDEHRY\n>x\nK\n"}},
                  {"notes.txt"},
                  "",
                  1,
                  "notes.txt: does not begin with \">\", not a sequence file"},
        ErrorCase{"EmptyFile",
                  {{"empty.fasta", ""}},
                  {"empty.fasta"},
                  "",
                  1,
                  "empty.fasta: empty, no sequence record"},
        ErrorCase{
            "EmptyStandardInput", {}, {"-"}, "", 1, "standard input: empty, no sequence record"},
        // A list of sequences without titles: what --lines reads.
        ErrorCase{"StandardInputNotSequences",
                  {},
                  {"-"},
                  "hello\n",
                  1,
                  "standard input: does not begin with \">\", not a sequence file; one sequence "
                  "per line is read with --lines"},
        ErrorCase{"SecondFileBadWithOutputFile",
                  {{"a.fasta", kGood}, {"b.fasta", "junk"}},
                  {"a.fasta", "b.fasta", "-o", "out.tsv"},
                  "",
                  1,
                  "b.fasta: does not begin with \">\", not a sequence file; one sequence per line "
                  "is read with --lines"},
        ErrorCase{"SecondFileMissing",
                  {{"a.fasta", kGood}},
                  {"a.fasta", "nope.fasta"},
                  "",
                  1,
                  "nope.fasta: No such file or directory"},
        ErrorCase{"BadPh",
                  {{"a.fasta", kGood}},
                  {"--ph", "7,0", "a.fasta"},
                  "",
                  2,
                  "--ph \"7,0\": give a pH from 0 to 14, as 7.00"},
        ErrorCase{"BadPkaSet",
                  {{"a.fasta", kGood}},
                  {"--pka", "nope", "a.fasta"},
                  "",
                  2,
                  "unknown pKa set \"nope\": use default, lehninger, tanford, ipc2_protein, "
                  "ipc2_peptide, ipc_protein, ipc_peptide, emboss, emboss_ipc, dtaselect, solomon, "
                  "sillero, rodwell, patrickios, wikipedia, grimsley, lehninger_book, bjellqvist, "
                  "toseland, thurlkill, nozaki or dawson"},
        ErrorCase{"BadPkaFile",
                  {{"a.fasta", kGood}, {"p.pka", "nterm 9\ncterm x\n"}},
                  {"--pka-file", "p.pka", "a.fasta"},
                  "",
                  2,
                  "p.pka:2: \"x\" is not a pKa value"},
        // A NUL byte once ended the message inside its quote.
        ErrorCase{"NulInAPkaFile",
                  {{"a.fasta", kGood}, {"p.pka", std::string("nterm 9\ncterm 2\0x!\n", 18)}},
                  {"--pka-file", "p.pka", "a.fasta"},
                  "",
                  2,
                  "p.pka:2: \"2\\0x!\" is not a pKa value"},
        ErrorCase{"EscapeInAPkaFile",
                  {{"a.fasta", kGood}, {"p.pka", "\x1B[2J 9\n"}},
                  {"--pka-file", "p.pka", "a.fasta"},
                  "",
                  2,
                  "p.pka:1: unknown name \"\\x1B[2J\": use nterm, cterm, C, D, E, H, K, R or Y"},
        ErrorCase{"PkaFileAndSequencesBothOnStandardInput",
                  {},
                  {"--pka-file", "-", "-"},
                  "",
                  2,
                  "standard input (-) can be read only once"},
        ErrorCase{"MissingPkaFile",
                  {{"a.fasta", kGood}},
                  {"--pka-file", "p.pka", "a.fasta"},
                  "",
                  2,
                  "p.pka: No such file or directory"},
        ErrorCase{"UnknownOption",
                  {},
                  {"--fast", "a.fasta"},
                  "",
                  2,
                  "unknown option --fast (see --help)"},
        ErrorCase{"ReportOfManyRecords",
                  {{"two.fasta", kGood + kGood}},
                  {"--report", "two.fasta"},
                  "",
                  1,
                  "two.fasta: holds more than one record; --report needs one"},
        ErrorCase{"CurveOfAnEmptyBody",
                  {{"e.fasta", ">empty\n\n"}},
                  {"--curve", "c.csv", "e.fasta"},
                  "",
                  1,
                  "e.fasta: the sequence holds no residue letter: nothing to titrate"},
        ErrorCase{"CurveOfABodyWithoutLetters",
                  {{"d.fasta", ">digits\n12345\n* -\n"}},
                  {"--curve", "c.csv", "d.fasta"},
                  "",
                  1,
                  "d.fasta: the sequence holds no residue letter: nothing to titrate"},
        ErrorCase{"ReportOfABodyWithoutLetters",
                  {{"d.fasta", ">digits\n12345\n"}},
                  {"--report", "d.fasta"},
                  "",
                  1,
                  "d.fasta: the sequence holds no residue letter: nothing to titrate"},
        ErrorCase{"FigureOfBodiesWithoutLetters",
                  {{"d.fasta", ">empty\n>digits\n12345\n"}},
                  {"--figure", "f.svg", "d.fasta"},
                  "",
                  1,
                  "d.fasta: the sequence holds no residue letter: nothing to titrate"},
        ErrorCase{"OutputIsAFolder",
                  {{"a.fasta", kGood}},
                  {"a.fasta", "-o", "."},
                  "",
                  1,
                  ".: is a folder, not a file"},
        ErrorCase{"OutputInAMissingFolder",
                  {{"a.fasta", kGood}},
                  {"a.fasta", "-o", "no/such/out.tsv"},
                  "",
                  1,
                  "no/such/out.tsv: No such file or directory"}),
    [](const auto& info) { return std::string(info.param.label); });

// Some editors write a UTF-8 byte-order mark first; text tools pass over it, and so does the
// program, in sequence files and pKa files alike.
TEST_F(CliTest, AByteOrderMarkIsPassedOver) {
  const std::string mark = "\xEF\xBB\xBF";
  // A full nine-group set, so the pKa file is valid apart from any mark.
  const std::string set = "nterm 9\ncterm 2\nC 8\nD 4\nE 4\nH 6\nK 10\nR 12\nY 10\n";
  write("plain.fasta", kGood);
  write("marked.fasta", mark + kGood);
  write("plain.pka", set);
  write("marked.pka", mark + set);
  // The run on unmarked files is the baseline every marked pairing must reproduce byte for byte.
  const ProgramRun plain = run({"--pka-file", "plain.pka", "plain.fasta"});
  ASSERT_EQ(plain.status, 0) << plain.err;
  // Each pairing with at least one marked file, so the mark is tried in each kind of file alone
  // and in both at once.
  for (const auto& [pka, fasta] :
       {std::pair{"marked.pka", "plain.fasta"}, std::pair{"plain.pka", "marked.fasta"},
        std::pair{"marked.pka", "marked.fasta"}}) {
    const ProgramRun marked = run({"--pka-file", pka, fasta});
    EXPECT_EQ(marked.status, 0) << marked.err;
    EXPECT_EQ(marked.out, plain.out) << pka << " " << fasta;
  }
  // Half a mark is no mark: the file does not begin with ">".
  write("half.fasta", mark.substr(0, 2) + kGood);
  // Only standard error is checked, and unlike the "junk" and "hello" inputs this message carries
  // no --lines hint.
  EXPECT_EQ(run({"half.fasta"}).err,
            "solvane-titrate: half.fasta: does not begin with \">\", not a sequence file\n");
}

// A second file that fails makes the whole run fail, and the out.tsv written earlier must keep its
// old bytes.
TEST_F(CliTest, AFailedRunLeavesTheEarlierOutputAsItWas) {
  write("a.fasta", kGood);
  write("bad.fasta", "no title");
  write("out.tsv", "earlier result\n");
  const ProgramRun failed = run({"a.fasta", "bad.fasta", "-o", "out.tsv"});
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(read_file(dir / "out.tsv"), "earlier result\n");
  // Only the three files the test wrote may remain, so the failed run left no temporary file
  // beside them.
  EXPECT_EQ(listing(), (std::vector<std::string>{"a.fasta", "bad.fasta", "out.tsv"}));

  // With -o the rows go to the file and nothing goes to standard output, and the file must equal
  // what a run to standard output prints.
  const ProgramRun done = run({"a.fasta", "-o", "out.tsv"});
  EXPECT_EQ(done.status, 0) << done.err;
  EXPECT_EQ(done.out, "");
  EXPECT_EQ(read_file(dir / "out.tsv"), run({"a.fasta"}).out);
  EXPECT_EQ(listing(), (std::vector<std::string>{"a.fasta", "bad.fasta", "out.tsv"}));
  write("fresh", "");
  // fresh is made by the test's own write, so its permissions are those a new file gets in this
  // folder.
  EXPECT_EQ(fs::status(dir / "out.tsv").permissions(), fs::status(dir / "fresh").permissions())
      << "the result has the permissions of any new file";
}

// Interrupted while it waits on standard input: the temporary file goes with the program.
TEST_F(CliTest, AnInterruptedRunLeavesNoFile) {
  // The program reads a FIFO in the background. exec 3> opens the FIFO's write end and holds it,
  // so after one record the program sees no end of input and is still waiting when SIGTERM comes
  // half a second later. Without fd 3 held open it would reach end of input and finish normally.
  const std::string script = "cd " + quoted(dir.string()) + " && mkfifo in.fifo && { " +
                             quoted(kProgram.string()) +
                             " - -o out.tsv < in.fifo & echo $! > pid; } && exec 3> in.fifo"
                             " && printf '>a\\nK\\n' >&3 && sleep 0.5"
                             " && kill -TERM $(cat pid) && wait";
  // The shell's exit status is not checked; only the files left behind are.
  std::system(("sh -c " + quoted(script)).c_str());
  // Only the test's own FIFO and pid file may remain: no out.tsv and no temporary file.
  EXPECT_EQ(listing(), (std::vector<std::string>{"in.fifo", "pid"}));
}

TEST_F(CliTest, AnUnreadableFileIsRefused) {
  write("secret.fasta", kGood);
  fs::permissions(dir / "secret.fasta", fs::perms::none);
  // LC_ALL=C makes the system's error text the untranslated "Permission denied" the expected
  // message holds.
  const ProgramRun result = run({"secret.fasta"}, "", unprivileged_prefix() + "env LC_ALL=C");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "solvane-titrate: secret.fasta: Permission denied\n");
}

// The usage line must open the help, every option must appear in it, and the version must be
// exactly one line starting with the program name and a blank.
TEST_F(CliTest, HelpAndVersionSucceed) {
  const ProgramRun help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: solvane-titrate [OPTION]... FILE...\n", 0), 0u);
  for (const char* option : {"--pka", "--pka-file", "--ph", "--exact", "--curve", "--report",
                             "--residue", "--output", "--quiet", "--version"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
  const ProgramRun version = run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("solvane-titrate ", 0), 0u);
  EXPECT_EQ(std::count(version.out.begin(), version.out.end(), '\n'), 1);
}

// Lines are counted by a splitter written for the test; what matters is that any bytes end in
// one line per record and a clean exit.
TEST_F(CliTest, BinaryBytesAfterATitleEndInOneLinePerRecord) {
  // A fixed seed makes the same five million bytes on every run, so a failure can be reproduced.
  std::mt19937_64 random(9);
  std::string content = ">";
  for (int i = 0; i < 5'000'000; ++i) content += static_cast<char>(random() & 0xFF);
  write("binary.fasta", content);
  // A record starts at the leading ">" and at each ">" directly after a CR or LF; the bool of each
  // test adds 0 or 1.
  std::size_t records = 1;
  for (std::size_t i = 1; i < content.size(); ++i) {
    records += content[i] == '>' && (content[i - 1] == '\r' || content[i - 1] == '\n');
  }
  const ProgramRun result = run({"binary.fasta"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "") << "no progress bar when standard error is not a terminal";
  // One header row plus one row per counted record.
  EXPECT_EQ(rows_of(result.out).size(), records + 1);
}

TEST_F(CliTest, AHugeTitleWithoutLineEndIsOneRecordWithAnEmptyBody) {
  write("title.fasta", ">" + std::string(20'000'000, 'T'));
  const ProgramRun result = run({"title.fasta"});
  ASSERT_EQ(result.status, 0) << result.err;
  const auto rows = rows_of(result.out);
  ASSERT_EQ(rows.size(), 2u);
  // The name is cut to 4096 bytes, the length is 0 and the pHi field is left empty for a body with
  // no residue.
  EXPECT_EQ(rows[1][0].size(), 4096u) << "the name is cut";
  EXPECT_EQ(rows[1][1], "0");
  EXPECT_EQ(rows[1][2], "");
}

// Inputs are read in the order given, standard input included. a.fasta gives two records, standard
// input two more with bare CR line ends, and c.fasta one whose last line has no end.
TEST_F(CliTest, FilesAndStandardInputKeepTheirOrder) {
  write("a.fasta", ">a\nK\n>b\nD\n");
  write("c.fasta", ">c\nH");
  const ProgramRun result = run({"a.fasta", "-", "c.fasta"}, ">s1\nR\r>s2\rY");
  ASSERT_EQ(result.status, 0) << result.err;
  std::vector<std::string> names;
  for (const auto& row : rows_of(result.out)) names.push_back(row[0]);
  // The header row is kept, so "name" comes first.
  EXPECT_EQ(names, (std::vector<std::string>{"name", "a", "b", "s1", "s2", "c"}));
}

}  // namespace
}  // namespace solvane::cli::testing
