// The graph window's figures and data: the formats they are written in, what they hold, and
// what the user hears when a file cannot be written.
#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>

#include <sys/stat.h>

#include <cstdio>
#include <sstream>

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

TEST_F(ExportTest, APngAtTheWindowsSizeIsTheWindowsPicture) {
  FrmgrafTitr& graph = graph_of_protein();
  save_as("curve.png");
  graph.export_figure();
  ASSERT_EQ(script.proposed_sizes.size(), 1u);
  EXPECT_EQ(script.proposed_sizes[0].width, graph.picture().width()) << "the window's size";
  EXPECT_EQ(script.proposed_sizes[0].height, graph.picture().height());
  const QImage saved(QString::fromStdString(path_of("curve.png")));
  ASSERT_FALSE(saved.isNull());
  EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), graph.picture())
      << "one drawing for the screen and the file, without the crosses";
  EXPECT_TRUE(script.shown.empty());
}

TEST_F(ExportTest, APngForPrintHasTheSizeAndResolutionGiven) {
  FrmgrafTitr& graph = graph_of_protein();
  save_as("print.PNG");
  script.sizes.push_back(FigureSize{1920, 1080, 300});
  graph.export_figure();
  const QImage saved(QString::fromStdString(path_of("print.PNG")));
  EXPECT_EQ(saved.size(), QSize(1920, 1080));
  EXPECT_EQ(qRound(saved.dotsPerMeterX() * 0.0254), 300);
  // At 300 dpi the same text takes about three times the pixels it takes at 96.
  const QImage picture = graph.picture();
  const auto dark = [](const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) count += qGray(image.pixel(x, y)) < 100;
    }
    return count;
  };
  EXPECT_GT(dark(saved), 2 * dark(picture));
}

TEST_F(ExportTest, AnSvgKeepsTextAsTextAndLinesAsLines) {
  FrmgrafTitr& graph = graph_of_protein();
  save_as("curve.svg");
  graph.export_figure();
  const std::string svg = read("curve.svg");
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_NE(svg.find(">pH</text>"), std::string::npos) << "the axis name is text";
  EXPECT_NE(svg.find("Net charge"), std::string::npos) << "the readout is text";
  EXPECT_NE(svg.find("<polyline"), std::string::npos) << "the curve is lines";
  EXPECT_EQ(svg.find("<image"), std::string::npos) << "nothing is a bitmap";
  EXPECT_NE(svg.find("width=\"" + std::to_string(graph.picture().width())), std::string::npos);
}

TEST_F(ExportTest, APdfKeepsTextAsTextOnAPageOfTheFiguresSize) {
  FrmgrafTitr& graph = graph_of_protein();
  save_as("curve.pdf");
  script.sizes.push_back(FigureSize{1200, 900, 150});
  graph.export_figure();
  const std::string pdf = read("curve.pdf");
  ASSERT_EQ(pdf.rfind("%PDF", 0), 0u);
  // 1200 x 900 pixels at 150 dpi: 8 x 6 inches, 576 x 432 points.
  EXPECT_NE(pdf.find("/MediaBox [0 0 576.000000 432.000000]"), std::string::npos);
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
    ::testing::Values(PageCase{"Smallest", FigureSize{16, 16, 384}, "3 x 3"},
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
                    "A figure of 20000 x 20000 pixels is too large for a PNG: A PNG holds at most "
                    "36 million pixels.",
                    FigureSize{20000, 20000, 96}},
        RefusalCase{"PdfPageTooSmall", "c.pdf", false,
                    "A figure of 16 x 16 pixels at 2400 dpi makes a page PDF readers refuse: A "
                    "PDF page is 3 to 14,400 points a side (width / resolution x 72).",
                    FigureSize{16, 16, 2400}},
        RefusalCase{"PdfPageTooLarge", "c.pdf", false,
                    "A figure of 20000 x 600 pixels at 36 dpi makes a page PDF readers refuse: A "
                    "PDF page is 3 to 14,400 points a side (width / resolution x 72).",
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
  EXPECT_EQ(script.size_limits, std::vector<QString>{"A PNG holds at most 36 million pixels."})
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
  EXPECT_EQ(script.shown[0].text.toStdString(), "The curve's data could not be saved as " +
                                                    path_of("pipe.csv") +
                                                    ": is a pipe or a device, not a file.");
  EXPECT_EQ(script.shown[1].text.toStdString(),
            "The curve's data could not be saved as /dev/null: is a pipe or a device, not a file.");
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

// The table's numbers read back as the workspace's own, to the last bit.
TEST_F(ExportTest, TheDataOfAProteinAreItsCurveUnderANoteOfWhereItComesFrom) {
  FrmgrafTitr& graph = graph_of_protein();
  save_as("curve.csv");
  graph.export_data();
  std::istringstream csv(read("curve.csv"));
  std::string line;
  std::vector<std::string> notes;
  while (std::getline(csv, line) && line.rfind("# ", 0) == 0) notes.push_back(line);
  const Workspace& ws = program_workspace();
  ASSERT_EQ(notes.size(), 4u);
  EXPECT_EQ(notes[0], "# sequence: " + path_of("p.SEQ") + " (AA 1 to 9)");
  EXPECT_EQ(notes[1],
            "# pKa set default; free N-termini 1, free C-termini 1, disulfide bridges 0, modified "
            "Lys 0");
  EXPECT_EQ(notes[2].rfind("# pHi: ", 0), 0u);
  EXPECT_NEAR(std::stod(notes[2].substr(7)), *ws.phi, 0.0005);
  EXPECT_EQ(notes[3].rfind("# predicted measured pI: ", 0), 0u);
  EXPECT_EQ(line, "pH,charge");
  int n = 0;
  while (std::getline(csv, line)) {
    ++n;
    const auto comma = line.find(',');
    char label[16];
    std::snprintf(label, sizeof label, "%d.%02d", (n - 1) / 100, (n - 1) % 100);
    ASSERT_EQ(line.substr(0, comma), label) << n;
    ASSERT_EQ(std::strtod(line.c_str() + comma + 1, nullptr), ws.charge[n]) << n;
  }
  EXPECT_EQ(n, 1401);
}

TEST_F(ExportTest, TheDataOfAResidueHoldEachSpecies) {
  titrate_residue_number(4);  // aspartate: four species
  FrmgrafTitr& graph = shown_graph();
  save_as("asp.csv");
  graph.export_data();
  std::istringstream csv(read("asp.csv"));
  std::string line;
  std::getline(csv, line);
  EXPECT_EQ(line, "# residue: Asp, as a free amino acid");
  while (line.rfind("# ", 0) == 0) std::getline(csv, line);
  EXPECT_EQ(line, "pH,charge,+ Asp,+ Asp -,Asp -,Asp --");
  std::getline(csv, line);  // pH 0
  const Workspace& ws = program_workspace();
  std::istringstream row(line);
  std::string field;
  std::vector<double> values;
  while (std::getline(row, field, ',')) values.push_back(std::strtod(field.c_str(), nullptr));
  ASSERT_EQ(values.size(), 6u);
  for (int s = 0; s < 4; ++s) EXPECT_EQ(values[2 + s], ws.fractions[s][1]) << s;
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

}  // namespace
}  // namespace solvane::testing
