/*
 * Checks the .TIT titration reports the engine writes through the EngineTest fixture: their exact
 * bytes with CRLF line ends, the pH i line's separator under a set locale, and the settings line
 * added when the pKa set or chain differs from the start-up ones. It also covers the 50-letter
 * wrapping of the region, and how the report path is derived from the sequence path and the record
 * picked. Write failures (a pipe, a missing folder, a file-size limit) must give one warning and
 * leave any earlier report whole.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <string>

#include "core/report_path.h"
#include "core/report_text.h"
#include "engine_fixture.h"
#include "file_size_limit.h"
#include "test_locales.h"

namespace solvane::testing {
namespace {

using ReportTest = EngineTest;

// Every expected report below is spelled with this helper, each line ended by CRLF.
std::string lines(std::initializer_list<std::string> each) {
  std::string text;
  for (const std::string& line : each) text += line + "\r\n";
  return text;
}

// "AA  1  to AA  5 " keeps its doubled and trailing blanks, and the pH i value is zero-padded to
// three integer digits, so 7.755 is written as 007.755.
TEST_F(ReportTest, WholeSequenceReportByteForByte) {
  load("GDKHY", "tiny.SEQ");
  titrate_protein();
  EXPECT_EQ(read_file(dir / "tiny.TIT"),
            lines({"Selection in protein " + (dir / "tiny.SEQ").string(), "AA  1  to AA  5 ",
                   "GDKHY", "  pH   Net charge ", "pH i          007.755"}));
}

TEST_F(ReportTest, ResidueReportByteForByteInTheWorkingDirectory) {
  // The report is read from dir, yet its header names Alanine.SEQ with no folder, so a residue run
  // writes into the working directory under the residue's name.
  titrate_residue(engine, 1);
  EXPECT_EQ(read_file(dir / "Alanine.TIT"),
            lines({"Selection in protein Alanine.SEQ", "AA  1  to AA  1 ", "A",
                   "  pH   Net charge ", "pH i          005.945"}));
}

TEST_F(ReportTest, AccentedResidueNamesAreUtf8FilesWithCp1252Text) {
  titrate_residue(engine, 5);
  titrate_residue(engine, 16);
  // The file name is UTF-8 (\xC3\xA9 for é), while the header inside the file holds the single
  // byte \xE9, which is the same letter in Windows-1252.
  const std::string cys = read_file(dir / "Cyst\xC3\xA9ine.TIT");
  EXPECT_EQ(cys.substr(0, cys.find("\r\n")), "Selection in protein Cyst\xE9ine.SEQ");
  EXPECT_TRUE(std::filesystem::exists(dir / "S\xC3\xA9rine.TIT"));
}

struct ReportLocaleCase {
  const char* label;
  const char* locale;
  const char* phi_line;
};

class ReportLocaleTest : public EngineTest,
                         public ::testing::WithParamInterface<ReportLocaleCase> {};

// As the desktop program runs: its toolkit sets the C library's locale from the user's settings,
// and the separator is the user's, or "." where the report's code page cannot hold it.
TEST_P(ReportLocaleTest, OnlyThePhiLinesFollowTheUsersSeparator) {
  // locale.set tells whether the locale could be set; without it the report would be written under
  // the default separator and the comparison would mean nothing.
  UnderLocale locale(GetParam().locale);
  ASSERT_TRUE(locale.set);
  load("GDKHY", "tiny.SEQ");
  titrate_protein();
  EXPECT_EQ(read_file(dir / "tiny.TIT"),
            lines({"Selection in protein " + (dir / "tiny.SEQ").string(), "AA  1  to AA  5 ",
                   "GDKHY", "  pH   Net charge ", GetParam().phi_line}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReportLocaleTest,
    ::testing::Values(ReportLocaleCase{"Comma", kCommaLocale, "pH i          007,755"},
                      ReportLocaleCase{"NonAsciiPoint", kNonAsciiLocale, "pH i          007.755"}),
    [](const auto& info) { return std::string(info.param.label); });

struct SettingsLineCase {
  const char* label;
  std::function<void(Workspace&)> change;
  std::string last_line;  // empty: the report ends with its pHi line
};

class ReportSettingsTest : public EngineTest,
                           public ::testing::WithParamInterface<SettingsLineCase> {};

TEST_P(ReportSettingsTest, NamesASetOrChainOtherThanTheStartUpOnes) {
  // The change runs on the workspace before loading, so the titration reads the settings it sets.
  // Only the bytes after the pH i line are compared.
  GetParam().change(ws);
  load("GDKHYCC", "tiny.SEQ");
  titrate_protein();
  const std::string report = read_file(dir / "tiny.TIT");
  const std::size_t phi_line = report.find("pH i ");
  ASSERT_NE(phi_line, std::string::npos);
  // Adding 2 to the CRLF found after "pH i " skips that line's end. An empty last_line then
  // requires nothing at all to follow.
  const std::string after = report.substr(report.find("\r\n", phi_line) + 2);
  EXPECT_EQ(after, GetParam().last_line.empty() ? "" : GetParam().last_line + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReportSettingsTest,
    ::testing::Values(
        SettingsLineCase{"StartUp", [](Workspace&) {}, ""},
        // The pKa dialog's own presets keep the report's first form.
        SettingsLineCase{"TheTanfordPreset",
                         [](Workspace& w) {
                           install_pka_set(w, tanford_pka_set());
                           w.pka_set_name = "tanford";
                         },
                         ""},
        SettingsLineCase{"TheLehningerPreset",
                         [](Workspace& w) {
                           install_pka_set(w, lehninger_pka_set());
                           w.pka_set_name = "lehninger";
                         },
                         ""},
        SettingsLineCase{"APublishedSet",
                         [](Workspace& w) {
                           // A published set is not one of the dialog presets, so even under its
                           // own name it adds the settings line.
                           install_pka_set(w, find_builtin_pka_set("grimsley")->values);
                           w.pka_set_name = "grimsley";
                         },
                         "pKa set grimsley; free N-termini 1, free C-termini 1, disulfide bridges "
                         "0, modified Lys 0"},
        SettingsLineCase{"AnEditedPreset",
                         [](Workspace& w) {
                           install_pka_set(w, tanford_pka_set());
                           // The values are still the tanford preset's, but the " (edited)" name
                           // alone is enough to bring in the settings line.
                           w.pka_set_name = "tanford (edited)";
                         },
                         "pKa set tanford (edited); free N-termini 1, free C-termini 1, disulfide "
                         "bridges 0, modified Lys 0"},
        SettingsLineCase{"ThePresetOnAnotherChain",
                         [](Workspace& w) {
                           install_pka_set(w, tanford_pka_set());
                           w.pka_set_name = "tanford";
                           w.chain.nterm = 0;
                         },
                         "pKa set tanford; free N-termini 0, free C-termini 1, disulfide bridges "
                         "0, modified Lys 0"},
        SettingsLineCase{"ABlockedAmineAndABridge",
                         [](Workspace& w) {
                           // Read in the line's order, this is no free N-terminus, one free
                           // C-terminus, one disulfide bridge and no modified Lys. With the
                           // default set still installed, the chain change alone produces the
                           // line.
                           w.chain = ChainSettings{0, 1, 1, 0};
                         },
                         "pKa set default; free N-termini 0, free C-termini 1, disulfide bridges "
                         "1, modified Lys 0"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ReportTest, UsesTheRegionalDecimalSeparator) {
  // With no file name passed to load, the report is read from prot.TIT.
  UnderLocale comma(kCommaLocale);
  ASSERT_TRUE(comma.set);
  load("GDKHY");
  titrate_protein();
  EXPECT_NE(read_file(dir / "prot.TIT").find("pH i          007,755\r\n"), std::string::npos);
}

struct RegionLinesCase {
  std::size_t length;
  std::vector<std::size_t> line_lengths;
};

class ReportRegionLinesTest : public EngineTest,
                              public ::testing::WithParamInterface<RegionLinesCase> {};

TEST_P(ReportRegionLinesTest, WritesFiftyLettersToALine) {
  std::string body;
  // The body cycles through the 20 standard letters, so a length of 120 yields lines of 50, 50 and
  // 20.
  for (std::size_t i = 0; i < GetParam().length; ++i) body += "ACDEFGHIKLMNPQRSTVWY"[i % 20];
  load(body);
  titrate_protein();
  const std::string report = read_file(dir / "prot.TIT");
  std::vector<std::size_t> found;
  // Skips the header and the "AA … to AA …" line by finding the second CRLF. Line lengths are then
  // collected until the "  pH" table heading.
  std::size_t at = report.find("\r\n", report.find("\r\n") + 2) + 2;  // after line 2
  for (std::size_t end; (end = report.find("\r\n", at)) != std::string::npos; at = end + 2) {
    if (report.compare(at, 4, "  pH") == 0) break;
    found.push_back(end - at);
  }
  EXPECT_EQ(found, GetParam().line_lengths);
}

// A length that is a multiple of 50 ends with an empty line: 50 letters give {50, 0} and 100 give
// {50, 50, 0}, while 120 ends on the short line of 20.
INSTANTIATE_TEST_SUITE_P(Table, ReportRegionLinesTest,
                         ::testing::Values(RegionLinesCase{5, {5}}, RegionLinesCase{50, {50, 0}},
                                           RegionLinesCase{100, {50, 50, 0}},
                                           RegionLinesCase{120, {50, 50, 20}}));

TEST_F(ReportTest, LineTwoGivesTheSelectionsTruePositions) {
  std::string body(26, 'A');
  body += "GDKHYGDKHY" + std::string(30, 'A');
  load(body);
  // The selection has a CRLF between its halves. Filtered, it is GDKHYGDKHY, and at offset 26,
  // just past the 26 A's, the report gives positions 27 to 36.
  desktop.selection = "GDKHY\r\nGDKHY";
  desktop.selection_offset = 26;
  titrate_protein();
  const std::string report = read_file(dir / "prot.TIT");
  EXPECT_NE(report.find("\r\nAA  27  to AA  36 \r\nGDKHYGDKHY\r\n"), std::string::npos);
}

TEST_F(ReportTest, NoSignChangeEndsWithTheHeading) {
  load(std::string(50, 'R'));
  titrate_protein();
  const std::string report = read_file(dir / "prot.TIT");
  // With only R residues the charge never changes sign over the curve, so no pH i line is written.
  // The last 22 bytes are CRLF, the 18-character heading and its CRLF.
  EXPECT_EQ(report.substr(report.size() - 22), "\r\n  pH   Net charge \r\n");
}

TEST_F(ReportTest, ASecondRunReplacesTheReport) {
  load("GDKHY");
  titrate_protein();
  const std::string first = read_file(dir / "prot.TIT");
  // The second run must write the same bytes again rather than append to the first report.
  titrate_protein();
  EXPECT_EQ(read_file(dir / "prot.TIT"), first);
}

TEST_F(ReportTest, BlanksOfTheBodyAreWrittenAndCounted) {
  load("GD KHY");
  titrate_protein();
  // The blank is copied into the region line and counted as a position, so five letters span AA 1
  // to AA 6.
  EXPECT_NE(read_file(dir / "prot.TIT").find("AA  1  to AA  6 \r\nGD KHY\r\n"), std::string::npos);
}

TEST_F(ReportTest, AMillionLetterRegionShowsItsTruePositions) {
  std::string body;
  for (int i = 0; i < 500'000; ++i) body += "DK";
  load(body);
  titrate_protein();
  EXPECT_EQ(ws.composition[LETTER_D], 500'000);
  EXPECT_EQ(ws.composition[LETTER_K], 500'000);
  const std::string report = read_file(dir / "prot.TIT");
  EXPECT_NE(report.find("\r\nAA  1  to AA  1000000 \r\n"), std::string::npos);
  // The size breaks down as the header plus path plus CRLF, the position line plus CRLF, and a
  // million letters in 20,000 lines of 50, each with its CRLF. Then come the empty line's CRLF
  // left by the multiple of 50, the 20-byte heading line, and "pH i", 10 blanks, the 7-character
  // value and CRLF.
  EXPECT_EQ(report.size(), std::string("Selection in protein ").size() + ws.seq_path.size() + 2 +
                               std::string("AA  1  to AA  1000000 ").size() + 2 + 1'000'000 +
                               20'000 * 2 + 2 + 20 + std::string("pH i").size() + 10 + 7 + 2);
}

struct PathCase {
  const char* name;
  std::string source;
  std::string record;
  std::optional<std::string> report;
};

class ReportPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(ReportPathTest, ReplacesTheExtensionByTIT) {
  // The last extension of the file name is replaced by .TIT, or .TIT is appended when there is
  // none. Dots in folders or at the start of a name do not count as extensions. A name already
  // ending in .TIT gets a second .TIT, a record tag goes before .TIT, and an empty path or a path
  // ending in a slash gives nullopt.
  EXPECT_EQ(derive_report_path(GetParam().source, GetParam().record), GetParam().report);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReportPathTest,
    ::testing::Values(PathCase{"seq_file", "/data/lyso.SEQ", "", "/data/lyso.TIT"},
                      PathCase{"residue_label", "Alanine.SEQ", "", "Alanine.TIT"},
                      PathCase{"fasta", "prot.fasta", "", "prot.TIT"},
                      PathCase{"short_extension", "seqs.fa", "", "seqs.TIT"},
                      PathCase{"dots_in_name", "my.protein.v2.fa", "", "my.protein.v2.TIT"},
                      PathCase{"no_extension", "/data/abcd", "", "/data/abcd.TIT"},
                      PathCase{"short_name", "abc", "", "abc.TIT"},
                      PathCase{"dot_in_folder", "/my.data/lyso", "", "/my.data/lyso.TIT"},
                      PathCase{"hidden_file", "/data/.lyso", "", "/data/.lyso.TIT"},
                      PathCase{"report_name", "/data/lyso.TIT", "", "/data/lyso.TIT.TIT"},
                      PathCase{"record", "/data/all.fasta", "sp_P00698_LYSC_CHICK",
                               "/data/all.sp_P00698_LYSC_CHICK.TIT"},
                      PathCase{"empty", "", "", std::nullopt},
                      PathCase{"folder", "/data/", "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct TagCase {
  const char* name;
  std::string title;
  std::size_t number;
  std::string tag;
};

class RecordTagTest : public ::testing::TestWithParam<TagCase> {};

TEST_P(RecordTagTest, NamesTheRecordInAFileName) {
  // The tag is built from the first blank-separated word of the title. Letters, digits, '_', '-'
  // and '.' are kept, any other byte becomes '_', and the result is cut at 64 characters. When no
  // word is left, or the word is only dots, record-N is used with the given number.
  EXPECT_EQ(record_tag(GetParam().title, GetParam().number), GetParam().tag);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RecordTagTest,
    ::testing::Values(TagCase{"uniprot", "sp|P00698|LYSC_CHICK Lysozyme C OS=Gallus gallus", 3,
                              "sp_P00698_LYSC_CHICK"},
                      TagCase{"first_word", " pep-1.a/b extra", 1, "pep-1.a_b"},
                      TagCase{"no_word", "   ", 7, "record-7"},
                      TagCase{"dots_alone", "..", 2, "record-2"},
                      TagCase{"eight_bit", "caf\xE9 au lait", 1, "caf_"},
                      TagCase{"long", std::string(100, 'A'), 1, std::string(64, 'A')}),
    [](const auto& info) { return std::string(info.param.name); });

// Each record picked from a file of several writes a report of its own, which names it: titrating
// another record never overwrites it.
TEST_F(ReportTest, EachRecordOfAFileOfSeveralHasItsOwnReport) {
  write_file(dir / "all.fasta", ">sp|P1|ONE first\r\nGDKHY\r\n>sp|P2|TWO second\r\nDDDD\r\n");
  // For each pick the same file is reopened with record_choice set, so each titration writes
  // all.<tag>.TIT. The header adds ", record" and the title's first word as written.
  for (std::size_t pick : {0, 1}) {
    desktop.record_choice = pick;
    ws.seq_path = (dir / "all.fasta").string();
    open_sequence(engine, ws.seq_path);
    titrate_protein();
  }
  const std::string one = read_file(dir / "all.sp_P1_ONE.TIT");
  const std::string two = read_file(dir / "all.sp_P2_TWO.TIT");
  EXPECT_EQ(one.substr(0, one.find("\r\n")),
            "Selection in protein " + (dir / "all.fasta").string() + ", record sp|P1|ONE");
  EXPECT_NE(one.find("GDKHY"), std::string::npos);
  EXPECT_NE(two.find("DDDD"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir / "all.TIT"));
}

TEST_F(ReportTest, NeverOverwritesTheSequenceFile) {
  write_file(dir / "lyso.TIT", ">lysozyme\r\nGDKHY\r\n");
  // The sequence file itself ends in .TIT, so the report goes to lyso.TIT.TIT and the loaded file
  // stays byte for byte.
  load("GDKHY", "lyso.TIT");
  titrate_protein();
  EXPECT_EQ(read_file(dir / "lyso.TIT"), ">lysozyme\r\nGDKHY\r\n");
  EXPECT_EQ(ws.report_path, (dir / "lyso.TIT.TIT").string());
  EXPECT_NE(read_file(dir / "lyso.TIT.TIT").find("007.755"), std::string::npos);
}

TEST_F(ReportTest, NeverOverwritesTheSequenceFileThroughAnotherName) {
  write_file(dir / "lyso.TIT", ">lysozyme\r\nGDKHY\r\n");
  // Through this link, lyso.SEQ would derive lyso.TIT, which is the sequence file under another
  // name. The report instead takes lyso.SEQ.TIT, and the file behind the link is unchanged.
  std::filesystem::create_symlink(dir / "lyso.TIT", dir / "lyso.SEQ");
  load("GDKHY", "lyso.SEQ");
  titrate_protein();
  EXPECT_EQ(read_file(dir / "lyso.TIT"), ">lysozyme\r\nGDKHY\r\n");
  EXPECT_EQ(ws.report_path, (dir / "lyso.SEQ.TIT").string());
}

// A report named like a pipe nobody reads once held the program until something read it.
TEST_F(ReportTest, AReportOntoAPipeIsRefusedWithoutWaiting) {
  // A named pipe sits where the report would go. The titration must refuse it with a message
  // rather than block, and the 1401-point curve is still computed.
  ASSERT_EQ(::mkfifo((dir / "piped.TIT").c_str(), 0600), 0);
  load("GDKHY", "piped.SEQ");
  titrate_protein();
  ASSERT_EQ(desktop.messages.size(), 1u);
  EXPECT_EQ(desktop.messages[0].text, "The report could not be written as " +
                                          (dir / "piped.TIT").string() +
                                          ": is a pipe or a device, not a file.");
  EXPECT_EQ(ws.npoints, 1401);
}

TEST_F(ReportTest, AnUnwritableReportIsToldStillGivesTheCurveAndShowsNoViewer) {
  // The folder does not exist, so the report cannot be opened and the message carries the system's
  // text; the curve and pH i of 7.755 are still produced.
  load("GDKHY", "no-such-folder/tiny.SEQ");
  titrate_protein();
  EXPECT_EQ(ws.npoints, 1401);
  EXPECT_NEAR(*ws.phi, 7.755, 1e-9);
  ASSERT_EQ(desktop.messages.size(), 1u);
  EXPECT_EQ(desktop.messages[0].text, "The report could not be written as " +
                                          (dir / "no-such-folder/tiny.TIT").string() +
                                          ": No such file or directory.");
  EXPECT_EQ(desktop.messages[0].kind, Notice::Warning);
  // No viewer of a report that is not there, nor of an older one.
  EXPECT_EQ(desktop.calls, (std::vector<std::string>{"selection", "message", "unload report"}));
  EXPECT_TRUE(desktop.reports_shown.empty());
  EXPECT_FALSE(files.is_open(OpenFiles::kFixed));
}

// A full disk, as the file-size limit gives it to one process.
TEST_F(ReportTest, AReportCutShortKeepsTheEarlierOneWhole) {
  load("GDKHY", "tiny.SEQ");
  titrate_protein();
  const std::string earlier = read_file(dir / "tiny.TIT");
  std::string body;
  // 100,000 letters make a report far larger than the 8192-byte limit, so the write fails partway
  // through.
  for (int i = 0; i < 20'000; ++i) body += "GDKHY";
  ws.sequence = body;
  {
    FileSizeLimit full_disk(8192);
    titrate_protein();
  }
  EXPECT_EQ(read_file(dir / "tiny.TIT"), earlier);
  // The earlier report stays byte for byte and dir still holds a single entry, so the failed write
  // leaves no other file behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1) << "no temporary";
  ASSERT_EQ(desktop.messages.size(), 1u);
  EXPECT_EQ(desktop.messages[0].text, "The report could not be written as " +
                                          (dir / "tiny.TIT").string() + ": File too large.");
}

TEST_F(ReportTest, AShortPathKeepsThePreviousReportPath) {
  load("GDKHY", "tiny.SEQ");
  titrate_protein();
  // An empty path gives no derived report name (the empty case gives nullopt), so the report path
  // from the earlier run is kept.
  ws.seq_path = ws.loaded_file = "";  // as after a cancelled Open... dialog
  titrate_protein();
  EXPECT_EQ(ws.report_path, (dir / "tiny.TIT").string());
}

TEST_F(ReportTest, AProteinRunAfterAResidueRunIsNamedAfterTheLoadedFile) {
  load("GDKHY", "tiny.SEQ");
  // A residue run points seq_path at Alanine.SEQ. The protein run that follows must still name its
  // report after the loaded tiny.SEQ.
  titrate_residue(engine, 1);
  EXPECT_EQ(ws.seq_path, "Alanine.SEQ");
  titrate_protein();
  EXPECT_EQ(ws.report_path, (dir / "tiny.TIT").string());
  const std::string report = read_file(dir / "tiny.TIT");
  EXPECT_EQ(report.substr(0, report.find("\r\n")),
            "Selection in protein " + (dir / "tiny.SEQ").string());
}

TEST(PrintZoneTest, PadsToTheNextFourteenColumnZone) {
  // Zones are 14 columns wide. From column 4, 10 spaces reach 14; from 13, one space does; and
  // from 14, already on a boundary, a full 14 reach the next zone. That is why "pH i" is followed
  // by 10 blanks.
  EXPECT_EQ(to_next_print_zone(4), std::string(10, ' '));
  EXPECT_EQ(to_next_print_zone(13), " ");
  EXPECT_EQ(to_next_print_zone(14), std::string(14, ' '));
  // The value is zero-padded to three integer digits with three decimals and the given separator,
  // so 5.945 becomes 005.945, followed by CRLF.
  EXPECT_EQ(phi_line(5.945, "."), "pH i          005.945\r\n");
}

}  // namespace
}  // namespace solvane::testing
