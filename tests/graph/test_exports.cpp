// The graph window's figures and data: the formats they are written in, what they hold, and
// what the user hears when a file cannot be written.
#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "core/figure.h"
#include "core/pka_table.h"
#include "core/prediction_models.h"
#include "graph/figure.h"
#include "graph/frmgraf_titr.h"
#include "plot_fixture.h"

namespace solvane::testing {
namespace {

class ExportTest : public PlotTest {
 protected:
  FrmgrafTitr& graph_of_protein() {
    titrate_protein("GDKHYKKRE");
    return shown_graph();
  }
  FrmgrafTitr& shown_graph() {
    FrmgrafTitr& graph = show_anew<FrmgrafTitr>();
    graph.resize(900, 700);
    graph.form_resize();
    return graph;
  }
  // Saves as `name` through the scripted save dialog.
  void save_as(const std::string& name) {
    script.saved_as.push_back(QByteArray::fromStdString(path_of(name)));
  }
  // The text pdftotext finds in a PDF file: text drawn as text, not as pixels.
  std::string text_of_pdf(const std::string& name) const {
    return command_output("pdftotext '" + path_of(name) + "' -");
  }
  // The value of a "Name:   value" line of pdfinfo's output.
  static std::string field_of(const std::string& info, const std::string& name) {
    const std::size_t at = info.find(name);
    if (at == std::string::npos) return {};
    const std::size_t start = info.find_first_not_of(' ', at + name.size());
    return info.substr(start, info.find('\n', start) - start);
  }
  // What a command of Debian's poppler-utils prints.
  static std::string command_output(const std::string& command) {
    std::FILE* pipe = ::popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr) << command << ": poppler-utils is needed";
    std::string text;
    char chunk[4096];
    for (std::size_t got; pipe && (got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) {
      text.append(chunk, got);
    }
    if (pipe) ::pclose(pipe);
    return text;
  }
};

TEST_F(ExportTest, APngHasTheSizeAndResolutionGivenTheWindowsProposed) {
  FrmgrafTitr& graph = graph_of_protein();
  save_as("print.PNG");
  script.sizes.push_back(FigureSize{1920, 1080, 300});
  graph.export_figure();
  ASSERT_EQ(script.proposed_sizes.size(), 1u);
  EXPECT_EQ(script.proposed_sizes[0].width, graph.picture().width()) << "the window's size";
  EXPECT_EQ(script.proposed_sizes[0].height, graph.picture().height());
  const QImage saved(QString::fromStdString(path_of("print.PNG")));
  EXPECT_EQ(saved.size(), QSize(1920, 1080));
  EXPECT_EQ(qRound(saved.dotsPerMeterX() * 0.0254), 300);
  EXPECT_TRUE(script.shown.empty());
}

// The figure is the shared renderer's, of the run and every compared curve; the screen's
// readout and crosses are in no figure.
TEST_F(ExportTest, AFigureIsTheSharedRenderersDrawingOfEveryCurveShown) {
  titrate_protein("DDEEYCHK");
  const std::shared_ptr<const TitrationResult> other = program_workspace().titration;
  FrmgrafTitr& graph = graph_of_protein();
  graph.add_compared(other);
  save_as("two.svg");
  script.sizes.push_back(FigureSize{800, 600, 96});
  graph.export_figure();
  // Named as the window's legend names them, by the file's name rather than its whole path.
  std::vector<TitrationResult> shown = {*graph.titration(), *other};
  for (TitrationResult& result : shown) result.request.name = "p.SEQ";
  EXPECT_EQ(read("two.svg"),
            render::render_figure(describe_figure(shown), render::FileFormat::Svg, {800, 600, 96}));
  const std::string svg = read("two.svg");
  EXPECT_EQ(svg.find("Net charge 0"), std::string::npos) << "no cursor readout";
  EXPECT_EQ(svg.find("<image"), std::string::npos) << "nothing is a bitmap";
}

// The same record and settings make the same figure in both programs, byte for byte.
TEST_F(ExportTest, TheSameRecordGivesSolvaneTitratesSvg) {
  write("p.SEQ", ">p\r\nGDKHYKKRE\r\n");
  FrmgrafTitr& graph = graph_of_protein();
  save_as("desktop.svg");
  script.sizes.push_back(FigureSize{1600, 1200, 300});
  graph.export_figure();
  const std::string command = "cd '" + dir.string() +
                              "' && LC_ALL=C '" SOLVANE_TITRATE
                              "' --figure cli.svg --figure-size 1600x1200 --dpi 300 p.SEQ";
  ASSERT_EQ(std::system((command + " > /dev/null").c_str()), 0) << command;
  const std::string desktop = read("desktop.svg");
  ASSERT_FALSE(desktop.empty());
  EXPECT_EQ(desktop, read("cli.svg"));
}

TEST_F(ExportTest, APdfKeepsTextAsTextOnAPageOfTheFiguresSize) {
  FrmgrafTitr& graph = graph_of_protein();
  save_as("curve.pdf");
  script.sizes.push_back(FigureSize{1200, 900, 150});
  graph.export_figure();
  const std::string pdf = read("curve.pdf");
  ASSERT_EQ(pdf.rfind("%PDF", 0), 0u);
  // 1200 x 900 pixels at 150 dpi: 8 x 6 inches, 576 x 432 points.
  const std::string info = command_output("pdfinfo '" + path_of("curve.pdf") + "'");
  EXPECT_EQ(field_of(info, "Page size:"), "576 x 432 pts") << info;
  const std::string text = text_of_pdf("curve.pdf");
  EXPECT_NE(text.find("Net charge"), std::string::npos) << text;
  EXPECT_NE(text.find("pH"), std::string::npos);
}

struct PageCase {
  const char* name;
  FigureSize size;
  std::string page;  // as pdfinfo gives it
};

class PdfPageTest : public ExportTest, public ::testing::WithParamInterface<PageCase> {};

// The page is the figure's size, from the smallest page to the largest that readers take; a size
// beyond is refused (ExportRefusalTest).
TEST_P(PdfPageTest, IsExactlyTheFiguresSize) {
  FrmgrafTitr& graph = graph_of_protein();
  save_as("page.pdf");
  script.sizes.push_back(GetParam().size);
  graph.export_figure();
  ASSERT_TRUE(script.shown.empty()) << script.shown[0].text.toStdString();
  const std::string info = command_output("pdfinfo '" + path_of("page.pdf") + "'");
  EXPECT_EQ(field_of(info, "Page size:"), GetParam().page + " pts") << info;
  EXPECT_EQ(field_of(info, "Pages:"), "1") << info;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PdfPageTest,
    ::testing::Values(PageCase{"Smallest", FigureSize{171, 128, 72}, "171 x 128"},
                      PageCase{"Letter", FigureSize{1200, 900, 150}, "576 x 432"},
                      PageCase{"Largest", FigureSize{20000, 10000, 100}, "14400 x 7200"}),
    row_name<PageCase>);

struct RefusalCase {
  const char* name;
  std::string file;  // in the scratch folder; empty: the dialog is cancelled
  bool cancel_size;
  std::string message;  // {dir} for the scratch folder; empty: nothing said
  std::optional<FigureSize> size = std::nullopt;  // given in the size dialog
};

class ExportRefusalTest : public ExportTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ExportRefusalTest, WritesNothingAndSaysWhy) {
  FrmgrafTitr& graph = graph_of_protein();
  if (!GetParam().file.empty()) save_as(GetParam().file);
  if (GetParam().cancel_size) script.sizes.push_back(std::nullopt);
  if (GetParam().size) script.sizes.push_back(GetParam().size);
  const auto before = std::distance(std::filesystem::directory_iterator(dir), {});
  graph.export_figure();
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), before);
  if (GetParam().message.empty()) {
    EXPECT_TRUE(script.shown.empty());
    return;
  }
  ASSERT_EQ(script.shown.size(), 1u);
  std::string expected = GetParam().message;
  if (const auto at = expected.find("{dir}"); at != std::string::npos) {
    expected.replace(at, 5, dir.string());
  }
  EXPECT_EQ(script.shown[0].text.toStdString(), expected);
  EXPECT_EQ(script.shown[0].style, 48);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ExportRefusalTest,
    ::testing::Values(
        RefusalCase{"DialogCancelled", "", false, ""},
        RefusalCase{"SizeCancelled", "c.png", true, ""},
        RefusalCase{"UnknownFormat", "c.gif", false,
                    "A figure is written as SVG, PDF or PNG: give its file a name ending in .svg, "
                    ".pdf or .png."},
        RefusalCase{"MissingFolder", "no/such/c.svg", false,
                    "The figure could not be saved as {dir}/no/such/c.svg: No such file or "
                    "directory."},
        // A PNG this large once left a 0-byte file where the earlier one was.
        RefusalCase{"PngBeyondItsPixels", "c.png", false,
                    "The figure could not be made: a PNG holds at most 36 million pixels; "
                    "20000x20000 is 400000000 pixels. The file was not written.",
                    FigureSize{20000, 20000, 96}},
        // A figure smaller than a narrow column overlapped its labels; only a page under 3
        // points was refused.
        RefusalCase{"PdfPageTooSmall", "c.pdf", false,
                    "The figure could not be made: a figure of 16x16 pixels at 2400 dpi would be "
                    "0.2 x 0.2 mm; a figure is at least 60 x 45 mm, so that its labels fit: at "
                    "2400 dpi, at least 5670x4252 pixels. The file was not written.",
                    FigureSize{16, 16, 2400}},
        RefusalCase{"PdfPageTooLarge", "c.pdf", false,
                    "The figure could not be made: a figure of 20000x600 pixels at 36 dpi would "
                    "be a page of 40000.0 x 1200.0 points; a page's sides are at most 14400 "
                    "points (width x 72 / dpi). The file was not written.",
                    FigureSize{20000, 600, 36}}),
    row_name<RefusalCase>);

