/*
 * Tests for the titration graph window (FrmgrafTitr), driven through a shared plot fixture that
 * titrates a sequence or a free amino acid into the program workspace, opens the window and
 * records every drawn item. The tests change the workspace cursor with keys, the mouse, the "Go to
 * pH" question and its Ctrl+G shortcut, then check the cursor index and the rewritten readout.
 * They also cover the caption, saving, the clipboard, printing, exporting, the menus, compared
 * curves and window geometry. Scripted answers and shown messages pass through the fixture's
 * `script` queues, so no dialog ever blocks.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QMenuBar>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QTest>

#include "editor/text_8bit.h"
#include "graph/frmgraf_titr.h"
#include "plot_fixture.h"

namespace solvane::testing {
namespace {

class GraphWindowTest : public PlotTest {
 protected:
  // Opens a fresh graph window at a fixed 900×700 size with recording on. form_resize then redraws
  // at that size, so the items the tests inspect in surface()->drawn() reflect the final layout.
  FrmgrafTitr& show_graph() {
    // Plain show_anew is used only where the test needs the window's own first layout, as in the
    // client-area test.
    FrmgrafTitr& graph = show_anew<FrmgrafTitr>();
    graph.resize(900, 700);
    graph.set_recording(true);
    graph.form_resize();
    return graph;
  }
  // The last readout's pH text.
  static QString shown_ph(const FrmgrafTitr& graph) {
    QString ph;
    // Walks every recorded item and keeps overwriting `ph`, so the last pure-blue text wins. If
    // nothing blue was drawn, the result is an empty QString, which fails any comparison with a
    // formatted pH.
    for (const DrawnItem& item : graph.surface()->drawn()) {
      if (item.kind == DrawnItem::Text && item.colour == QColor(0, 0, 255)) ph = item.text;
    }
    return ph;
  }
  static QPointF device_of(const FrmgrafTitr& graph, double x, double y) {
    // Maps plot coordinates, where x is the point index and y the plotted value, to device pixels
    // with the surface's own transform. Tests can then aim clicks and pixel probes at exact curve
    // positions.
    return graph.surface()->to_device({x, y});
  }
};

// One row per caption: which titration to run, and the text expected after the formatted pHi.
struct CaptionCase {
  int residue;  // 0: the protein GDKHY
  const char* ends_with;
};

class GraphCaptionTest : public GraphWindowTest,
                         public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(GraphCaptionTest, NamesThePhiAndForAResidueItsFileAndPka) {
  // Residue 0 titrates the protein. Any other value titrates that numbered amino acid, whose
  // caption adds its file name and, for ionisable ones, a pKa.
  if (GetParam().residue == 0) {
    titrate_protein("GDKHY");
  } else {
    titrate_residue_number(GetParam().residue);
  }
  const FrmgrafTitr& graph = show_graph();
  const Workspace& ws = program_workspace();
  const QString phi =
      QString::fromStdString(format_pattern(*ws.phi, "00.00", graph.settings().decimal_separator));
  // fromUtf8 lets the expected suffix carry non-ASCII bytes written as escapes in the table.
  EXPECT_EQ(graph.windowTitle(), "pHi = " + phi + QString::fromUtf8(GetParam().ends_with));
}

INSTANTIATE_TEST_SUITE_P(Table, GraphCaptionTest,
                         ::testing::Values(CaptionCase{0, ""}, CaptionCase{1, " Alanine.SEQ"},
                                           CaptionCase{4, " Aspartate.SEQ  Pka = 3.8"},
                                           CaptionCase{5, " Cyst\xC3\xA9ine.SEQ  Pka = 8.33"},
                                           CaptionCase{12, " Lysine.SEQ  Pka = 10.53"}));

TEST_F(GraphWindowTest, AnUnsetPhiShowsDashesAndThePlotStillDraws) {
  // A sequence of fifty R gives a run whose pHi is left unset. The caption must then fall back to
  // dashes while the curve is still drawn.
  titrate_protein(std::string(50, 'R'));
  const FrmgrafTitr& graph = show_graph();
  EXPECT_EQ(graph.windowTitle(), "pHi = --.--");
  EXPECT_FALSE(graph.surface()->drawn().empty());
}

TEST_F(GraphWindowTest, LoadingSetsTheMarksAndKeepsTheCursorOfTheLastWindow) {
  titrate_protein("GDKHY");
  Workspace& ws = program_workspace();
  ws.cursor = 0;
  FrmgrafTitr& first = show_graph();
  // Loading moves a cursor of 0 onto point 1, the first point of the curve.
  EXPECT_EQ(ws.cursor, 1);
  EXPECT_EQ(ws.mark_width, 50);
  // The cross's height is one fortieth of charge[1] plus the absolute value of charge[1401], the
  // charges at the two ends of the curve.
  EXPECT_DOUBLE_EQ(*ws.mark_height, (ws.charge[1] + std::fabs(ws.charge[1401])) / 40);
  EXPECT_EQ(first.settings().line_width, 2);
  ws.cursor = 640;
  show_graph();
  // A second window reuses an in-range cursor unchanged, so 640 survives the reload.
  EXPECT_EQ(ws.cursor, 640);
}

struct KeyCase {
  int16_t start;
  int key;
  Qt::KeyboardModifiers modifiers;
  int16_t end;
};

class GraphKeyTest : public GraphWindowTest, public ::testing::WithParamInterface<KeyCase> {};

// Each row starts the cursor somewhere, sends one key and expects a new index. Any move must write
// a fresh readout whose pH matches ws.ph at the new cursor.
TEST_P(GraphKeyTest, MovesTheCursorAndRewritesTheReadout) {
  titrate_protein("GDKHY");
  Workspace& ws = program_workspace();
  ws.cursor = GetParam().start;
  FrmgrafTitr& graph = show_graph();
  const std::size_t drawn = graph.surface()->drawn().size();
  graph.key_down(GetParam().key, GetParam().modifiers);
  EXPECT_EQ(ws.cursor, GetParam().end);
  // The count of drawn items must grow: the readout is drawn again rather than left as before.
  EXPECT_GT(graph.surface()->drawn().size(), drawn) << "the readout is written again";
  EXPECT_EQ(shown_ph(graph),
            QString::fromStdString(format_pattern(ws.ph[ws.cursor], "00.00", ".")));
}

INSTANTIATE_TEST_SUITE_P(Table, GraphKeyTest,
                         ::testing::Values(KeyCase{700, Qt::Key_Right, Qt::NoModifier, 705},
                                           KeyCase{700, Qt::Key_Left, Qt::NoModifier, 695},
                                           KeyCase{700, Qt::Key_Right, Qt::ShiftModifier, 750},
                                           KeyCase{700, Qt::Key_Left, Qt::ShiftModifier, 650},
                                           KeyCase{1401, Qt::Key_Right, Qt::NoModifier, 1401},
                                           KeyCase{1, Qt::Key_Left, Qt::NoModifier, 1},
                                           KeyCase{1391, Qt::Key_Right, Qt::ShiftModifier, 1401},
                                           KeyCase{700, Qt::Key_Right, Qt::ControlModifier, 700},
                                           KeyCase{700, Qt::Key_Right,
                                                   Qt::ShiftModifier | Qt::ControlModifier, 700},
                                           KeyCase{700, Qt::Key_Right, Qt::KeypadModifier, 705},
                                           KeyCase{700, Qt::Key_A, Qt::NoModifier, 700}));

struct GoToCase {
  const char* name;
  const char* typed;
  // Worked example: pH 7.4 is 7.4×100+1 = point 741. A pH between points rounds to the nearest, so
  // 3.456 gives 346.6, then point 347, shown as 03.46.
  int16_t point;        // counted by hand: pH 0 is point 1, each 0.01 one more
  // The readout has two integer digits, so 7.4 shows as "07.40".
  const char* readout;  // the pH the readout shows there
};

// "Go to pH..." answered with `typed`.
class GoToFixture : public GraphWindowTest {
 protected:
  void go_to(FrmgrafTitr& graph, const char* typed) {
    // Queues the answer before asking, so go_to_ph finds it waiting instead of opening a real
    // dialog.
    script.typed.push_back(QStringList{typed});
    graph.go_to_ph();
  }
  // The graph of a small protein with its cursor at pH 6.99.
  FrmgrafTitr& graph_before_going() {
    titrate_protein("GDKHY");
    // Point 700 is pH 6.99 under the counting above: (700−1)/100.
    program_workspace().cursor = 700;
    return show_graph();
  }
};

class GoToPhTest : public GoToFixture, public ::testing::WithParamInterface<GoToCase> {};

// The question must name one field, "pH", propose the cursor's current pH and show no message when
// the answer is valid.
TEST_P(GoToPhTest, PutsTheCursorOnTheNearestPointAndRewritesTheReadout) {
  FrmgrafTitr& graph = graph_before_going();
  const Workspace& ws = program_workspace();
  const std::size_t drawn = graph.surface()->drawn().size();
  go_to(graph, GetParam().typed);
  ASSERT_EQ(script.text_questions.size(), 1u);
  EXPECT_EQ(script.text_questions[0].fields, QStringList{"pH"});
  EXPECT_EQ(script.text_questions[0].proposed, QStringList{"6.99"}) << "the cursor's pH";
  EXPECT_TRUE(script.shown.empty());
  EXPECT_EQ(ws.cursor, GetParam().point);
  EXPECT_GT(graph.surface()->drawn().size(), drawn) << "the readout is written again";
  EXPECT_EQ(shown_ph(graph), GetParam().readout);
}

INSTANTIATE_TEST_SUITE_P(Table, GoToPhTest,
                         ::testing::Values(GoToCase{"point", "7.4", 741, "07.40"},
                                           GoToCase{"comma", "7,4", 741, "07.40"},
                                           GoToCase{"blanks and a zero", " 7.40 ", 741, "07.40"},
                                           GoToCase{"whole", "7", 701, "07.00"},
                                           GoToCase{"between points", "3.456", 347, "03.46"},
                                           GoToCase{"zero", "0", 1, "00.00"},
                                           GoToCase{"fourteen", "14", 1401, "14.00"}),
                         row_name<GoToCase>);

struct BadPhCase {
  const char* name;
  const char* typed;
};

class BadPhTest : public GoToFixture, public ::testing::WithParamInterface<BadPhCase> {};

// Any unreadable or out-of-range answer must produce exactly one message. The cursor stays at 700
// and nothing is redrawn.
TEST_P(BadPhTest, SaysWhatIsReadAndLeavesTheCursor) {
  FrmgrafTitr& graph = graph_before_going();
  const Workspace& ws = program_workspace();
  const std::size_t drawn = graph.surface()->drawn().size();
  go_to(graph, GetParam().typed);
  ASSERT_EQ(script.shown.size(), 1u);
  EXPECT_EQ(script.shown[0].text,
            "Give a pH from 0 to 14, as a number such as 7, 7.4 or 7,4. The cursor stays where it "
            "was.");
  EXPECT_EQ(script.shown[0].style, 48);
  EXPECT_EQ(ws.cursor, 700);
  // An equal item count shows that a rejected answer draws nothing, not even the old readout
  // again.
  EXPECT_EQ(graph.surface()->drawn().size(), drawn) << "nothing redrawn";
}

INSTANTIATE_TEST_SUITE_P(Table, BadPhTest,
                         ::testing::Values(BadPhCase{"empty", ""}, BadPhCase{"word", "abc"},
                                           BadPhCase{"above fourteen", "15"},
                                           BadPhCase{"negative", "-1"},
                                           BadPhCase{"not a number", "nan"},
                                           BadPhCase{"two points", "7.4.1"}),
                         row_name<BadPhCase>);

// A free amino acid's readout gives its species at the new pH: Asp's four, worked out here as a
// polyprotic acid from the start-up set's pKa (C-terminus 2.2, side chain 3.8, amine 9.69).
TEST_F(GraphWindowTest, GoingToAPhShowsTheSpeciesThereForAnAminoAcid) {
  // Amino acid 4 is titrated, and its readout lists the four species, each with a percentage.
  titrate_residue_number(4);
  Workspace& ws = program_workspace();
  ws.cursor = 1;
  FrmgrafTitr& graph = show_graph();
  const std::size_t drawn = graph.surface()->drawn().size();
  // A comma answer "3,5" is read as pH 3.5, which is point 351.
  script.typed.push_back(QStringList{"3,5"});
  graph.go_to_ph();
  ASSERT_EQ(ws.cursor, 351);
  std::vector<QString> readout;
  const std::vector<DrawnItem>& items = graph.surface()->drawn();
  // Only text drawn after the go-to, on one fixed baseline, counts as the new readout. Older
  // readouts and the axis labels are left out.
  for (std::size_t i = drawn; i < items.size(); ++i) {
    if (items[i].kind == DrawnItem::Text && std::abs(items[i].p1.y() - (4.4 - 1.25)) < 1e-9) {
      readout.push_back(items[i].text);
    }
  }
  ASSERT_EQ(readout.size(), 8u) << "a label and a percentage for each of four species";
  // The C terminus, the side chain and the N terminus lose their protons independently:
  // species k has lost k of them.
  double lost[3];
  int i = 0;
  // lost[g] is the fraction of group g without its proton at pH 3.5, 1/(1+10^(pKa−pH)). For the C
  // terminus this is 1/(1+10^−1.3) ≈ 0.952, for the side chain 1/(1+10^0.3) ≈ 0.334, and for the
  // amine about 6.5e-7.
  for (double pka : {2.2, 3.8, 9.69}) lost[i++] = 1 / (1 + std::pow(10.0, pka - 3.5));
  double shares[4] = {};
  // Each bit of `state` marks one group as deprotonated, and the eight states are summed by how
  // many groups they lost. Worked: species 1 ≈ 0.952×0.666 + 0.048×0.334 ≈ 0.650, species 0 ≈
  // 0.032, species 2 ≈ 0.318, species 3 ≈ 0.
  for (int state = 0; state < 8; ++state) {
    double share = 1;
    int count = 0;
    for (int g = 0; g < 3; ++g) {
      const bool gone = state & (1 << g);
      share *= gone ? lost[g] : 1 - lost[g];
      count += gone;
    }
    shares[count] += share;
  }
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(readout[2 * k], QString::fromStdString(ws.labels[k]));
    // A 0.5-point tolerance, plus a little slack for floating error, allows for the readout
    // rounding each percentage to a whole or displayed figure.
    EXPECT_NEAR(readout[2 * k + 1].trimmed().toDouble(), 100 * shares[k], 0.5 + 1e-9) << k;
  }
}

// The readout is written over the last one: a shorter charge must not leave digits of a longer
// one behind. The picture at pH 7 is the same whatever the cursor showed before.
TEST_F(GraphWindowTest, AShorterReadoutLeavesNothingOfTheLongerOneBefore) {
  titrate_protein(std::string(20, 'K') + std::string(15, 'E'));
  script.typed.push_back(QStringList{"7"});
  // The reference window goes to pH 7 once, so its picture has never held another readout.
  show_graph().go_to_ph();
  // copy() takes a deep copy of the image, so later drawing cannot change the reference picture.
  const QImage straight = show_graph().picture().copy();
  FrmgrafTitr& graph = show_graph();
  // Going to 14 first writes a longer charge. Going back to 7 must then cover every trace of it.
  for (const char* ph : {"14", "7"}) {
    script.typed.push_back(QStringList{ph});
    graph.go_to_ph();
  }
  // Point 701 is pH 7.00.
  EXPECT_EQ(program_workspace().cursor, 701);
  EXPECT_TRUE(graph.picture() == straight) << "the readout at pH 7 keeps traces of pH 14";
}

TEST_F(GraphWindowTest, GoToPhCancelledOrWithoutACurveLeavesTheCursor) {
  Workspace& ws = program_workspace();
  // With no titration the window still opens. Asking for a pH then gives one message and no
  // question.
  FrmgrafTitr& empty = show_graph();
  empty.go_to_ph();
  ASSERT_EQ(script.shown.size(), 1u);
  EXPECT_EQ(script.shown[0].text,
            "There is no curve to read yet: titrate a sequence or an amino acid first.");
  EXPECT_TRUE(script.text_questions.empty());
  titrate_protein("GDKHY");
  ws.cursor = 700;
  FrmgrafTitr& graph = show_graph();
  // No answer is queued, so the question counts as cancelled.
  graph.go_to_ph();  // the question is cancelled
  EXPECT_EQ(script.text_questions.size(), 1u);
  // A cancelled question adds no message: the count stays at the one from the empty window.
  EXPECT_EQ(script.shown.size(), 1u);
  EXPECT_EQ(ws.cursor, 700);
}

TEST_F(GraphWindowTest, CtrlGAsksForThePhFromTheCursorMenu) {
  titrate_protein("GDKHY");
  FrmgrafTitr& graph = show_graph();
  // The cursor menu must be the last entry of the bar and hold exactly one action.
  QAction* cursor_menu = graph.menuBar()->actions().back();
  ASSERT_NE(cursor_menu->menu(), nullptr);
  EXPECT_EQ(cursor_menu->text(), "C&ursor");
  ASSERT_EQ(cursor_menu->menu()->actions().size(), 1);
  QAction* go_to = cursor_menu->menu()->actions().front();
  EXPECT_EQ(go_to->text(), "&Go to pH...");
  EXPECT_EQ(go_to->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
  QStringList bar;
  for (QAction* action : graph.menuBar()->actions()) bar << action->text();
  EXPECT_EQ(bar, (QStringList{"&File", "&Curve width", "E&xport", "&Predicted pI", "C&ompare",
                              "C&ursor"}));
  // The window must be active before the key is sent, since a window shortcut only fires in the
  // active window.
  QApplication::setActiveWindow(&graph);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&graph));
  script.typed.push_back(QStringList{"2"});
  QTest::keyClick(graph.canvas(), Qt::Key_G, Qt::ControlModifier);
  EXPECT_EQ(script.text_questions.size(), 1u);
  // The answer "2" puts the cursor on 2×100+1 = point 201.
  EXPECT_EQ(program_workspace().cursor, 201);
}

TEST_F(GraphWindowTest, TheMouseMovesTheCursorWithTheLeftButtonAlone) {
  titrate_protein("GDKHY");
  Workspace& ws = program_workspace();
  ws.cursor = 700;
  FrmgrafTitr& graph = show_graph();
  // x = 300.4 rounds down to point 300.
  graph.mouse_at(Qt::LeftButton, device_of(graph, 300.4, 0));
  EXPECT_EQ(ws.cursor, 300);
  graph.mouse_at(Qt::LeftButton, device_of(graph, 500.5, 0));
  // x = 500.5 is a tie, and the expected 500 shows ties round to the even point.
  EXPECT_EQ(ws.cursor, 500) << "halves go to even";
  graph.mouse_at(Qt::RightButton, device_of(graph, 900, 0));
  // The right button, alone or with the left, must not move the cursor.
  graph.mouse_at(Qt::LeftButton | Qt::RightButton, device_of(graph, 900, 0));
  EXPECT_EQ(ws.cursor, 500);
  // Positions left of point 1 or right of point 1401 clamp to the ends of the curve.
  graph.mouse_at(Qt::LeftButton, device_of(graph, -150, 0));
  EXPECT_EQ(ws.cursor, 1) << "the left margin";
  graph.mouse_at(Qt::LeftButton, device_of(graph, 1450, 0));
  EXPECT_EQ(ws.cursor, 1401) << "right of the last point";
  // Raw device positions far outside the cursor's 16-bit range must still clamp to 1 and 1401.
  graph.mouse_at(Qt::LeftButton, QPointF(-1e9, 0));
  EXPECT_EQ(ws.cursor, 1);
  graph.mouse_at(Qt::LeftButton, QPointF(1e12, 0));
  EXPECT_EQ(ws.cursor, 1401);
}

TEST_F(GraphWindowTest, WithoutACurveTheMouseIsIgnored) {
  // As after a first run that stopped at a warning: the window shows, but there is no curve.
  Workspace& ws = program_workspace();
  // npoints of 0 shows that no titration has run in this test.
  ASSERT_EQ(ws.npoints, 0);
  FrmgrafTitr& graph = show_graph();
  const int16_t cursor = ws.cursor;
  const std::size_t drawn = graph.surface()->drawn().size();
  // Clicks both inside and outside the plot leave the cursor and the drawing alone when there is
  // no curve.
  for (const double x : {-50.0, 0.0, 1.0, 300.0}) graph.mouse_at(Qt::LeftButton, QPointF(x, 100));
  EXPECT_EQ(ws.cursor, cursor);
  EXPECT_EQ(graph.surface()->drawn().size(), drawn) << "no readout written";
}

TEST_F(GraphWindowTest, ThePictureTakesTheWholeClientArea) {
  titrate_protein("GDKHY");
  FrmgrafTitr& graph = show_anew<FrmgrafTitr>();
  // Pending events are processed first, so the layout has given the canvas its size before the
  // picture is measured.
  QCoreApplication::processEvents();
  EXPECT_EQ(graph.picture().size(), design_size(7308, 9864));
}

TEST_F(GraphWindowTest, ThePrintedPageShowsTheCrosses) {
  titrate_protein("GDKHY");
  Workspace& ws = program_workspace();
  ws.cursor = 700;
  FrmgrafTitr& graph = show_graph();
  // A 1700×2200 page stands in for a printer, so the printed pixels can be read back.
  QImage page(1700, 2200, QImage::Format_RGB32);  // a letter page at 200 dots per inch
  page.setDotsPerMeterX(7874);
  page.setDotsPerMeterY(7874);
  graph.print_on(page);
  // The page shows the same plane as the window, stretched to its size.
  const auto on_page = [&](QPointF on_screen) {
    return QPoint(qRound(on_screen.x() * page.width() / graph.picture().width()),
                  qRound(on_screen.y() * page.height() / graph.picture().height()));
  };
  // The curve is plotted at −charge, so the cross sits at y = −charge[700] around point 700.
  const double y = -ws.charge[700];
  // Up the vertical stroke, away from the curve and the grid, the window's picture is blank.
  for (const double along : {-0.8, -0.6, -0.4}) {
    const QPointF on_screen = device_of(graph, 700, y + along * *ws.mark_height);
    // The window's picture() excludes the cross and must be white there, while the page must be
    // black. The cross is drawn only on the print.
    EXPECT_EQ(graph.picture().pixelColor(on_screen.toPoint()), QColor(255, 255, 255)) << along;
    EXPECT_EQ(page.pixelColor(on_page(on_screen)), QColor(0, 0, 0)) << "vertical stroke " << along;
  }
  for (const double along : {-0.8, -0.4, 0.4, 0.8}) {
    // The horizontal stroke is probed at fractions of mark_width (50 points) on each side of the
    // cursor.
    const QPointF across = device_of(graph, 700 + along * ws.mark_width, y);
    EXPECT_EQ(page.pixelColor(on_page(across)), QColor(0, 0, 0)) << "horizontal stroke " << along;
  }
}

TEST_F(GraphWindowTest, TheSavedPictureHoldsTheReadoutButNoCross) {
  titrate_protein("GDKHY");
  Workspace& ws = program_workspace();
  ws.cursor = 700;
  FrmgrafTitr& graph = show_graph();
  graph.mnu_graf_Click(FrmgrafTitr::GRAPH_SAVE);
  EXPECT_TRUE(script.shown.empty());
  const QImage saved(QString::fromStdString(path_of("phi.BMP")));
  ASSERT_FALSE(saved.isNull());
  EXPECT_EQ(saved.size(), graph.picture().size());
  // A point on the cross's vertical stroke, well off the curve.
  const QPoint stroke = device_of(graph, 700, -ws.charge[700] - 0.8 * *ws.mark_height).toPoint();
  // window_image() holds the cross, so the stroke pixel is black there but white in the saved
  // file.
  EXPECT_EQ(graph.window_image().pixelColor(stroke), QColor(0, 0, 0));
  EXPECT_EQ(saved.pixelColor(stroke), QColor(255, 255, 255));
  // The readout is there: the saved picture equals the window's picture, pixel for pixel.
  EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), graph.picture());

  ws.cursor = 100;
  // From cursor 100, Right moves to 105, which changes the readout before the second save.
  graph.key_down(Qt::Key_Right, Qt::NoModifier);
  graph.mnu_graf_Click(FrmgrafTitr::GRAPH_SAVE);
  EXPECT_EQ(
      QImage(QString::fromStdString(path_of("phi.BMP"))).convertToFormat(QImage::Format_RGB32),
      graph.picture())
      << "saving again replaces the file";
}

TEST_F(GraphWindowTest, AResiduePictureIsSavedInTheWorkingDirectory) {
  titrate_residue_number(1);
  FrmgrafTitr& graph = show_graph();
  graph.mnu_graf_Click(FrmgrafTitr::GRAPH_SAVE);
  // For an amino acid run, the picture lands in the test's working directory `dir`.
  EXPECT_TRUE(std::filesystem::exists(dir / "phi.BMP"));
}

TEST_F(GraphWindowTest, AnUnwritableFolderGetsAMessageNamingTheFile) {
  titrate_protein("GDKHY");
  // report_path points into a folder that does not exist, so writing phi.BMP next to it must fail
  // and be reported.
  program_workspace().report_path = path_of("no-such-folder/p.TIT");
  FrmgrafTitr& graph = show_graph();
  graph.mnu_graf_Click(FrmgrafTitr::GRAPH_SAVE);
  ASSERT_EQ(script.shown.size(), 1u);
  EXPECT_TRUE(script.shown[0].text.contains("phi.BMP"));
  // The failure message must name the file and carry the program's caption.
  EXPECT_EQ(script.shown[0].caption, "Solvane");
}

TEST_F(GraphWindowTest, TheClipboardReceivesThePictureWithoutCrosses) {
  titrate_protein("GDKHY");
  FrmgrafTitr& graph = show_graph();
  graph.mnu_graf_Click(FrmgrafTitr::GRAPH_COPY);
  EXPECT_TRUE(script.shown.empty());
  // The clipboard gets picture(), the image without the cross.
  EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
            graph.picture());
}

TEST_F(GraphWindowTest, PrintingWithoutAPrinterSaysSo) {
  // The test only makes sense on a machine without a default printer, so it skips otherwise.
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this machine has a printer";
  titrate_protein("GDKHY");
  FrmgrafTitr& graph = show_graph();
  graph.mnu_graf_Click(FrmgrafTitr::GRAPH_PRINT);
  ASSERT_EQ(script.shown.size(), 1u);
  EXPECT_TRUE(script.shown[0].text.contains("printer"));
  EXPECT_EQ(script.shown[0].caption, "Solvane");
}

TEST_F(GraphWindowTest, PrintsTheSameDrawingOntoAPage) {
  titrate_residue_number(4);
  FrmgrafTitr& graph = show_graph();
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(path_of("graph.pdf")));
  graph.print_on(printer);
  // A PDF of more than 2000 bytes shows that something beyond an empty page was drawn.
  EXPECT_GT(std::filesystem::file_size(dir / "graph.pdf"), 2000u);
}

TEST_F(GraphWindowTest, CurveWidthRedrawsAndCloseUnloads) {
  titrate_protein("GDKHY");
  FrmgrafTitr& graph = show_graph();
  QMenu* width_menu = graph.menuBar()->actions()[1]->menu();
  ASSERT_NE(width_menu, nullptr);
  EXPECT_EQ(graph.menuBar()->actions()[1]->text(), "&Curve width");
  // The third width entry gives line width 3, and the redraw must draw at least one item that
  // wide.
  width_menu->actions()[2]->trigger();
  EXPECT_EQ(graph.settings().line_width, 3);
  bool wide = false;
  for (const DrawnItem& item : graph.surface()->drawn()) wide |= item.width == 3;
  EXPECT_TRUE(wide);
  QStringList items;
  for (QAction* action : graph.menuBar()->actions()[0]->menu()->actions()) items << action->text();
  // The File menu's four entries, in this order.
  EXPECT_EQ(items, (QStringList{"&Print", "&Save (*.BMP)", "&Transfer to clipboard", "&Close"}));
  graph.mnu_graf_Click(FrmgrafTitr::GRAPH_CLOSE);
  // Closing unloads the form, so no FrmgrafTitr can be found afterwards.
  EXPECT_EQ(find_form<FrmgrafTitr>(), nullptr);
}

TEST_F(GraphWindowTest, ADoubleClickStretchesANormalWindowToTheScreenWidth) {
  titrate_protein("GDKHY");
  FrmgrafTitr& graph = show_graph();
  graph.move(100, 80);
  program_workspace().cursor = 700;
  const QPoint at = device_of(graph, 300, 0).toPoint();
  // A double-click arrives as a press, a release, then the double-click itself.
  QTest::mouseClick(graph.canvas(), Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseDClick(graph.canvas(), Qt::LeftButton, Qt::NoModifier, at);
  // The cursor is checked to ±1, since the target was rounded to a whole pixel before the click.
  EXPECT_NEAR(program_workspace().cursor, 300, 1) << "the first press moved the cursor";
  const QRect screen = graph.screen()->geometry();
  // A normal window stretches to the screen's left edge and full width, while keeping its top at y
  // = 80.
  EXPECT_EQ(graph.frameGeometry().left(), screen.left());
  EXPECT_EQ(graph.frameGeometry().width(), screen.width());
  EXPECT_EQ(graph.y(), 80);
  graph.showMaximized();
  const QRect maximised = graph.geometry();
  // A maximised window must keep its geometry on a double-click.
  QTest::mouseDClick(graph.canvas(), Qt::LeftButton, Qt::NoModifier, at);
  EXPECT_EQ(graph.geometry(), maximised);
}

TEST_F(GraphWindowTest, ResizingRedrawsAtTheNewSize) {
  titrate_protein("GDKHY");
  FrmgrafTitr& graph = show_graph();
  graph.resize(500, 400);
  QCoreApplication::processEvents();
  // After a resize, the picture must be redrawn at the canvas's new size.
  EXPECT_EQ(graph.picture().size(), graph.canvas()->size());
}

// Two runs in one graph: each curve in its own colour, named in a legend; the run's own in the
// Parts' light red.
TEST_F(GraphWindowTest, ComparedResultsAreDrawnEachInItsColourWithALegend) {
  titrate_protein("GDKHYKKRE");
  const std::shared_ptr<const TitrationResult> first = program_workspace().titration;
  titrate_protein("DDEEYCHK");
  const std::shared_ptr<const TitrationResult> second = program_workspace().titration;
  ASSERT_TRUE(first && second);
  // The window opens on the first run, and the second run is added as a compared curve.
  FrmgrafTitr& graph = show_graph_anew(first);
  graph.resize(900, 700);
  graph.set_recording(true);
  graph.add_compared(second);
  const auto segments_in = [&](const QColor& colour) {
    int count = 0;
    for (const DrawnItem& item : graph.surface()->drawn()) {
      count += item.kind == DrawnItem::Line && item.colour == colour;
    }
    return count;
  };
  const QColor own(255, 0, 0);  // palette index 12
  const QColor compared = TitrationPlot::look_colour(1);
  // A curve of kCurvePoints points draws kCurvePoints−1 segments, and one more line is its legend
  // sample.
  EXPECT_EQ(segments_in(own), kCurvePoints - 1 + 1) << "the run's curve, and its legend line";
  EXPECT_EQ(segments_in(compared), kCurvePoints - 1 + 1) << "the compared curve and its line";
  // The compared curve is the second run's, point by point.
  std::vector<QPointF> points;
  for (const DrawnItem& item : graph.surface()->drawn()) {
    // Each segment starts at one curve point, so the start points of the compared colour follow
    // the second run point by point. The legend line comes last.
    if (item.kind == DrawnItem::Line && item.colour == compared) points.push_back(item.p1);
  }
  ASSERT_EQ(points.size(), static_cast<std::size_t>(kCurvePoints));
  for (int n = 1; n < kCurvePoints; n += 100) {
    // Every hundredth point is sampled, with x the point index and y the negated charge of the
    // second run.
    EXPECT_EQ(points[static_cast<std::size_t>(n - 1)], QPointF(n, -second->curve.charge[n])) << n;
  }
  QStringList legend;
  for (const DrawnItem& item : graph.surface()->drawn()) {
    if (item.kind == DrawnItem::Text && item.text.startsWith("p.SEQ")) legend << item.text;
  }
  // Both runs come from the same file and set, so the two legend entries read alike.
  EXPECT_EQ(legend, (QStringList{"p.SEQ (default)", "p.SEQ (default)"}));
  graph.clear_compared();
  EXPECT_EQ(segments_in(compared), 0) << "without compared curves, the graph is the run's alone";
  // Once the compared curves are cleared, the run's own curve is drawn again without its legend
  // line.
  EXPECT_EQ(segments_in(own), kCurvePoints - 1) << "and it has no legend";
}

// A figure for a file and a page for a printer are drawn from the run; the workspace, the
// cursor out of the curve's range included, stays exactly as it was.
TEST_F(GraphWindowTest, ExportingAndPrintingChangeNoWorkspaceField) {
  titrate_protein("GDKHYKKRE");
  FrmgrafTitr& graph = show_graph();
  program_workspace().cursor = 5000;  // beyond the last point: a drawing would pull it in
  // A copy of the whole workspace is taken, to be compared field by field after the exports and
  // the print.
  const Workspace before = program_workspace();
  // Queued file names answer the save dialog, one for SVG and one for PNG.
  script.saved_as.push_back(QByteArray::fromStdString(path_of("figure.svg")));
  graph.export_figure();
  script.saved_as.push_back(QByteArray::fromStdString(path_of("figure.png")));
  graph.export_figure();
  QImage page(800, 1000, QImage::Format_RGB32);
  graph.print_on(page);
  // Exporting to both formats and printing onto an image must leave every workspace field, the
  // out-of-range cursor included, as it was.
  EXPECT_TRUE(program_workspace() == before);
  EXPECT_EQ(program_workspace().cursor, 5000);
  EXPECT_TRUE(script.shown.empty());
}

}  // namespace
}  // namespace solvane::testing
