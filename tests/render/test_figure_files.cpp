// The figure's files: an SVG's paths and glyphs, a PDF's page and text as poppler reads them, a
// PNG's size and resolution, the same bytes for the same figure, and the sizes refused.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "core/figure.h"
#include "figure_fixture.h"
#include "published_sets.h"
#include "render/figure_file.h"
#include "render/polyline.h"
#include "row_name.h"
#include "scratch_folder.h"

namespace solvane::testing {
namespace {

using render::Canvas;
using render::FileFormat;

// Counts occurrences that may overlap, since each search starts one byte after the last match:
// "aa" is found twice in "aaa". An empty `what` counts every position.
std::size_t count_of(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

// A colour's share as SVG writes it: up to six decimals, no trailing zeros.
std::string percent(unsigned char value) {
  char text[32];
  std::snprintf(text, sizeof text, "%f", value * 100 / 255.0);
  std::string share = text;
  // "%f" always gives six decimals. Trailing zeros are cut, then a bare point: 255 gives
  // "100.000000", then "100.", then "100", and 128 gives "50.196078". The point protects the
  // integer part's zeros.
  share.erase(share.find_last_not_of('0') + 1);
  if (share.back() == '.') share.pop_back();
  return share;
}

// The characters a figure writes: every tick label, title, pI text and legend entry.
std::size_t characters_of(const Figure& figure) {
  // Counts code points, not bytes, by skipping UTF-8 continuation bytes, so "é" counts once. This
  // matches the one glyph per character that the SVG test expects.
  std::size_t characters = 0;
  const auto add = [&](const std::string& text) {
    for (unsigned char c : text) characters += (c & 0xC0) != 0x80;  // UTF-8 code points
  };
  for (const FigureAxis* axis : {&figure.ph, &figure.charge}) {
    add(axis->title);
    for (double tick : axis->ticks) add(tick_label(tick, axis->decimals));
  }
  // Only a figure with a fraction axis adds that axis's title and tick labels.
  if (figure.fraction) {
    add(figure.fraction->title);
    for (double tick : figure.fraction->ticks) add(tick_label(tick, figure.fraction->decimals));
  }
  for (const PiMarker& marker : figure.markers) add(marker.text);
  for (const FigureSpan& span : figure.spans) add(span.text);
  for (const LegendEntry& entry : figure.legend) add(entry.text);
  return characters;
}

// Builds one lysozyme titration per set name, in the order given, and describes them together.
Figure lysozyme_figure(const std::vector<std::string>& sets, FigureOptions options = {}) {
  std::vector<TitrationResult> results;
  for (const std::string& set : sets) results.push_back(titration_of("lysozyme", kLysozyme, set));
  return describe_figure(results, options);
}

struct SvgCase {
  std::string name;
  std::vector<std::string> sets;
  bool residue;
};

class SvgTest : public ::testing::TestWithParam<SvgCase> {};

TEST_P(SvgTest, DrawsEachCurveAsOnePathAndEveryCharacterAsAGlyph) {
  // The residue case ignores `sets` and draws a one-element span over residue 4's titration.
  constexpr int kAsp = 4;
  const TitrationResult asp = residue_titration(kAsp);
  const Figure figure =
      GetParam().residue ? describe_figure(std::span(&asp, 1)) : lysozyme_figure(GetParam().sets);
  const std::string svg = render::render_figure(figure, FileFormat::Svg, Canvas{});
  // Curves and their samples in the legend alone are drawn 1.2 points wide.
  const auto legend_lines = std::count_if(figure.legend.begin(), figure.legend.end(),
                                          [](auto& e) { return e.mark == LegendMark::Line; });
  // The 1.2 width appears once per curve and once per line sample in the legend, so legend entries
  // of another mark add nothing. Three curves with three line entries give 6.
  EXPECT_EQ(count_of(svg, "stroke-width:1.2;"),
            figure.curves.size() + static_cast<std::size_t>(legend_lines));
  for (const FigureCurve& curve : figure.curves) {
    const std::string stroke =
        "stroke-width:1.2;stroke-linecap:butt;stroke-linejoin:round;"
        "stroke:rgb(" +
        percent(curve.colour.red) + "%," + percent(curve.colour.green) + "%," +
        percent(curve.colour.blue) + "%)";
    // Each curve's full stroke style, with its colour as percentages, must occur exactly once, so
    // a curve split into several paths fails. So would two curves of one colour.
    EXPECT_EQ(count_of(svg, stroke), 1u) << curve.label;
  }
  // cairo writes text as glyphs, one <use> of a glyph's symbol for each character.
  EXPECT_EQ(count_of(svg, "<use xlink:href=\"#glyph"), characters_of(figure));
  // The page matches 1600 x 1200 pixels at 300 dpi in the PDF test below: 1600 × 72 / 300 = 384
  // points.
  EXPECT_NE(svg.find("width=\"384pt\" height=\"288pt\""), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Figures, SvgTest,
    ::testing::Values(SvgCase{"OneProtein", {"default"}, false},
                      SvgCase{"ThreeSets", {"tanford", "emboss", "sillero"}, false},
                      SvgCase{"FreeAminoAcid", {}, true}),
    row_name<SvgCase>);

TEST(FigureFiles, AOneCurveSvgIsSmall) {
  const std::string svg =
      render::render_figure(lysozyme_figure({"default"}), FileFormat::Svg, Canvas{});
  EXPECT_LT(svg.size(), 40'000u);
}

TEST(FigureFiles, TheSameFigureGivesTheSameBytes) {
  // Each format is rendered twice from one figure and compared byte for byte. Anything that varies
  // between runs, such as a time written into the file, breaks this.
  const Figure figure = lysozyme_figure({"tanford", "bjellqvist"}, {.band = true});
  for (FileFormat format : {FileFormat::Svg, FileFormat::Pdf, FileFormat::Png}) {
    EXPECT_EQ(render::render_figure(figure, format, Canvas{}),
              render::render_figure(figure, format, Canvas{}));
  }
}

// Reads four bytes at `at` as an unsigned big-endian number: 00 00 06 40 gives 1600. It does not
// check bounds, so `at + 4` must lie within `bytes`.
std::uint32_t big_endian(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i)
    value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

struct PngCase {
  std::string name;
  Canvas canvas;
  std::uint32_t pixels_per_metre;  // dpi / 0.0254, rounded
};

class PngTest : public ::testing::TestWithParam<PngCase> {};

TEST_P(PngTest, HoldsItsSizeAndResolution) {
  const PngCase& c = GetParam();
  const std::string png =
      render::render_figure(lysozyme_figure({"default"}), FileFormat::Png, c.canvas);
  // After the 8-byte signature, the first chunk's length sits at 8 and its type at 12; IHDR's
  // width and height follow at 16 and 20.
  ASSERT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  ASSERT_EQ(png.substr(12, 4), "IHDR");
  EXPECT_EQ(big_endian(png, 16), static_cast<std::uint32_t>(c.canvas.width));
  EXPECT_EQ(big_endian(png, 20), static_cast<std::uint32_t>(c.canvas.height));
  const std::size_t phys = png.find("pHYs");
  ASSERT_NE(phys, std::string::npos);
  // pHYs must carry 9 data bytes: pixels per metre in x and in y, then a unit byte. Its CRC, just
  // after them, covers the type and the data, 13 bytes from `phys`.
  EXPECT_EQ(big_endian(png, phys - 4), 9u);
  EXPECT_EQ(big_endian(png, phys + 4), c.pixels_per_metre);
  EXPECT_EQ(big_endian(png, phys + 8), c.pixels_per_metre);
  EXPECT_EQ(png[phys + 12], 1) << "the unit: the metre";
  const auto* chunk = reinterpret_cast<const Bytef*>(png.data() + phys);
  EXPECT_EQ(big_endian(png, phys + 13), crc32(crc32(0, nullptr, 0), chunk, 13));
  // Before any image data, as the format wants it.
  EXPECT_LT(phys, png.find("IDAT"));
}

// 300 / 0.0254 = 11811.02 rounds to 11811, 72 dpi gives 2834.6 and so 2835, and 600 dpi gives
// 23622.05 and so 23622.
INSTANTIATE_TEST_SUITE_P(Sizes, PngTest,
                         ::testing::Values(PngCase{"Print", {1600, 1200, 300}, 11811},
                                           PngCase{"Screen", {640, 480, 72}, 2835},
                                           PngCase{"Poster", {3000, 2000, 600}, 23622}),
                         row_name<PngCase>);

class PdfTest : public ::testing::Test {
 protected:
  ScratchFolder folder;

  // The output of a poppler tool run on `pdf`.
  std::string poppler(const std::string& tool, const std::string& pdf) {
    // Each call overwrites the same figure.pdf in the scratch folder. The tool runs through the
    // shell with stderr merged into the output, and pdftotext needs "-" to write to stdout.
    const auto path = folder.path() / "figure.pdf";
    std::ofstream(path, std::ios::binary) << pdf;
    const std::string command =
        tool + " '" + path.string() + "' " + (tool == "pdftotext" ? "- " : "") + "2>&1";
    // The unique_ptr closes the pipe with pclose on every return; the loop reads until fread
    // returns 0.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    char chunk[4096];
    while (const std::size_t got = std::fread(chunk, 1, sizeof chunk, pipe.get())) {
      out.append(chunk, got);
    }
    return out;
  }
};

TEST_F(PdfTest, ItsPageIsTheFiguresPrintedSizeAndItsTextIsText) {
  const Figure figure = lysozyme_figure({"tanford", "emboss"}, {.band = true});
  const std::string pdf = render::render_figure(figure, FileFormat::Pdf, Canvas{1600, 1200, 300});
  // The page follows pixels × 72 / dpi: 1600 at 300 dpi is 384 points, and 800 at 72 dpi is 800
  // points.
  EXPECT_NE(poppler("pdfinfo", pdf).find("Page size:       384 x 288 pts"), std::string::npos);
  const std::string text = poppler("pdftotext", pdf);
  // The list indexes markers 0 and 1, so this two-set figure must have at least two pI markers.
  for (const std::string& expected :
       {std::string("pH"), std::string("Net charge"), figure.markers[0].text,
        figure.markers[1].text, std::string("tanford"), std::string("emboss"),
        std::string("Spread of 19 published pKa sets, and their pI")}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << " in:\n" << text;
  }
  const std::string at_72 = render::render_figure(figure, FileFormat::Pdf, Canvas{800, 600, 72});
  EXPECT_NE(poppler("pdfinfo", at_72).find("Page size:       800 x 600 pts"), std::string::npos);
}

struct RefusalCase {
  std::string name;
  FileFormat format;
  Canvas canvas;
  std::string says;  // what the refusal names
};

class CanvasRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(CanvasRefusalTest, NamesTheLimit) {
  const RefusalCase& c = GetParam();
  // The refusal text and the RenderError come from the same canvas: a refused canvas must also
  // make render_figure throw.
  const auto why = render::canvas_refusal(c.format, c.canvas);
  ASSERT_TRUE(why);
  EXPECT_NE(why->find(c.says), std::string::npos) << *why;
  EXPECT_THROW(render::render_figure(lysozyme_figure({"default"}), c.format, c.canvas),
               render::RenderError);
}

// The cases sit just past each limit. 6001 × 6000 pixels exceeds 36,000,000, and 40000 exceeds
// 32767 pixels a side. 10 pixels at 300 dpi is 0.85 mm, shown as 0.8. 708 pixels is 59.94 mm, just
// under 60. 127 pixels at 72 dpi is 44.80 mm, under 45. 20000 points exceeds 14400, which is 200
// inches. 9 and 4801 dpi fall outside 10 to 4800.
INSTANTIATE_TEST_SUITE_P(
    Limits, CanvasRefusalTest,
    ::testing::Values(
        RefusalCase{
            "PngOverThirtySixMillionPixels", FileFormat::Png, {6001, 6000, 300}, "36 million"},
        RefusalCase{"PngSideOverCairosBuffers", FileFormat::Png, {40000, 600, 300}, "32767"},
        RefusalCase{"NoPixels", FileFormat::Svg, {0, 100, 300}, "one pixel"},
        // Below a narrow column's size the labels find no room, in every format: once only a
        // PDF's page of less than 3 points was refused.
        RefusalCase{"PdfSmallerThanAColumn",
                    FileFormat::Pdf,
                    {10, 10, 300},
                    "would be 0.8 x 0.8 mm; a figure is at least 60 x 45 mm, so that its labels "
                    "fit: at 300 dpi, at least 709x532 pixels"},
        RefusalCase{"PngNarrowerThanAColumn",
                    FileFormat::Png,
                    {708, 1200, 300},
                    "would be 59.9 x 101.6 mm; a figure is at least 60 x 45 mm"},
        RefusalCase{"SvgLowerThanAColumn", FileFormat::Svg, {1600, 127, 72}, "44.8 mm; a figure"},
        RefusalCase{"SvgPageOverTwoHundredInches",
                    FileFormat::Svg,
                    {20000, 200, 72},
                    "a page's sides are at most 14400 points"},
        RefusalCase{"DpiTooLow", FileFormat::Png, {100, 100, 9}, "from 10 to 4800 dpi"},
        RefusalCase{"DpiTooHigh", FileFormat::Pdf, {100, 100, 4801}, "from 10 to 4800 dpi"}),
    row_name<RefusalCase>);

TEST(FigureFiles, TheLimitsThemselvesAreTaken) {
  // 6000 × 6000 is exactly 36 million pixels and is taken, so the pixel limit is inclusive.
  EXPECT_FALSE(render::canvas_refusal(FileFormat::Png, {6000, 6000, 300}));
  // 60 x 45 mm at 300 dpi: 708.7 x 531.5 pixels, and at 4800 dpi 11339 x 8504.
  EXPECT_FALSE(render::canvas_refusal(FileFormat::Png, {709, 532, 300}));
  EXPECT_FALSE(render::canvas_refusal(FileFormat::Pdf, {11339, 8504, 4800}));
  // One pixel less, 11338 × 25.4 / 4800, is 59.99 mm and is refused.
  EXPECT_TRUE(render::canvas_refusal(FileFormat::Pdf, {11338, 8504, 4800}));
  // 14400 pixels at 72 dpi is exactly 14400 points, so the page limit is inclusive as well.
  EXPECT_FALSE(render::canvas_refusal(FileFormat::Svg, {14400, 14400, 72}));
}

struct FormatCase {
  std::string name;
  std::string path;
  std::optional<FileFormat> format;
};

class FileFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FileFormatTest, ComesFromTheExtension) {
  EXPECT_EQ(render::file_format_of(GetParam().path), GetParam().format);
}

// Only the last path component's extension counts, in any case. A dot in a folder name gives
// nothing, as does a name with no dot.
INSTANTIATE_TEST_SUITE_P(
    Names, FileFormatTest,
    ::testing::Values(FormatCase{"Svg", "figure.svg", FileFormat::Svg},
                      FormatCase{"PdfInCapitals", "FIGURE.PDF", FileFormat::Pdf},
                      FormatCase{"PngMixedCase", "a/b.c/figure.Png", FileFormat::Png},
                      FormatCase{"Jpeg", "figure.jpg", std::nullopt},
                      FormatCase{"NoExtension", "png", std::nullopt},
                      FormatCase{"DotInTheFolderOnly", "figures.png/plot", std::nullopt}),
    row_name<FormatCase>);

TEST(Polyline, KeepsTheCornersAndDropsWhatLiesOnAStraightLine) {
  std::vector<render::Point> line;
  // The points form a tent: (i, i) up to (50, 50), then (i, 100 - i) down to (100, 0). Only the
  // two ends and the apex leave the straight lines.
  for (int i = 0; i <= 100; ++i) line.push_back({double(i), i <= 50 ? double(i) : 100.0 - i});
  const auto kept = render::thinned(line, 0.01);
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_DOUBLE_EQ(kept[1].x, 50);
  EXPECT_DOUBLE_EQ(kept[1].y, 50);
  // A point off the line by more than the tolerance stays.
  line[20].y += 0.5;
  const auto bumped = render::thinned(line, 0.01);
  EXPECT_TRUE(std::any_of(bumped.begin(), bumped.end(),
                          [](const render::Point& p) { return p.x == 20 && p.y == 20.5; }));
}

}  // namespace
}  // namespace solvane::testing