TEST_F(ExportTest, ARefusedFigureLeavesTheEarlierFileAsItWas) {
  FrmgrafTitr& graph = graph_of_protein();
  write("kept.png", "the earlier figure");
  save_as("kept.png");
  script.sizes.push_back(FigureSize{20000, 20000, 300});
  graph.export_figure();
  ASSERT_EQ(script.shown.size(), 1u);
  EXPECT_EQ(read("kept.png"), "the earlier figure");
  EXPECT_EQ(script.size_limits,
            std::vector<QString>{"A figure is at least 60 x 45 mm, so that its labels fit. A PNG "
                                 "holds at most 36 million pixels."})
      << "the size dialog says what it takes";
}

// A pipe that nobody reads once held the whole program; a reader that stopped early ended it.
TEST_F(ExportTest, APipeOrADeviceIsRefusedWithoutWaiting) {
  FrmgrafTitr& graph = graph_of_protein();
  ASSERT_EQ(::mkfifo(path_of("pipe.csv").c_str(), 0600), 0);
  save_as("pipe.csv");
  graph.export_data();
  script.saved_as.push_back("/dev/null");
  graph.export_data();
  ASSERT_EQ(script.shown.size(), 2u);
  EXPECT_EQ(script.shown[0].text.toStdString(), "The curves' data could not be saved as " +
                                                    path_of("pipe.csv") +
                                                    ": is a pipe or a device, not a file.");
  EXPECT_EQ(script.shown[1].text.toStdString(),
            "The curves' data could not be saved as /dev/null: is a pipe or a device, not a file.");
}

