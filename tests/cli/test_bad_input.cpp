// Every kind of bad input a user or a file can give solvane-titrate, one row each: the exit
// status and message it gets, and that no file was lost, changed or left half written.
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "cli_fixture.h"

namespace solvane::cli::testing {
namespace {

// A well-formed one-record input shared by many rows and tests, so a failure in those rows comes
// from the option or file under test and not from the sequence.
const std::string kGood = ">P1 protein\nMKDEHRYC\n";
// Expected messages write this marker where the scratch folder's absolute path belongs; in_dir
// puts the real path in before the comparison.
const std::string kDir = "{dir}";  // the scratch folder, in expected messages

// One row of the table below; rows fill these fields by position, so the order label, files,
// prepare, args, environment, status, message, appear, changed must stay as declared.
struct BadInputCase {
  const char* label;
  // Pairs of name and bytes, written into the scratch folder before prepare runs, so prepare can
  // change their modes or link to them.
  std::vector<std::pair<std::string, std::string>> files;  // written before the run
  // May be empty; when set it runs after the files exist and before the snapshot, so what it makes
  // counts as the starting state and not as a change.
  std::function<void(const fs::path& dir)> prepare;        // links, modes, folders
  std::vector<std::string> args;
  // Empty means the run gets "LC_ALL=C" alone; a non-empty value replaces that whole prefix, so it
  // must set LC_ALL=C itself, as kFullDisk and the read-only row do, or messages may come out in
  // another language.
  std::string environment;  // before the program, as a shell runs it
  // The exit status expected. In this table, 0 is a success, 1 goes with a file or system failure
  // and 2 with a refused combination or value.
  int status;
  std::string message;  // the whole of standard error after "solvane-titrate: "; none when empty
  // Each name here must exist after the run; it is then dropped from the comparison, so it is not
  // reported as left behind.
  std::vector<std::string> appear;   // new files the run may leave
  // Names that existed before and may hold other bytes afterwards; they must still exist.
  std::vector<std::string> changed;  // files it may change
};

// Lets googletest print a row by its label alone rather than by its fields, which hold binary
// bytes and long texts.
void PrintTo(const BadInputCase& c, std::ostream* out) {
  *out << c.label;
}

// Every file of the scratch folder with its bytes, hidden ones included.
std::map<std::string, std::string> contents_of(const fs::path& dir) {
  // A std::map keeps the names sorted, so before and after are walked in the same order.
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    // With this error_code overload, is_regular_file reports false for a link that leads nowhere
    // or loops back on itself, instead of throwing. It follows links, so a link to a file is read
    // through to that file's bytes.
    std::error_code unreadable;  // a link that leads nowhere, or round in a loop
    // Folders, devices and unreadable links all become the same marker, so for them only their
    // presence is compared.
    files[name] = entry.is_regular_file(unreadable) ? read_file(entry.path()) : "(not a file)";
  }
  return files;
}

// Puts the scratch path in place of every "{dir}" in an expected message; for example
// "{dir}/big.TIT" becomes "<scratch>/big.TIT".
std::string in_dir(std::string text, const fs::path& dir) {
  // Each pass searches again from the start and stops once no marker is left, so a message with
  // several markers gets all of them replaced.
  for (std::size_t at; (at = text.find(kDir)) != std::string::npos;) {
    text.replace(at, kDir.size(), dir.string());
  }
  return text;
}

// Enough records that the result is several kilobytes.
std::string many_records() {
  std::string text;
  // Each record is 21 bytes plus the digits of its number: 10 one-digit, 90 two-digit and 300
  // three-digit numbers give 8400 + 10 + 180 + 900 = 9490 bytes of input.
  for (int i = 0; i < 400; ++i) text += ">record" + std::to_string(i) + "\nMKDEHRYCAGLV\n";
  return text;
}

// CliTest supplies the scratch folder dir, write and run; the parameter interface supplies one
// BadInputCase for each instance.
class BadInputTest : public CliTest, public ::testing::WithParamInterface<BadInputCase> {};

TEST_P(BadInputTest, GetsItsMessageAndLeavesEveryOtherFileAsItWas) {
  const BadInputCase& c = GetParam();
  // Files first, then prepare: the read-only row changes the mode of ro.tsv and the link rows
  // point at in.SEQ and keep.txt, which must already exist.
  for (const auto& [name, text] : c.files) write(name, text);
  if (c.prepare) c.prepare(dir);
  // The snapshot is taken after all setup, so only what the program itself does can fail the
  // checks below.
  const auto before = contents_of(dir);

  // Standard input is empty, so a row that reads "-" sees end of file at once.
  const ProgramRun result =
      run(c.args, "", c.environment.empty() ? std::string("LC_ALL=C") : c.environment);
  // Standard error goes with a wrong status, to show why the program ended as it did.
  EXPECT_EQ(result.status, c.status) << result.err;
  // An empty expected message means standard error must hold nothing at all, not even a warning.
  if (c.message.empty()) {
    EXPECT_EQ(result.err, "");
  } else {
    // Otherwise standard error must be exactly one line: the program name, the message with the
    // folder put in, and a newline.
    EXPECT_EQ(result.err, "solvane-titrate: " + in_dir(c.message, dir) + "\n");
  }

  auto after = contents_of(dir);
  for (const std::string& name : c.appear) {
    // A missing name only records a failure; the erase below then has nothing to remove and the
    // checks go on.
    EXPECT_EQ(after.count(name), 1u) << name << " should have been written";
    after.erase(name);
  }
  for (const auto& [name, text] : before) {
    const bool may_change = std::count(c.changed.begin(), c.changed.end(), name) > 0;
    // ASSERT ends the test when a file is gone, before after[name] below could add an empty entry
    // and hide the loss as a change.
    ASSERT_EQ(after.count(name), 1u) << name << " is gone";
    if (!may_change) {
      EXPECT_EQ(after[name], text) << name << " changed";
    }
    after.erase(name);
  }
  // Whatever remains was not there before and was not allowed to appear, such as a temporary file
  // or a half-written result.
  for (const auto& [name, text] : after) ADD_FAILURE() << "left behind: " << name;
}

// A link named loop that points to itself, so opening it fails with too many levels of links;
// contents_of records it as not a file both times.
const auto kMakeLoop = [](const fs::path& dir) { fs::create_symlink(dir / "loop", dir / "loop"); };
const auto kReadOnlyResult = [](const fs::path& dir) {
  // The folder lets anyone write, so only the file's own mode stands in the way.
  fs::permissions(dir, fs::perms::all | fs::perms::sticky_bit);
  // Read-only for everyone, so only a privileged writer could replace it; the row runs the program
  // through unprivileged_prefix for this reason.
  fs::permissions(dir / "ro.tsv",
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
};
// alias names in.SEQ through a link, so the program has to find that two different names lead to
// one file; its message names the input as in.SEQ.
const auto kAliasOfInput = [](const fs::path& dir) {
  fs::create_symlink(dir / "in.SEQ", dir / "alias");
};
// out.tsv starts as a link to keep.txt, so its "before" content reads as keep.txt's. The row lets
// out.tsv change but not keep.txt, so writing the result must replace the link and leave its
// target whole.
const auto kLinkToKeep = [](const fs::path& dir) {
  fs::create_symlink(dir / "keep.txt", dir / "out.tsv");
};

// Output files are limited to a few blocks, as on a full disk.
const std::string kFullDisk = "ulimit -f 4 && LC_ALL=C";

// Rows with status 0 and no message, such as a title-only record, NUL bytes, bare carriage returns
// or mixed line ends, must succeed silently. The report rows write NAME.TIT beside NAME.SEQ, which
// is why "--report e.SEQ" clashes with "-o e.TIT". In the full-disk rows the file-size limit makes
// a write fail partway, and the earlier output files must keep their old bytes. The last argument
// names each instance by its label, so labels must be unique identifiers.
INSTANTIATE_TEST_SUITE_P(
    Table, BadInputTest,
    ::testing::Values(
        BadInputCase{"EmptyFile",
                     {{"e.fasta", ""}},
                     {},
                     {"e.fasta"},
                     "",
                     1,
                     "e.fasta: empty, no sequence record",
                     {},
                     {}},
        BadInputCase{"TitleOnly", {{"t.fasta", ">only\n"}}, {}, {"t.fasta"}, "", 0, "", {}, {}},
        BadInputCase{"Binary",
                     {{"b.bin", std::string("\x7f"
                                            "ELF\x02\x01\x01\0\0\0",
                                            10)}},
                     {},
                     {"b.bin"},
                     "",
                     1,
                     "b.bin: does not begin with \">\", not a sequence file",
                     {},
                     {}},
        BadInputCase{"NulBytesInTheSequence",
                     {{"n.fasta", std::string(">a\nK\0D\n", 7)}},
                     {},
                     {"n.fasta"},
                     "",
                     0,
                     "",
                     {},
                     {}},
        BadInputCase{
            "CarriageReturnsOnly", {{"c.fasta", ">a\rKD\r"}}, {}, {"c.fasta"}, "", 0, "", {}, {}},
        BadInputCase{"MixedLineEnds",
                     {{"m.fasta", ">a\r\nK\nD\rE\r\n"}},
                     {},
                     {"m.fasta"},
                     "",
                     0,
                     "",
                     {},
                     {}},
        BadInputCase{"AFolder", {}, {}, {"."}, "", 1, ".: is a folder, not a file", {}, {}},
        BadInputCase{"EndlessZeros",
                     {},
                     {},
                     {"/dev/zero"},
                     "",
                     1,
                     "/dev/zero: does not begin with \">\", not a sequence file",
                     {},
                     {}},
        BadInputCase{"SymbolicLinkLoop",
                     {},
                     kMakeLoop,
                     {"loop"},
                     "",
                     1,
                     "loop: Too many levels of symbolic links",
                     {},
                     {}},
        BadInputCase{
            "NameThatIsNotUtf8", {{"\xE9.fasta", kGood}}, {}, {"\xE9.fasta"}, "", 0, "", {}, {}},
        BadInputCase{"OutputOntoTheInput",
                     {{"in.SEQ", kGood}},
                     {},
                     {"in.SEQ", "-o", "in.SEQ"},
                     "",
                     2,
                     "-o in.SEQ: would replace the input file in.SEQ; write the result elsewhere",
                     {},
                     {}},
        BadInputCase{"CurveOntoTheInput",
                     {{"in.SEQ", kGood}},
                     {},
                     {"in.SEQ", "--curve", "in.SEQ"},
                     "",
                     2,
                     "--curve in.SEQ: would replace the input file in.SEQ; write the result "
                     "elsewhere",
                     {},
                     {}},
        BadInputCase{"OutputOntoTheInputThroughALink",
                     {{"in.SEQ", kGood}},
                     kAliasOfInput,
                     {"in.SEQ", "-o", "alias"},
                     "",
                     2,
                     "-o alias: would replace the input file in.SEQ; write the result elsewhere",
                     {},
                     {}},
        BadInputCase{"OutputOntoThePkaFile",
                     {{"in.SEQ", kGood},
                      {"p.pka", "nterm 8\ncterm 3\nC 9\nD 4\nE 4\nH 6\nK 10\nR 12\nY 10\n"}},
                     {},
                     {"--pka-file", "p.pka", "in.SEQ", "-o", "p.pka"},
                     "",
                     2,
                     "-o p.pka: would replace the pKa file p.pka; write the result elsewhere",
                     {},
                     {}},
        BadInputCase{"ReportAndOutputTheSameFile",
                     {{"e.SEQ", kGood}},
                     {},
                     {"--report", "e.SEQ", "-o", "e.TIT"},
                     "",
                     2,
                     "-o e.TIT and --report {dir}/e.TIT are the same file: one result would "
                     "replace the other",
                     {},
                     {}},
        BadInputCase{"OutputIntoAMissingFolder",
                     {{"in.SEQ", kGood}},
                     {},
                     {"in.SEQ", "-o", "no/such/out.tsv"},
                     "",
                     1,
                     "no/such/out.tsv: No such file or directory",
                     {},
                     {}},
        BadInputCase{"OutputOntoAReadOnlyFile",
                     {{"in.SEQ", kGood}, {"ro.tsv", "earlier"}},
                     kReadOnlyResult,
                     {"in.SEQ", "-o", "ro.tsv"},
                     unprivileged_prefix() + "env LC_ALL=C",
                     1,
                     "ro.tsv: Permission denied",
                     {},
                     {}},
        BadInputCase{"EmptyOutputName",
                     {{"in.SEQ", kGood}},
                     {},
                     {"in.SEQ", "-o", ""},
                     "",
                     2,
                     "-o needs a file name, not an empty text",
                     {},
                     {}},
        BadInputCase{"OutputNameAsLongAsAllowed",
                     {{"in.SEQ", kGood}},
                     {},
                     {"in.SEQ", "-o", std::string(250, 'n')},
                     "",
                     0,
                     "",
                     {std::string(250, 'n')},
                     {}},
        BadInputCase{"OutputNameTooLong",
                     {{"in.SEQ", kGood}},
                     {},
                     {"in.SEQ", "-o", std::string(256, 'n')},
                     "",
                     1,
                     std::string(256, 'n') + ": File name too long",
                     {},
                     {}},
        BadInputCase{"OutputThroughALinkReplacesTheLinkOnly",
                     {{"in.SEQ", kGood}, {"keep.txt", "precious"}},
                     kLinkToKeep,
                     {"in.SEQ", "-o", "out.tsv"},
                     "",
                     0,
                     "",
                     {},
                     {"out.tsv"}},
        BadInputCase{"FullDiskForTheOutput",
                     {{"in.fasta", many_records()}, {"out.tsv", "earlier result\n"}},
                     {},
                     {"in.fasta", "-o", "out.tsv"},
                     kFullDisk,
                     1,
                     "out.tsv: File too large",
                     {},
                     {}},
        // A run's outputs are all put in place or none: the lines failing keep the others.
        BadInputCase{"LinesFailKeepTheFigureAndTheCurve",
                     {{"in.SEQ", kGood}, {"keep.svg", "OLD\n"}, {"keep.csv", "OLD\n"}},
                     {},
                     {"-o", "/dev/full", "--figure", "keep.svg", "--curve", "keep.csv", "in.SEQ"},
                     "",
                     1,
                     "/dev/full: No space left on device",
                     {},
                     {}},
        BadInputCase{"FullDiskKeepsTheCurveAndTheReport",
                     {{"big.SEQ", ">big\n" + std::string(20'000, 'K') + "\n"},
                      {"big.TIT", "an earlier report\r\n"},
                      {"c.csv", "OLD\n"}},
                     {},
                     {"--report", "big.SEQ", "--curve", "c.csv", "-o", "/dev/null"},
                     kFullDisk,
                     1,
                     "c.csv: File too large",
                     {},
                     {}},
        BadInputCase{"FullDiskForTheReport",
                     {{"big.SEQ", ">big\n" + std::string(20'000, 'K') + "\n"},
                      {"big.TIT", "an earlier report\r\n"}},
                     {},
                     {"--report", "big.SEQ"},
                     kFullDisk,
                     1,
                     "{dir}/big.TIT: File too large",
                     {},
                     {}},
        BadInputCase{"PkaFileWithAValueOutOfRange",
                     {{"in.SEQ", kGood},
                      {"p.pka", "nterm 8\ncterm 3\nC 9\nD -400\nE 4\nH 6\nK 10\nR 12\nY 10\n"}},
                     {},
                     {"--pka-file", "p.pka", "in.SEQ", "-o", "out.tsv"},
                     "",
                     2,
                     "p.pka:4: \"-400\": a pKa value is out of range: give one from -50 to 100",
                     {},
                     {}},
        BadInputCase{"PkaFileWithNaN",
                     {{"in.SEQ", kGood},
                      {"p.pka", "nterm 8\ncterm nan\nC 9\nD 4\nE 4\nH 6\nK 10\nR 12\nY 10\n"}},
                     {},
                     {"--pka-file", "p.pka", "in.SEQ"},
                     "",
                     2,
                     "p.pka:2: \"nan\" is not a pKa value",
                     {},
                     {}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(CliTest, ReplacingAResultKeepsItsPermissions) {
  // out.tsv exists with mode 0600 before the run, so the check below can tell a preserved mode
  // from a new file's default mode.
  write("in.SEQ", kGood);
  write("out.tsv", "earlier");
  fs::permissions(dir / "out.tsv", fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_EQ(run({"in.SEQ", "-o", "out.tsv"}).status, 0);
  EXPECT_EQ(fs::status(dir / "out.tsv").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
  // A second run without -o gives the bytes that standard output would carry; the file must hold
  // exactly those.
  EXPECT_EQ(read_file(dir / "out.tsv"), run({"in.SEQ"}).out);
}

TEST_F(CliTest, ResultsToStandardOutputByItsDeviceName) {
  write("in.SEQ", kGood);
  // Naming the device makes the program write its result to the captured standard output rather
  // than to a file in the folder.
  const ProgramRun result = run({"in.SEQ", "-o", "/dev/stdout"});
  EXPECT_EQ(result.status, 0) << result.err;
  // The result must be the same as when no -o is given.
  EXPECT_EQ(result.out, run({"in.SEQ"}).out);
}

// A pipe cannot be read twice: the report is made from the body already read.
TEST_F(CliTest, AReportOfAPipeIsTheReportOfItsContent) {
  write("lyso.SEQ", kGood);
  // Reporting on a regular file first gives lyso.TIT, the report the pipe's report is measured
  // against.
  ASSERT_EQ(run({"--report", "lyso.SEQ"}).status, 0);
  const std::string expected = read_file(dir / "lyso.TIT");
  const std::string script = "cd " + quoted(dir.string()) +
                             " && mkfifo pipe.SEQ && { cat lyso.SEQ > pipe.SEQ & } && LC_ALL=C " +
                             quoted(kProgram.string()) + " --report pipe.SEQ > out 2> err";
  // std::system returns 0 only if every step of the chain succeeded; otherwise the program's
  // standard error is shown.
  ASSERT_EQ(std::system(("sh -c " + quoted(script)).c_str()), 0) << read_file(dir / "err");
  std::string report = read_file(dir / "pipe.TIT");
  const std::string source = "Selection in protein " + (dir / "lyso.SEQ").string();
  const std::string pipe_source = "Selection in protein " + (dir / "pipe.SEQ").string();
  // rfind with position 0 only matches at the start, so this checks that the report begins with
  // the pipe's own path.
  ASSERT_EQ(report.rfind(pipe_source, 0), 0u) << report;
  // Once the leading path is swapped for the regular file's, every other byte must match, so the
  // pipe's report comes from the same content.
  EXPECT_EQ(report.replace(0, pipe_source.size(), source), expected);
}

// Interrupted while it reads a large record, a report run leaves the earlier report whole.
TEST_F(CliTest, AnInterruptedReportLeavesTheEarlierOneAndNoTemporary) {
  // The earlier report ends in CRLF, so any rewrite of it, even one with the same text, would
  // show.
  write("r.TIT", "an earlier report\r\n");
  // The program is started in the background with its pid saved; "exec 3>" opens the pipe's write
  // end and keeps it open, so after one record the program waits for more input and never sees end
  // of file. The SIGINT therefore arrives while it is still reading.
  const std::string script =
      "cd " + quoted(dir.string()) + " && mkfifo r.SEQ && { " + quoted(kProgram.string()) +
      " --report r.SEQ & echo $! > pid; } && exec 3> r.SEQ && printf '>a\\nKKKK\\n' >&3 &&"
      " sleep 0.5 && kill -INT $(cat pid) && wait";
  // The exit status is not checked: the run is meant to be cut short.
  std::system(("sh -c " + quoted(script)).c_str());
  EXPECT_EQ(read_file(dir / "r.TIT"), "an earlier report\r\n");
  // Only the shell's pid file, the pipe and the old report remain, so no temporary report was left
  // behind.
  EXPECT_EQ(listing(), (std::vector<std::string>{"pid", "r.SEQ", "r.TIT"}));
}

// A reader that stops early, as `head` does: the program ends quietly, as a pipe's writer does,
// and leaves no temporary.
TEST_F(CliTest, AReaderThatStopsEarlyEndsTheRunQuietly) {
  // Three copies of the table's records, 28470 bytes, so the output goes on well past the single
  // line head reads.
  write("in.fasta", many_records() + many_records() + many_records());
  const std::string script = "cd " + quoted(dir.string()) + " && " + quoted(kProgram.string()) +
                             " in.fasta 2> err | head -n 1 > first";
  // The pipeline's status is head's, so it says nothing about the program and is not checked.
  std::system(("bash -c " + quoted(script)).c_str());
  // The first line is the header, with the charge column named for the default pH of 7.00.
  EXPECT_EQ(read_file(dir / "first"), "name\tlength\tpHi\tcharge_pH7.00\n");
  // The broken pipe must not produce any message on standard error.
  EXPECT_EQ(read_file(dir / "err"), "");
  EXPECT_EQ(listing(), (std::vector<std::string>{"err", "first", "in.fasta"}));
}

}  // namespace
}  // namespace solvane::cli::testing
