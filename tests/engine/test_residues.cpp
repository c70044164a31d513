/*
 * Checks the engine's single-residue titration, titrate_residue, against tables and against
 * independent arithmetic. Each test starts from the EngineTest fixture's workspace ws and fake
 * desktop and calls titrate_residue with a residue number. It then reads the fields the run left
 * in ws, the desktop calls it logged and the report written into dir. Parameterised suites fix,
 * per residue, the code, label file, mode, labels and class constants. Other tests rebuild the
 * species fractions from a model of independent groups and weight them by label charges to meet
 * the net charge curve, and the rest cover number 0, titrate_again, the report's set line and
 * refused pKa values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "core/pka_table.h"
#include "core/residues.h"
#include "core/titration.h"

#include "engine_fixture.h"

namespace solvane::testing {
namespace {

using ResidueTest = EngineTest;

// One row of the residue table: the number passed to titrate_residue and what the run must leave
// in analysed_text, seq_path, mode and labels. An empty fourth label marks a residue with three
// species.
struct RowCase {
  int number;
  const char* code;
  const char* label_file;
  int16_t mode;
  std::array<const char*, 4> labels;
};

class ResidueTableTest : public EngineTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(ResidueTableTest, PickingSetsCodeFileModeAndLabels) {
  const RowCase& c = GetParam();
  // A marker in the fourth label, so the test can tell whether the run wrote that slot or left it
  // alone.
  ws.labels[3] = "previous";
  titrate_residue(engine, static_cast<int16_t>(c.number));
  EXPECT_EQ(ws.analysed_text, c.code);
  EXPECT_EQ(ws.seq_path, c.label_file);
  EXPECT_EQ(ws.mode, c.mode);
  EXPECT_EQ(ws.labels[0], c.labels[0]);
  EXPECT_EQ(ws.labels[1], c.labels[1]);
  EXPECT_EQ(ws.labels[2], c.labels[2]);
  // Residues of MODE_NEUTRAL have no fourth species and leave labels[3] as it was; every other
  // residue overwrites it with its table value.
  EXPECT_EQ(ws.labels[3], c.mode == MODE_NEUTRAL ? "previous" : c.labels[3]);
  // Each residue run replaces the graph once and unloads the report viewer, and shows no report.
  EXPECT_EQ(desktop.count("graph"), 1);
  EXPECT_EQ(desktop.count("unload report"), 1);
  EXPECT_TRUE(desktop.reports_shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, ResidueTableTest,
    ::testing::Values(
        RowCase{1, "A", "Alanine.SEQ", 2, {"+ Ala  :", "+ Ala -:", "  Ala -:", ""}},
        RowCase{2, "R", "Arginine.SEQ", 3, {"++ Arg  :", "++ Arg -:", " + Arg -:", "   Arg -:"}},
        RowCase{3, "N", "Asparagine.SEQ", 2, {"+ Asn  :", "+ Asn -:", "  Asn -:", ""}},
        RowCase{4, "D", "Aspartate.SEQ", 1, {"+ Asp  :", "+ Asp -:", "  Asp -:", "  Asp --:"}},
        RowCase{
            5, "C", "Cyst\xC3\xA9ine.SEQ", 1, {"+ Cys  :", "+ Cys -:", "  Cys -:", "  Cys --:"}},
        RowCase{6, "E", "Glutamate.SEQ", 1, {"+ Glu  :", "+ Glu -:", "  Glu -:", "  Glu --:"}},
        RowCase{7, "Q", "Glutamine.SEQ", 2, {"+ Gln  :", "+ Gln -:", "  Gln -:", ""}},
        RowCase{8, "G", "Glycine.SEQ", 2, {"+ Gly  :", "+ Gly -:", "  Gly -:", ""}},
        RowCase{9, "H", "Histidine.SEQ", 3, {"++ His  :", "++ His -:", " + His -:", "   His -:"}},
        RowCase{10, "I", "Isoleucine.SEQ", 2, {"+ Ile  :", "+ Ile -:", "  Ile -:", ""}},
        RowCase{11, "L", "Leucine.SEQ", 2, {"+ Leu  :", "+ Leu -:", "  Leu -:", ""}},
        RowCase{12, "K", "Lysine.SEQ", 3, {"++ Lys  :", "++ Lys -:", " + Lys -:", "   Lys -:"}},
        RowCase{13, "M", "Methionine.SEQ", 2, {"+ Met  :", "+ Met -:", "  Met -:", ""}},
        RowCase{14, "F", "Phenylalanine.SEQ", 2, {"+ Phe  :", "+ Phe -:", "  Phe -:", ""}},
        RowCase{15, "P", "Proline.SEQ", 2, {"+ Pro  :", "+ Pro -:", "  Pro -:", ""}},
        RowCase{16, "S", "S\xC3\xA9rine.SEQ", 2, {"+ Ser  :", "+ Ser -:", "  Ser -:", ""}},
        RowCase{17, "T", "Threonine.SEQ", 2, {"+ Thr  :", "+ Thr -:", "  Thr -:", ""}},
        RowCase{18, "W", "Tryptophane.SEQ", 2, {"+ Trp  :", "+ Trp -:", "  Trp -:", ""}},
        RowCase{19, "Y", "Tyrosine.SEQ", 1, {"+ Tyr  :", "+ Tyr -:", "  Tyr -:", "  Tyr --:"}},
        RowCase{20, "V", "Valine.SEQ", 2, {"+ Val  :", "+ Val -:", "  val -:", ""}}));

// Class constants for one residue; side_pka is read only for rows not in MODE_NEUTRAL, whose run
// must leave ws.side_pka empty.
struct ClassCase {
  int number;
  int16_t mode;
  double side_pka;  // 0: none
  double band_offset;
  int16_t charge_low;
  int16_t charge_high;
  double phi;
};

class ResidueClassTest : public EngineTest, public ::testing::WithParamInterface<ClassCase> {};

TEST_P(ResidueClassTest, SetsClassConstantsAndFindsThePhi) {
  const ClassCase& c = GetParam();
  titrate_residue(engine, static_cast<int16_t>(c.number));
  EXPECT_EQ(ws.mode, c.mode);
  EXPECT_EQ(ws.band_offset, c.band_offset);
  EXPECT_EQ(ws.charge_low, c.charge_low);
  EXPECT_EQ(ws.charge_high, c.charge_high);
  // In every case the carboxyl constant comes first. The amine's 10^-9.69 is second for neutral
  // residues and third, after the side chain, for the others.
  EXPECT_EQ(ws.ka1, std::pow(10.0, -2.2));
  if (c.mode == MODE_NEUTRAL) {
    EXPECT_EQ(ws.ka2, std::pow(10.0, -9.69));
    EXPECT_FALSE(ws.side_pka.has_value());
  } else {
    EXPECT_EQ(ws.side_pka, c.side_pka);
    EXPECT_EQ(ws.ka2, std::pow(10.0, -c.side_pka));
    EXPECT_EQ(ws.ka3, std::pow(10.0, -9.69));
  }
  // The run must have found a pHi; it is compared within 1e-9.
  ASSERT_TRUE(ws.phi.has_value());
  EXPECT_NEAR(*ws.phi, c.phi, 1e-9);
}

// For alanine 5.945 lies midway between 2.2 and 9.69, and for arginine 11.085 lies midway between
// 9.69 and 12.48.
INSTANTIATE_TEST_SUITE_P(Table, ResidueClassTest,
                         ::testing::Values(ClassCase{1, MODE_NEUTRAL, 0, 2.4, 1, 1, 5.945},
                                           ClassCase{4, MODE_ACIDIC, 3.8, 4.4, 2, 1, 2.995},
                                           ClassCase{12, MODE_BASIC, 10.53, 2.3, 1, 2, 10.115},
                                           ClassCase{2, MODE_BASIC, 12.48, 2.3, 1, 2, 11.085}));

// Fractions of independent groups, in long double: for each way of losing protons, the product
// of every group's share in that state, summed by the number of protons lost.
std::vector<long double> reference_fractions(std::vector<long double> kas, long double h) {
  // Each bit of state says whether one group has lost its proton, so all 2^groups states are
  // summed: two groups give 4 states over 3 shares, three groups give 8 states over 4 shares.
  const std::size_t groups = kas.size();
  std::vector<long double> shares(groups + 1, 0);
  for (unsigned state = 0; state < (1u << groups); ++state) {
    long double share = 1;
    int lost = 0;
    for (std::size_t g = 0; g < groups; ++g) {
      const bool gone = state & (1u << g);
      // h is [H+]: a group that has lost its proton contributes Ka/(h+Ka), one that keeps it
      // contributes h/(h+Ka), and the two always add to 1.
      share *= gone ? kas[g] / (h + kas[g]) : h / (h + kas[g]);
      lost += gone;
    }
    shares[lost] += share;
  }
  return shares;
}

TEST_F(ResidueTest, FractionsMatchAnIndependentModelAndAddUpToOne) {
  for (int number : {1, 4, 9, 12, 19}) {
    titrate_residue(engine, static_cast<int16_t>(number));
    std::vector<long double> kas = {std::pow(10.0L, -2.2L)};
    // Groups go in the order carboxyl, side chain if any, then amine; the model's sums do not
    // depend on that order.
    if (ws.mode != MODE_NEUTRAL) kas.push_back(std::pow(10.0L, -(long double)*ws.side_pka));
    kas.push_back(std::pow(10.0L, -9.69L));
    // Every seventh point is sampled: 1, 8, 15 and so on. Point n stands for pH (n-1)/100, so
    // point 1 is pH 0.
    for (int n = 1; n <= kCurvePoints; n += 7) {
      const auto expected = reference_fractions(kas, std::pow(10.0L, -(n - 1) / 100.0L));
      const double got[] = {ws.fractions[0][n], ws.fractions[1][n], ws.fractions[2][n],
                            ws.fractions[3][n]};
      for (std::size_t s = 0; s < 4; ++s) {
        // A neutral residue gives only three shares, so its fourth species must be 0.
        const double want = s < expected.size() ? static_cast<double>(expected[s]) : 0.0;
        ASSERT_NEAR(got[s], want, 1e-9)
            << "residue " << number << " point " << n << " species " << s + 1;
      }
      // The four fractions must add up to 1 far more tightly than each one matches the model.
      ASSERT_NEAR(got[0] + got[1] + got[2] + got[3], 1.0, 1e-12);
    }
  }
}

TEST_F(ResidueTest, AlanineAndAspartateFractionsAtTheirKnownPoints) {
  titrate_residue(engine, 1);
  // At point 1, pH 0 and h = 1: the carboxyl keeps its proton with share 1/(1 + 10^-2.2) =
  // 0.99373, and the amine's loss is negligible.
  EXPECT_NEAR(ws.fractions[0][1], 0.99373, 1e-5);
  EXPECT_NEAR(ws.fractions[1][1], 0.00627, 1e-5);
  // Point 1401 is pH 14: both groups have lost their protons, the amine with share 1/(1 +
  // 10^-4.31), about 0.99995.
  EXPECT_NEAR(ws.fractions[2][1401], 0.99995, 1e-5);
  // At the side chain's pKa half the side chains have lost their proton, and nearly every
  // carboxyl (pKa 2.2) has: one proton lost 0.5, two lost 0.5 x 0.9755.
  titrate_residue(engine, 4);
  // Point 381 is pH 3.8, the aspartate side-chain pKa in the class table.
  EXPECT_NEAR(ws.fractions[1][381], 0.5, 1e-4);
  EXPECT_NEAR(ws.fractions[2][381], 0.48775, 1e-4);
}

// The charge a species label shows: its plus signs less its minus signs ("++ Lys -:" is +1).
int label_charge(std::string_view label) {
  // Blanks, letters and the colon add nothing: "+ Asp  :" gives +1 and "  Asp --:" gives -2.
  int charge = 0;
  for (char c : label) charge += (c == '+') - (c == '-');
  return charge;
}

// The species are the same molecules as the charge curve: weighted by the charge each label
// shows, they add up to the net charge at every point, for every residue under every set,
// whatever the order of its pKa.
TEST(ResidueSpecies, ChargeWeightedSumIsTheNetChargeForEveryResidueAndSet) {
  // Every built-in set is crossed with every residue number, so the labels are tested against
  // curves of more than one pKa order.
  for (const BuiltinPkaSet& set : builtin_pka_sets()) {
    for (int number = 1; number <= kResidueCount; ++number) {
      const ResidueRow& row = residue_row(number);
      // Residues the set cannot titrate are skipped, as a run would refuse them.
      if (residue_refusal(row, set.values)) continue;
      const TitrationResult result =
          run_titration(residue_request(number, set.values, std::string(set.name)));
      // Only the species a residue has are summed, three or four by its mode.
      const int species = has_four_species(row.mode) ? 4 : 3;
      for (int n = 1; n <= kCurvePoints; ++n) {
        double sum = 0;
        for (int s = 0; s < species; ++s) {
          sum += result.curve.fractions[s][n] * label_charge(row.labels[s]);
        }
        ASSERT_NEAR(sum, result.curve.charge[n], 1e-12)
            << row.name << " under " << set.name << " at point " << n;
      }
    }
  }
}

// Glycine is MODE_NEUTRAL and writes only three species. The fourth label, side_pka (4.25) and ka3
// left by glutamate stay, while the fourth species' fractions are zeroed at every point.
TEST_F(ResidueTest, GlycineAfterGlutamateKeepsTheFourSpeciesFields) {
  titrate_residue(engine, 6);
  const auto ka3 = ws.ka3;
  titrate_residue(engine, 8);
  EXPECT_EQ(ws.labels[3], "  Glu --:");
  EXPECT_EQ(ws.side_pka, 4.25);
  EXPECT_EQ(ws.ka3, ka3);
  for (int n = 1; n <= kCurvePoints; ++n) ASSERT_EQ(ws.fractions[3][n], 0) << n;
}

// With no earlier run, number 0 has nothing to repeat. No desktop call is made, no curve is set,
// band_offset stays empty and no file appears in dir.
TEST_F(ResidueTest, NumberZeroBeforeAnyRunDoesNothing) {
  titrate_residue(engine, 0);
  EXPECT_TRUE(desktop.calls.empty());
  EXPECT_EQ(ws.npoints, 0);
  EXPECT_FALSE(ws.band_offset.has_value());
  EXPECT_TRUE(std::filesystem::is_empty(dir));
}

// The pKa dialog's "Valid": one run, whose graph comes first and its report viewer above it, as
// two runs once gave them.
TEST_F(ResidueTest, ValidRunsOnceShowingTheGraphThenTheReport) {
  load("GDKHY");
  titrate_protein();
  const auto before = ws.charge;
  desktop.calls.clear();
  // GDKHY holds an H, so a changed His pKa must change the repeated curve.
  ws.pka[LETTER_H] = 7.5;
  titrate_again(engine);
  // After a protein run, titrate_again reads the selection, then replaces the graph before showing
  // the report.
  EXPECT_EQ(desktop.calls, (std::vector<std::string>{"selection", "graph", "show report"}));
  ASSERT_EQ(desktop.graphs.size(), 1u);
  // The graph receives the titration object from the workspace itself.
  EXPECT_EQ(desktop.graphs[0], ws.titration) << "the graph is given the run itself";
  EXPECT_NE(ws.charge, before) << "the run took the new His value";
  // After a residue run the same call reads no selection and gives graph then unload report.
  titrate_residue(engine, 4);
  desktop.calls.clear();
  titrate_again(engine);
  EXPECT_EQ(desktop.calls, (std::vector<std::string>{"graph", "unload report"}));
}

TEST_F(ResidueTest, NumberZeroAfterAProteinRunRepeatsItAndReplacesTheGraph) {
  load("GDKHY");
  titrate_protein();
  desktop.calls.clear();
  titrate_residue(engine, 0);
  // Number 0 after a protein run repeats that run, but shows the report before replacing the
  // graph.
  EXPECT_EQ(desktop.calls, (std::vector<std::string>{"selection", "show report", "graph"}));
  // 7.755 is the pHi of GDKHY under the start-up set.
  EXPECT_NEAR(*ws.phi, 7.755, 1e-9);
}

struct ResidueReportCase {
  const char* name;
  const char* set;
  ChainSettings chain;
  std::string last_line;  // empty: the report ends with its pHi line
};

class ResidueReportTest : public EngineTest,
                          public ::testing::WithParamInterface<ResidueReportCase> {};

// Chain settings are a protein's: a free amino acid's report names its set alone.
TEST_P(ResidueReportTest, NamesTheSetAloneAndOnlyWhenItIsNotTheProgramsOwn) {
  // The set's values and its name are installed separately, and the chain settings are set as
  // well, to show they do not reach a residue's report.
  install_pka_set(ws, find_builtin_pka_set(GetParam().set)->values);
  ws.pka_set_name = GetParam().set;
  ws.chain = GetParam().chain;
  // Number 4 writes Aspartate.TIT into dir.
  ASSERT_TRUE(titrate_residue(engine, 4));  // aspartate
  const std::string report = read_file(dir / "Aspartate.TIT");
  const std::size_t phi_line = report.find("pH i ");
  ASSERT_NE(phi_line, std::string::npos);
  // Everything after the pHi line; the +2 steps over its CRLF. Under default and tanford nothing
  // follows, under grimsley one line names the set, and bridged chain settings change neither.
  const std::string after = report.substr(report.find("\r\n", phi_line) + 2);
  EXPECT_EQ(after, GetParam().last_line.empty() ? "" : GetParam().last_line + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Table, ResidueReportTest,
    ::testing::Values(ResidueReportCase{"StartUp", "default", {}, ""},
                      ResidueReportCase{"StartUpOnABridgedChain", "default", {1, 1, 2, 0}, ""},
                      ResidueReportCase{"Tanford", "tanford", {0, 1, 0, 0}, ""},
                      ResidueReportCase{"Grimsley", "grimsley", {}, "pKa set grimsley"},
                      ResidueReportCase{
                          "GrimsleyOnABridgedChain", "grimsley", {1, 1, 2, 0}, "pKa set grimsley"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResidueTest, AnAbsurdPkaIsRefusedBeforeAnyFieldChanges) {
  // The glycine run sets the fields first, so the snapshot shows whether the refused aspartate run
  // touched them.
  titrate_residue(engine, 8);  // glycine: the fields an aspartate run would change
  const Workspace before = ws;
  desktop.calls.clear();
  // -400 lies below the lowest accepted value, -50.
  ws.pka[LETTER_D] = -400;
  // On refusal titrate_residue returns false and the message is the only desktop call.
  EXPECT_FALSE(titrate_residue(engine, 4));
  EXPECT_EQ(desktop.calls, std::vector<std::string>{"message"});
  EXPECT_EQ(desktop.messages[0].text,
            "A pKa value is out of range: Asp -400 lies outside -50 to 100; this residue cannot "
            "be titrated.");
  EXPECT_EQ(ws.mode, before.mode);
  EXPECT_EQ(ws.labels, before.labels);
  EXPECT_EQ(ws.side_pka, before.side_pka);
  EXPECT_EQ(ws.ka2, before.ka2);
  EXPECT_EQ(ws.analysed_text, before.analysed_text);
  EXPECT_EQ(ws.seq_path, before.seq_path);
  EXPECT_EQ(ws.band_offset, before.band_offset);
}

TEST_F(ResidueTest, AnAbsurdPkaIsRefusedWithAMessageInsteadOfACurve) {
  ws.pka[LETTER_D] = -400;
  titrate_residue(engine, 4);
  ASSERT_EQ(desktop.messages.size(), 1u);
  EXPECT_EQ(desktop.messages[0].kind, Notice::Warning);
  EXPECT_EQ(desktop.count("graph"), 0);
  EXPECT_EQ(ws.npoints, 0);

  // The start-up set is restored so only the C-terminal value is out of range; -1e300 is refused
  // like -400, adding a second message and still no graph.
  install_default_pka(ws);
  ws.pka_cterm = -1e300;
  titrate_residue(engine, 1);
  EXPECT_EQ(desktop.messages.size(), 2u);
  EXPECT_EQ(desktop.count("graph"), 0);
}

TEST_F(ResidueTest, TheSelectionIsIgnoredAndTheCodeCountedOnce) {
  load("KKKKK");
  desktop.selection = "KKK";
  // A residue run ignores both the loaded sequence and the desktop's selection: it counts its own
  // letter once and none of the loaded K's.
  titrate_residue(engine, 4);
  EXPECT_EQ(desktop.count("selection"), 0);
  EXPECT_EQ(ws.composition[LETTER_D], 1);
  EXPECT_EQ(ws.composition[LETTER_K], 0);
}

}  // namespace
}  // namespace solvane::testing
