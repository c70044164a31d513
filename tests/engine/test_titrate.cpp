/*
 * Tests titrate_protein and the steps it drives: counting the residue letters of the whole body or
 * of a selection, placing the selection in the report, refusing blank, title or unmatched
 * selections and letterless bodies, the Cys pKa dialog and its nesting, and the -50 to 100 pKa
 * range. curve_of rebuilds a charge curve straight from the core functions, with no engine, so a
 * test can compare ws.charge with it. The last suite builds a TitrationRequest by hand, calls
 * run_titration, and requires report_bytes and the curve to equal what the engine wrote and
 * stored.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine_fixture.h"

namespace solvane::testing {
namespace {

using TitrateTest = EngineTest;

// The curve a run on `letters` gives with the start-up pKa set changed by `change`.
std::array<double, 1402> curve_of(const std::string& letters,
                                  const std::function<void(Workspace&)>& change) {
  // A fresh workspace holding the start-up set, so the reference ignores whatever the fixture's ws
  // holds.
  auto ws = std::make_unique<Workspace>();
  install_default_pka(*ws);
  change(*ws);
  const Composition counts = composition_of(letters, Region{1, letters});
  return titration_curve(charge_terms(pka_set_of(*ws), group_counts(counts))).charge;
}

const std::string kTitle = "You should not consider the title as the sequence!";
const std::string kSelect = "Please select at least one AA in your sequence!";

TEST_F(TitrateTest, WithoutSelectionCountsEveryUpperCaseLetterOfTheBody) {
  // Only upper-case letters are counted: the lower-case d, the blank and the digits add nothing.
  load("GdK 12HY\n");
  titrate_protein();
  EXPECT_EQ(ws.composition[LETTER_K], 1);
  EXPECT_EQ(ws.composition[LETTER_H], 1);
  EXPECT_EQ(ws.composition[LETTER_Y], 1);
  EXPECT_EQ(ws.composition[letter_index('G')], 1);
  EXPECT_EQ(ws.composition[LETTER_D], 0);
  EXPECT_EQ(ws.analysed_text, ws.sequence);
  // A protein run analyses the whole sequence and leaves residue_index at 0.
  EXPECT_EQ(ws.residue_index, 0);
  EXPECT_EQ(desktop.reports_shown, (std::vector<std::pair<std::string, std::string>>{
                                       {(dir / "prot.TIT").string(), "pHi and Solvane curve"}}));
  EXPECT_EQ(desktop.count("unload report"), 0);
  // titrate_protein shows only the report; replacing the graph is left to its callers.
  EXPECT_EQ(desktop.count("graph"), 0) << "the callers replace the graph, not the run";
  EXPECT_FALSE(files.is_open(OpenFiles::kFixed));
}

TEST_F(TitrateTest, ASelectionOfSeveralLinesIsJoinedFoundAndCountedAlone) {
  load("MKKDDEEHHRRYYCC");
  // The selection's line ends are dropped, giving DDEEHH. Its 0-based offset 3 becomes AA 4, and
  // six letters end at AA 9.
  desktop.selection = "DD\r\nEE\r\nHH";
  desktop.selection_offset = 3;
  titrate_protein();
  for (int letter : {LETTER_D, LETTER_E, LETTER_H}) EXPECT_EQ(ws.composition[letter], 2);
  for (int letter : {LETTER_K, LETTER_R, LETTER_Y, LETTER_C}) EXPECT_EQ(ws.composition[letter], 0);
  EXPECT_EQ(ws.composition[letter_index('M')], 0);
  EXPECT_NE(read_file(dir / "prot.TIT").find("AA  4  to AA  9 \r\nDDEEHH\r\n"), std::string::npos);
}

// A stretch whose letters occur earlier in the sequence is reported where it was selected, not
// where they first occur.
struct PlaceCase {
  const char* name;
  std::string body;
  std::string selection;
  // 0-based index of the selection's first character in the body.
  std::int64_t offset;
  std::string line2;
};

class SelectedPlaceTest : public EngineTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(SelectedPlaceTest, TheReportNamesTheStretchWhereItWasSelected) {
  const PlaceCase& c = GetParam();
  load(c.body);
  desktop.selection = c.selection;
  desktop.selection_offset = c.offset;
  titrate_protein();
  ASSERT_TRUE(desktop.messages.empty()) << desktop.messages[0].text;
  EXPECT_NE(read_file(dir / "prot.TIT").find("\r\n" + c.line2 + "\r\n"), std::string::npos)
      << read_file(dir / "prot.TIT");
}

// The repeated KD at offset 7 is reported as AA 8 to AA 9, not as the first KD at AA 2. In
// LeadingBlanks the selected blank at index 2 is passed over, so the stretch starts at AA 4.
INSTANTIATE_TEST_SUITE_P(
    Table, SelectedPlaceTest,
    ::testing::Values(PlaceCase{"Repeated", "AKDAKDAKD", "KD", 7, "AA  8  to AA  9 "},
                      PlaceCase{"First", "AKDAKDAKD", "KD", 1, "AA  2  to AA  3 "},
                      PlaceCase{"LastResidue", "KVFGRK", "K", 5, "AA  6  to AA  6 "},
                      PlaceCase{"LeadingBlanks", "AA KD", " KD", 2, "AA  4  to AA  5 "},
                      PlaceCase{"AcrossLines", "AKDAKD", "K\r\nD", 4, "AA  5  to AA  6 "},
                      PlaceCase{"TypedLowerCase", "AKDAKD", "kd", 4, "AA  5  to AA  6 "}),
    [](const auto& info) { return std::string(info.param.name); });

struct WarningCase {
  std::string sequence;
  std::string selection;
  std::string warning;
  std::optional<std::int64_t> offset = 0;  // nothing: the selection begins in the title line
};

class TitrateWarningTest : public EngineTest, public ::testing::WithParamInterface<WarningCase> {};

TEST_P(TitrateWarningTest, StopsTheRunAndChangesNothingElse) {
  load("GDKHY");
  titrate_protein();  // an earlier run whose results must survive
  const auto composition = ws.composition;
  const auto phi = ws.phi;
  const auto report_path = ws.report_path;
  const std::string report = read_file(report_path);
  desktop.calls.clear();

  ws.sequence = GetParam().sequence;
  // A marker: a refused run must not recompute the curve.
  ws.charge[5] = 123;  // a mark: the curve must stay as it is
  desktop.selection = GetParam().selection;
  // An empty offset stands for a selection starting in the title line.
  desktop.selection_offset = GetParam().offset;
  titrate_protein();
  ASSERT_EQ(desktop.messages.size(), 1u);
  EXPECT_EQ(desktop.messages[0].text, GetParam().warning);
  EXPECT_EQ(desktop.messages[0].kind, Notice::Warning);
  EXPECT_EQ(desktop.calls, (std::vector<std::string>{"selection", "message"}));
  EXPECT_EQ(ws.composition, composition);
  EXPECT_EQ(ws.phi, phi);
  EXPECT_EQ(ws.charge[5], 123);
  EXPECT_EQ(ws.npoints, 1401);
  EXPECT_EQ(ws.report_path, report_path);
  EXPECT_EQ(read_file(report_path), report);
  // analysed_text takes the new sequence even though the run is refused.
  EXPECT_EQ(ws.analysed_text, GetParam().sequence);
}

// A blank selection asks for a selection unless the sequence is empty. A selection starting with
// '>' or in the title line, one absent from the body, one present only in lower case, or one whose
// joined letters skip a blank of the body all get kTitle.
INSTANTIATE_TEST_SUITE_P(
    Table, TitrateWarningTest,
    ::testing::Values(WarningCase{"GDKHY", "  \r\n \t", kSelect},
                      WarningCase{"", "  \r\n \t", kTitle},
                      WarningCase{"GDKHY", ">MY_PROTEIN lysozyme", kTitle, std::nullopt},
                      WarningCase{"GDKHY", ">P1\r\nGDK", kTitle, std::nullopt},
                      WarningCase{"GDKHY", "KHYW", kTitle, 2},
                      WarningCase{"gdkhy", "GDK", kTitle},  // a lower-case body
                      WarningCase{"GD KHY", "GD\r\nKH", kTitle}));

// What the editor shows is what is titrated: a sequence edited after loading gives the run and
// the report a file holding the edited text would give.
TEST_F(TitrateTest, AnEditedSequenceIsTitratedAsShown) {
  const std::string edited = ">t\r\nMKTAYIAKQRQISFVKSHFSRQ\r\nDDDDeeee\r\n";
  load("MKTAYIAKQRQISFVKSHFSRQ");
  // desktop.edited holds text changed in the editor; the run must titrate it instead of the loaded
  // sequence.
  desktop.edited = edited;
  titrate_protein();
  const std::string from_editor = read_file(dir / "prot.TIT");
  const auto phi = ws.phi;

  desktop.edited.reset();
  write_file(dir / "typed.SEQ", edited);
  ws.seq_path = (dir / "typed.SEQ").string();
  open_sequence(engine, ws.seq_path);
  titrate_protein();
  EXPECT_EQ(ws.phi, phi);
  const std::string from_file = read_file(dir / "typed.TIT");
  // The reports are compared from the first line end on, because the first line names the source.
  EXPECT_EQ(from_editor.substr(from_editor.find("\r\n")), from_file.substr(from_file.find("\r\n")));
  // 22 letters on one line and 8 on the next make 30 positions; the lower-case e's count in the
  // range.
  EXPECT_NE(from_file.find("AA  1  to AA  30 \r\n"), std::string::npos) << from_file;
}

struct EditorTextCase {
  const char* name;
  std::string text;
  std::string sequence;
};

class EditorSequenceTest : public ::testing::TestWithParam<EditorTextCase> {};

TEST_P(EditorSequenceTest, IsTheBodyAsAFileWouldGiveIt) {
  EXPECT_EQ(editor_sequence(GetParam().text), GetParam().sequence);
}

// The title line goes, line ends of any kind go, letters are upper-cased and blanks kept; text
// without a title is all body.
INSTANTIATE_TEST_SUITE_P(
    Table, EditorSequenceTest,
    ::testing::Values(EditorTextCase{"TitleAndLines", ">p\r\nGDK\r\nHY\r\n", "GDKHY"},
                      EditorTextCase{"LineFeeds", ">p\nGD K\nhy", "GD KHY"},
                      EditorTextCase{"CarriageReturns", ">p\rGD\rKH\r", "GDKH"},
                      EditorTextCase{"TitleOnly", ">p lysozyme", ""},
                      EditorTextCase{"NoTitle", "GDK\r\nhy", "GDKHY"},
                      EditorTextCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A body without a residue letter is not titrated, as solvane-titrate and the Python module
// refuse it: the termini alone would make up a pHi of 5.945.
struct LetterlessCase {
  const char* name;
  std::string body;
};

class NoResidueLetterTest : public EngineTest,
                            public ::testing::WithParamInterface<LetterlessCase> {};

TEST_P(NoResidueLetterTest, IsRefusedWithTheProgramsMessage) {
  load("GDKHY");
  titrate_protein();
  const auto phi = ws.phi;
  desktop.messages.clear();
  desktop.reports_shown.clear();
  load(GetParam().body);
  titrate_protein();
  ASSERT_EQ(desktop.messages.size(), 1u);
  EXPECT_EQ(desktop.messages[0].text, "The sequence holds no residue letter: nothing to titrate.");
  EXPECT_TRUE(desktop.reports_shown.empty());
  EXPECT_EQ(ws.phi, phi);
}

// Empty, digit-only and sign-only bodies are refused, while a lower-case body passes this check
// and is titrated with zero counts.
INSTANTIATE_TEST_SUITE_P(Table, NoResidueLetterTest,
                         ::testing::Values(LetterlessCase{"Empty", ""},
                                           LetterlessCase{"Digits", "12345"},
                                           LetterlessCase{"Signs", " 1 2 *-"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TitrateTest, ALowerCaseBodyWithoutSelectionTitratesTheTerminiAlone) {
  load("gdkhy");
  titrate_protein();
  // Composition indexes 1 to 23 stay at 0; with only the termini the pHi is 5.945, midway between
  // 2.2 and 9.69.
  for (int i = 1; i <= 23; ++i) EXPECT_EQ(ws.composition[i], 0) << i;
  EXPECT_NEAR(*ws.phi, 5.945, 1e-9);
}

TEST_F(TitrateTest, ATitinLengthSequenceIsCountedInFull) {
  std::string body;
  for (int i = 0; i < 34350; ++i) body += "ACDEFGHIKLMNPQRSTVWY"[i % 20];
  load(body);
  titrate_protein();
  // 34350 = 20 x 1717 + 10, so each is 1717. K is among the first ten letters of the cycle, and M
  // is not.
  const int each = 34350 / 20;  // and the first ten letters, A to L, once more
  EXPECT_EQ(ws.composition[LETTER_K], each + 1);
  EXPECT_EQ(ws.composition[letter_index('A')], each + 1);
  EXPECT_EQ(ws.composition[letter_index('M')], each);
  EXPECT_NE(read_file(dir / "prot.TIT").find("AA  1  to AA  34350 "), std::string::npos);
}

TEST_F(TitrateTest, ResidueRunsCloseTheReportViewer) {
  // A residue run unloads the report viewer before it replaces the graph.
  titrate_residue(engine, 1);
  EXPECT_EQ(desktop.calls, (std::vector<std::string>{"unload report", "graph"}));
}

TEST_F(TitrateTest, AMissingCysPkaShowsTheDialogModallyFirst) {
  load("GDKHYC");
  // A Cys pKa of 0 opens the pKa dialog modally before the selection is read; while_modal runs
  // while it is shown.
  ws.pka[LETTER_C] = 0;
  desktop.while_modal = [&] { ws.pka[LETTER_C] = 8.33; };
  titrate_protein();
  EXPECT_EQ(desktop.calls,
            (std::vector<std::string>{"pka modal", "pka closed", "selection", "show report"}));
  // With 8.33 the curve equals the start-up set's, which shows that the value typed in the dialog
  // reached the run.
  EXPECT_EQ(ws.charge, curve_of("GDKHYC", [](Workspace&) {}))
      << "the run uses the value typed in the dialog";
}

TEST_F(TitrateTest, RunsStartedInsideTheModalDialogDoNotShowItAgain) {
  load("GDKHY");
  // GDKHY holds no C, yet a zero Cys pKa still opens the dialog.
  ws.pka[LETTER_C] = 0;
  int nested = 0;
  desktop.while_modal = [&] {
    ++nested;
    titrate_protein();  // "&Valid" pressed in the dialog
    ws.pka[LETTER_H] = 7.5;
  };
  titrate_protein();
  EXPECT_EQ(nested, 1);
  EXPECT_EQ(desktop.count("pka modal"), 1);
  // The nested run and the waiting one each show a report, and the dialog opens only once.
  EXPECT_EQ(desktop.count("show report"), 2);
  // The waiting run goes on with the values the dialog left.
  EXPECT_EQ(ws.charge, curve_of("GDKHY", [](Workspace& w) {
              w.pka[LETTER_C] = 0;
              w.pka[LETTER_H] = 7.5;
            }));
}

TEST_F(TitrateTest, APkaOutOfRangeStopsAProteinRunWithAMessage) {
  load("GDKHY");
  titrate_protein();
  const auto charge = ws.charge;
  const std::string report = read_file(dir / "prot.TIT");
  desktop.calls.clear();
  ws.pka[LETTER_K] = -308.5;  // 10^308.5 is beyond the largest double
  titrate_protein();
  EXPECT_EQ(desktop.calls, std::vector<std::string>{"message"});
  EXPECT_EQ(desktop.messages[0].text,
            "A pKa value is out of range: Lys -308.5 lies outside -50 to 100; this protein cannot "
            "be titrated.");
  // The refused run leaves both the earlier curve and its report file untouched.
  EXPECT_EQ(ws.charge, charge);
  EXPECT_EQ(read_file(dir / "prot.TIT"), report);
}

struct PkaRangeCase {
  const char* name;
  double tyr_pka;
  bool titrated;
};

class PkaRangeTest : public EngineTest, public ::testing::WithParamInterface<PkaRangeCase> {};

// Three Tyr: with a pKa whose count x Ka overflows, the whole Tyr term was once left out in
// silence. Every value in the range titrates every group; every other one is refused.
TEST_P(PkaRangeTest, ThePkaRangeKeepsEveryGroupInTheCharge) {
  // Three Y between two G: only the termini and the Tyr groups carry charge.
  load("GYYYG");
  ws.pka[LETTER_Y] = GetParam().tyr_pka;
  titrate_protein();
  ASSERT_EQ(desktop.messages.empty(), GetParam().titrated);
  if (!GetParam().titrated) return;
  // Henderson-Hasselbalch by hand: the amine and carboxyl of the start-up set, three Tyr.
  const double ph = 7;
  const auto base = [&](double pka) { return 1 / (1 + std::pow(10.0, ph - pka)); };
  const auto acid = [&](double pka) { return -1 / (1 + std::pow(10.0, pka - ph)); };
  const double expected = base(9.69) + acid(2.2) + 3 * acid(GetParam().tyr_pka);
  // Point 701 is pH 7, since point n stands for pH (n-1)/100.
  EXPECT_NEAR(ws.charge[701], expected, 1e-12);
}

// The range is -50 to 100 inclusive: -50.5 and 100.25, just outside it, are refused, like -308 and
// 1e300.
INSTANTIATE_TEST_SUITE_P(Table, PkaRangeTest,
                         ::testing::Values(PkaRangeCase{"Lowest", -50, true},
                                           PkaRangeCase{"BelowTheLowest", -50.5, false},
                                           PkaRangeCase{"TheOverflowOnceLeftOut", -308, false},
                                           PkaRangeCase{"Highest", 100, true},
                                           PkaRangeCase{"AboveTheHighest", 100.25, false},
                                           PkaRangeCase{"Huge", 1e300, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TitrateTest, TheCysCheckIsSkippedWhenTheDialogIsAlreadyOpen) {
  load("GDKHY");
  ws.pka[LETTER_C] = 0;
  // With the dialog already open, the zero Cys pKa is used as it is and the run computes all 1401
  // points.
  desktop.dialog_open = true;
  titrate_protein();
  EXPECT_EQ(desktop.count("pka modal"), 0);
  EXPECT_EQ(ws.npoints, 1401);
}

struct CoreCase {
  const char* name;
  std::string body;
  std::string selection;  // empty: the whole sequence
  const char* set;
  ChainSettings chain;
  int residue;  // 0: a protein
};

class CoreReportTest : public EngineTest, public ::testing::WithParamInterface<CoreCase> {};

// The core alone, with no workspace, no window and no numbered file, titrates to the bytes the
// desktop's procedure writes, and to its curve.
TEST_P(CoreReportTest, GivesTheDesktopsReportByteForByte) {
  const CoreCase& c = GetParam();
  const PkaSet& set = find_builtin_pka_set(c.set)->values;
  install_pka_set(ws, set);
  ws.pka_set_name = c.set;
  ws.chain = c.chain;
  std::string letters;
  std::string source;
  if (c.residue != 0) {
    ASSERT_TRUE(titrate_residue(engine, static_cast<int16_t>(c.residue)));
    letters = residue_row(c.residue).code;
    // The residue's source is its table label_file passed through utf8_to_cp1252, the name the
    // engine's report is expected to carry.
    source = utf8_to_cp1252(std::string(residue_row(c.residue).label_file));
  } else {
    load(c.body);
    desktop.selection = c.selection;
    letters = c.selection.empty() ? c.body : filter_selection(c.selection);
    // The desktop gets the 0-based index of the letters in the body; the request's start is one
    // more.
    desktop.selection_offset = static_cast<int64_t>(c.body.find(letters));
    titrate_protein();
    source = ws.seq_path;
  }
  ASSERT_TRUE(desktop.messages.empty()) << desktop.messages[0].text;
  TitrationRequest request;
  if (c.residue != 0) {
    request = residue_request(c.residue, set, c.set);
  } else {
    request.content = chain_content(letters);
    request.start = static_cast<int64_t>(c.body.find(letters)) + 1;
    request.pka = set;
    request.set_name = c.set;
    request.chain = c.chain;
  }
  const TitrationResult result = run_titration(request);
  // report_bytes must give the engine's file byte for byte, and the curve, fractions and pHi must
  // be equal, not just near.
  EXPECT_EQ(report_bytes(result, letters, source, "."), read_file(ws.report_path));
  EXPECT_EQ(result.curve.charge, ws.charge);
  EXPECT_EQ(result.curve.fractions, ws.fractions);
  EXPECT_EQ(result.phi(), ws.phi);
}

// Whole proteins, a selection across lines, presets with chain settings, and two free residues,
// each under a named set.
INSTANTIATE_TEST_SUITE_P(
    Table, CoreReportTest,
    ::testing::Values(CoreCase{"WholeProtein",
                               "KVFGRCELAAAMKRHGLDNYRGYSLGNWVCAAKFESNFNTQATNRNTDGS",
                               "",
                               "default",
                               {},
                               0},
                      CoreCase{
                          "Selection", "MKDCCHYRAKCEGGLVPRGS", "DCCHY\r\nRAK", "default", {}, 0},
                      CoreCase{"SetWithTerminalRulesAndChain", "MKDCCHYRAKCE", "", "bjellqvist",
                               ChainSettings{0, 1, 1, 1}, 0},
                      CoreCase{"TheTanfordPreset", "GDKHYEEC", "", "tanford", {}, 0},
                      CoreCase{"Aspartate", "", "", "default", {}, 4},
                      CoreCase{"LysineUnderGrimsley", "", "", "grimsley", {}, 12}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace solvane::testing