TEST_F(ExportTest, TheSaveDialogProposesTheReportsNameWithTheFormatsExtension) {
  FrmgrafTitr& graph = graph_of_protein();
  graph.export_figure();
  graph.export_data();
  EXPECT_EQ(script.suggested,
            (std::vector<QByteArray>{QByteArray::fromStdString(path_of("p.svg")),
                                     QByteArray::fromStdString(path_of("p.csv"))}));
  EXPECT_EQ(script.filters[0].toStdString(),
            "Export figure|SVG figure (*.svg)|*.svg|PDF document (*.pdf)|*.pdf|PNG image "
            "(*.png)|*.png");
}

// Rows of a CSV table split at its commas (no field here holds one).
std::vector<std::vector<std::string>> rows_of(const std::string& csv) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(csv);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields;
    std::istringstream row(line);
    for (std::string field; std::getline(row, field, ',');) fields.push_back(field);
    rows.push_back(fields);
  }
  return rows;
}

// One header row, then every curve's rows, which spreadsheets and pandas read as they come; the
// numbers read back as the curves' own, to the last bit, and the notes lie beside the table.
TEST_F(ExportTest, TheDataAreEveryCurveInOneTableWithNotesBeside) {
  FrmgrafTitr& graph = graph_of_protein();
  const auto sets = pka_sets_in_menu_order();
  const auto tanford = std::find_if(
      sets.begin(), sets.end(), [](const BuiltinPkaSet* set) { return set->name == "tanford"; });
  script.picks.push_back(static_cast<int>(tanford - sets.begin()));
  graph.compare_with_set();
  ASSERT_EQ(graph.compared().size(), 1u);
  save_as("curve.csv");
  graph.export_data();
  const auto rows = rows_of(read("curve.csv"));
  ASSERT_EQ(rows.size(), 1u + 2 * 1401);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"record", "set", "pH", "charge"}));
  const Workspace& ws = program_workspace();
  const TitrationCurve& compared = graph.compared()[0].titration->curve;
  for (int n = 1; n <= 1401; ++n) {
    const auto& own = rows[static_cast<std::size_t>(n)];
    const auto& other = rows[static_cast<std::size_t>(1401 + n)];
    char label[16];
    std::snprintf(label, sizeof label, "%d.%02d", (n - 1) / 100, (n - 1) % 100);
    ASSERT_EQ(own, (std::vector<std::string>{path_of("p.SEQ"), "default", label, own[3]})) << n;
    ASSERT_EQ(std::strtod(own[3].c_str(), nullptr), ws.charge[n]) << n;
    ASSERT_EQ(other[1], "tanford") << n;
    ASSERT_EQ(std::strtod(other[3].c_str(), nullptr), compared.charge[n]) << n;
  }
  const auto notes = rows_of(read("curve-notes.txt"));
  ASSERT_EQ(notes.size(), 4u);
  EXPECT_EQ(read("curve-notes.txt").substr(0, read("curve-notes.txt").find('\n')),
            "sequence: " + path_of("p.SEQ") + " (AA 1 to 9)");
  EXPECT_EQ(read("curve-notes.txt").find("# "), std::string::npos);
}

// The save dialog asks about the table alone: notes that would replace a file of the user's are
// asked about too, and No writes neither file.
struct NotesCase {
  const char* name;
  Answer answer;
  bool written;
};

class ExistingNotesTest : public ExportTest, public ::testing::WithParamInterface<NotesCase> {};

TEST_P(ExistingNotesTest, AreAskedAboutBeforeBeingReplaced) {
  FrmgrafTitr& graph = graph_of_protein();
  write("data-notes.txt", "my own notes");
  script.answers.push_back(GetParam().answer);
  save_as("data.csv");
  graph.export_data();
  ASSERT_EQ(script.shown.size(), 1u);
  EXPECT_EQ(script.shown[0].text.toStdString(), "The notes beside the table go to " +
                                                    path_of("data-notes.txt") +
                                                    ", which already exists. Replace it?");
  EXPECT_EQ(script.shown[0].style, 36);
  EXPECT_EQ(std::filesystem::exists(path_of("data.csv")), GetParam().written);
  EXPECT_EQ(read("data-notes.txt") == "my own notes", !GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(Table, ExistingNotesTest,
                         ::testing::Values(NotesCase{"yes_replaces", Answer::Yes, true},
                                           NotesCase{"no_writes_nothing", Answer::No, false}),
                         row_name<NotesCase>);

TEST_F(ExportTest, NotesThatCannotBeWrittenLeaveNoTableEither) {
  FrmgrafTitr& graph = graph_of_protein();
  std::filesystem::create_directory(path_of("data-notes.txt"));
  script.answers.push_back(Answer::Yes);
  save_as("data.csv");
  graph.export_data();
  ASSERT_EQ(script.shown.size(), 2u);
  EXPECT_TRUE(script.shown[1].text.startsWith("The notes on the data could not be saved"));
  EXPECT_FALSE(std::filesystem::exists(path_of("data.csv")));
}

TEST_F(ExportTest, TheDataOfAResidueNameEachSpeciesWithoutBlanksOrSigns) {
  titrate_residue_number(4);  // aspartate: four species
  FrmgrafTitr& graph = shown_graph();
  save_as("asp.csv");
  graph.export_data();
  const auto rows = rows_of(read("asp.csv"));
  ASSERT_EQ(rows.size(), 1402u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"record", "set", "pH", "charge", "Asp_plus",
                                               "Asp_plus_minus", "Asp_minus", "Asp_minus_minus"}));
  const Workspace& ws = program_workspace();
  ASSERT_EQ(rows[1].size(), 8u);
  for (int s = 0; s < 4; ++s) {
    EXPECT_EQ(std::strtod(rows[1][4 + static_cast<std::size_t>(s)].c_str(), nullptr),
              ws.fractions[s][1])
        << s;
  }
  EXPECT_EQ(read("asp-notes.txt").rfind("residue: Asp, as a free amino acid\n", 0), 0u);
}

TEST_F(ExportTest, ThePredictedPiOfAProteinIsToldBesideItsPhi) {
  FrmgrafTitr& graph = graph_of_protein();
  graph.show_predicted_pi();
  ASSERT_EQ(script.shown.size(), 1u);
  const Workspace& ws = program_workspace();
  const QString text = script.shown[0].text;
  EXPECT_TRUE(text.startsWith("Predicted measured pI: " + QString::fromStdString(format_pattern(
                                                              *predicted_pi_of(ws), "0.00", "."))))
      << text.toStdString();
  EXPECT_TRUE(text.contains("The curve's pHi: " +
                            QString::fromStdString(format_pattern(*ws.phi, "0.00", "."))));
  // The intervals that hold 80 and 95 % of measured pI, and what they mean.
  for (const double share : {0.8, 0.95}) {
    const auto interval = predicted_interval(*ws.titration->prediction, share);
    ASSERT_TRUE(interval.has_value());
    const QString line =
        QString::number(static_cast<int>(share * 100 + 0.5)) +
        " % interval: " + QString::fromStdString(format_pattern(interval->low, "0.00", ".")) +
        " to " + QString::fromStdString(format_pattern(interval->high, "0.00", "."));
    EXPECT_TRUE(text.contains(line)) << text.toStdString();
  }
  EXPECT_TRUE(text.contains("80 % have their measured pI inside the first interval"));
  EXPECT_TRUE(text.contains("(peptide model)")) << "GDKHYKKRE is a peptide";
  EXPECT_EQ(script.shown[0].style, 64);
}

// An interval over the whole pH range says why; a prediction with chain settings in use says it
// reads the chain as written.
TEST_F(ExportTest, ThePredictedPiSaysWhatItsIntervalAndChainSettingsMean) {
  const std::string ykff =  // YKFF_ECOLI, whose charge hardly changes near its pI
      "MTQSVLLPPGPFTRRQAQAVTTTYSNITLEDDQGSHFRLVVRDTEGRMVWRAWNFEPDAGEGLNRYIRTSGIRTDTATR";
  titrate_protein(ykff);
  shown_graph().show_predicted_pi();
  const auto interval = predicted_interval(*program_workspace().titration->prediction, 0.95);
  ASSERT_TRUE(interval && interval->low <= 0 && interval->high >= 14);
  ASSERT_EQ(script.shown.size(), 1u);
  EXPECT_TRUE(script.shown[0].text.contains(
      "The chain's charge hardly changes with the pH near its predicted pI: the measured pI could "
      "lie anywhere from 0 to 14."))
      << script.shown[0].text.toStdString();
  EXPECT_FALSE(script.shown[0].text.contains("as written"));

  program_workspace().chain.disulfides = 1;
  titrate_protein("KVFGRCELAAAMKRHGLDNYRGYSLGNWVCAAKFESNFNTQATNRNTDGSTDYGILQINSRWWCNDGRTP");
  shown_graph().show_predicted_pi();
  ASSERT_EQ(script.shown.size(), 2u);
  EXPECT_TRUE(script.shown[1].text.contains(
      "The predicted pI is for the chain as written: the chain settings change the curve and its "
      "pHi, not the prediction."))
      << script.shown[1].text.toStdString();
}

// A side whose fitted model did not beat its reference set on the held-out records gives that
// set's exact pI, and the message names it so.
TEST_F(ExportTest, ThePredictedPiOfALongChainNamesWhatGivesIt) {
  titrate_protein(std::string(30, 'K') + std::string(40, 'E'));
  FrmgrafTitr& graph = shown_graph();
  graph.show_predicted_pi();
  ASSERT_EQ(script.shown.size(), 1u);
  const bool model_ships = prediction_models().protein_model_ships;
  EXPECT_TRUE(
      script.shown[0].text.contains(model_ships ? "(protein model)" : "(exact pI of ipc2_protein)"))
      << script.shown[0].text.toStdString();
  EXPECT_TRUE(script.shown[0].text.contains("held out of every choice"));
}

}  // namespace
}  // namespace solvane::testing
