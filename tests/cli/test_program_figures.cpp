// Figures and comparisons from the command line: --figure and its size, resolution, band and
// predicted pI, the figure's refusals (which leave no file), --pka with several sets, and --curve
// over several records and sets, each against the program's own single-set runs.
#include <string>
#include <vector>

#include "cli_fixture.h"
#include "row_name.h"

namespace solvane::cli::testing {
namespace {

using solvane::testing::row_name;

const std::string kLysozyme =
    "KVFGRCELAAAMKRHGLDNYRGYSLGNWVCAAKFESNFNTQATNRNTDGSTDYGILQINSRWWCNDGRTPGSRNLCNIPCSALLSSDITA"
    "SVNCAKKIVSDGNGMNAWVAWRNRCKGTDVQAWIRGCRL";
const std::string kBpti = "RPDFCLEPPYTGPCKARIIRYFYNAKAGLCQTFVYGGCRAKRNNFKSAEDCMRTCGGA";

// PNG stores its integers most significant byte first; this joins the four bytes from position at
// into one value. The caller must make sure four bytes remain.
std::uint32_t big_endian(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i)
    value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// count copies of the same body under the names r0, r1 and so on, enough to push a figure past its
// curve limit.
std::vector<Sequence> records(int count) {
  std::vector<Sequence> list;
  for (int i = 0; i < count; ++i) list.push_back({"r" + std::to_string(i), kBpti});
  return list;
}

class FigureTest : public CliTest {};

// The option forms are searched verbatim, their argument names included.
TEST_F(FigureTest, TheHelpNamesTheFiguresOptions) {
  const std::string help = run({"--help"}).out;
  for (const char* option : {"--figure FILE", "--figure-size WxH", "--dpi N", "--band"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
}

TEST_F(FigureTest, APngHasTheSizeAndResolutionAsked) {
  write("l.fasta", fasta({{"lysozyme", kLysozyme}}));
  const ProgramRun result =
      run({"--figure", "l.png", "--figure-size", "800x500", "--dpi", "150", "l.fasta"});
  ASSERT_EQ(result.status, 0) << result.err;
  // A PNG opens with an 8-byte signature and an IHDR chunk of 4 length bytes, 4 type bytes, 13
  // data bytes and 4 CRC bytes, 33 in all, with the width at offset 16 and the height at 20. The
  // pHYs chunk's first field after its four-byte type is pixels per metre along x, and the half
  // pixel rounds up to 5906.
  const std::string png = read_file(dir / "l.png");
  ASSERT_GT(png.size(), 33u);
  EXPECT_EQ(big_endian(png, 16), 800u);
  EXPECT_EQ(big_endian(png, 20), 500u);
  // 150 dpi is 5905.5 pixels per metre.
  EXPECT_EQ(big_endian(png, png.find("pHYs") + 4), 5906u);
  // The lines are written as without a figure.
  EXPECT_EQ(result.out, run({"l.fasta"}).out);
}

TEST_F(FigureTest, TheSvgPageIsThePixelsAtTheResolution) {
  write("l.fasta", fasta({{"lysozyme", kLysozyme}}));
  // Points are pixels / dpi * 72: 1600 / 600 * 72 = 192 and 1200 / 600 * 72 = 144. The default
  // pixel size applies since no --figure-size is given.
  ASSERT_EQ(run({"--figure", "l.svg", "--dpi", "600", "l.fasta"}).status, 0);
  // 1600 x 1200 pixels at 600 dpi: 192 x 144 points.
  EXPECT_NE(read_file(dir / "l.svg").find("width=\"192pt\" height=\"144pt\""), std::string::npos);
}

// Two records under two sets make four curves, each stroked once as a curve and once as its legend
// sample: eight in all. The band and the predicted pI must add none at that width.
TEST_F(FigureTest, EveryRecordAndSetIsACurve) {
  write("two.fasta", fasta({{"lysozyme", kLysozyme}, {"bpti", kBpti}}));
  const ProgramRun result =
      run({"--figure", "f.svg", "--pka", "tanford,emboss", "--band", "--predicted", "two.fasta"});
  ASSERT_EQ(result.status, 0) << result.err;
  const std::string svg = read_file(dir / "f.svg");
  // Curves and their legend's samples alone are drawn 1.2 points wide.
  std::size_t curves = 0;
  for (auto at = svg.find("stroke-width:1.2;"); at != std::string::npos;
       at = svg.find("stroke-width:1.2;", at + 1)) {
    ++curves;
  }
  EXPECT_EQ(curves, 2u * 4);
}

// The style of every path drawn as a curve: its colour and dashes.
std::vector<std::string> curve_styles(const std::string& svg) {
  // Each match runs from the curve marker to the next double quote, so it keeps the colour and
  // dash settings that follow the marker.
  std::vector<std::string> styles;
  const std::string curve = "stroke-width:1.2;stroke-linecap:butt;stroke-linejoin:round;";
  for (auto at = svg.find(curve); at != std::string::npos; at = svg.find(curve, at + 1)) {
    styles.push_back(svg.substr(at, svg.find('"', at) - at));
  }
  return styles;
}

// Twelve sets once gave curves 8 to 12 the solid colours of curves 1 to 5.
TEST_F(FigureTest, TwelveCurvesHaveTwelveLooks) {
  write("l.fasta", fasta({{"lysozyme", kLysozyme}}));
  const ProgramRun result =
      run({"--figure", "f.svg", "--pka",
           "tanford,emboss,sillero,rodwell,dawson,nozaki,grimsley,toseland,solomon,dtaselect,"
           "wikipedia,thurlkill",
           "l.fasta"});
  ASSERT_EQ(result.status, 0) << result.err;
  std::vector<std::string> styles = curve_styles(read_file(dir / "f.svg"));
  std::sort(styles.begin(), styles.end());
  styles.erase(std::unique(styles.begin(), styles.end()), styles.end());
  EXPECT_EQ(styles.size(), 12u);
  EXPECT_EQ(std::count_if(styles.begin(), styles.end(),
                          [](const std::string& s) { return s.find("dasharray") != s.npos; }),
            5);
}

// The text pdftotext finds in a PDF.
std::string pdf_text(const fs::path& pdf) {
  // Standard error goes into the pipe too, so if pdftotext fails its message appears in the text
  // shown on failure.
  const std::string command = "pdftotext '" + pdf.string() + "' - 2>&1";
  // The pclose deleter closes the pipe and waits for pdftotext on every way out of the function.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string text;
  char chunk[4096];
  // fread returns 0 at the end of pdftotext's output, which ends the loop.
  while (const std::size_t got = std::fread(chunk, 1, sizeof chunk, pipe.get())) {
    text.append(chunk, got);
  }
  return text;
}

// A UniProt title names its curve by its entry name; the table keeps the whole name.
TEST_F(FigureTest, TheLegendNamesUniProtRecordsByTheirEntryNames) {
  // The entry name is the third |-separated field of the title, and the accession must not appear
  // in the figure's text.
  write("two.fasta", fasta({{"sp|P00698|LYSC_CHICK Lysozyme C", kLysozyme},
                            {"sp|P00974|BPT1_BOVIN Pancreatic trypsin inhibitor", kBpti}}));
  const ProgramRun result = run({"--figure", "f.pdf", "--curve", "all.csv", "two.fasta"});
  ASSERT_EQ(result.status, 0) << result.err;
  const std::string text = pdf_text(dir / "f.pdf");
  EXPECT_NE(text.find("LYSC_CHICK"), std::string::npos) << text;
  EXPECT_NE(text.find("BPT1_BOVIN"), std::string::npos) << text;
  EXPECT_EQ(text.find("P00698"), std::string::npos) << text;
  const std::string table = read_file(dir / "all.csv");
  // The record field runs up to the comma, so the table keeps the whole first word of the title
  // but not the description after the blank.
  EXPECT_NE(table.find("\nsp|P00698|LYSC_CHICK,"), std::string::npos);
  EXPECT_NE(table.find("\nsp|P00974|BPT1_BOVIN,"), std::string::npos);
}

TEST_F(FigureTest, AFreeAminoAcidsFigureHasItsSpecies) {
  // No sequence file is named, since --residue alone gives what is drawn; "%PDF-" opens every PDF
  // file.
  const ProgramRun result = run({"--residue", "H", "--figure", "his.pdf"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(read_file(dir / "his.pdf").substr(0, 5), "%PDF-");
}

// records is how many copies of kBpti in.fasta holds; 0 means no file is named on the command
// line.
struct RefusalCase {
  std::string name;
  int records;
  std::vector<std::string> args;
  int status;
  std::string message;
};

class FigureRefusalTest : public CliTest, public ::testing::WithParamInterface<RefusalCase> {};

// A run of no records is a free amino acid's (--residue).
TEST_P(FigureRefusalTest, SaysWhyAndWritesNothing) {
  // in.fasta is written even for zero records, so the folder must then hold exactly that file: a
  // refused run creates nothing.
  const RefusalCase& c = GetParam();
  write("in.fasta", fasta(records(c.records)));
  std::vector<std::string> args = c.args;
  if (c.records > 0) args.push_back("in.fasta");
  const ProgramRun result = run(args);
  EXPECT_EQ(result.status, c.status);
  EXPECT_EQ(result.err, "solvane-titrate: " + c.message + "\n");
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(listing(), std::vector<std::string>{"in.fasta"});
}

// A free amino acid's species are counted among the curves: each needs a look of its own.
const std::string kTooMany =
    "--figure draws at most 12 curves (records x sets, and a free amino acid's species), and this "
    "run has more: give fewer sets to --pka, or put the records to draw in a file of their own";

// Thirteen records under one set make 13 curves and seven under two sets make 14, both past 12. A
// PNG of 7000x7000 is 49,000,000 pixels against 36 million. Without --dpi the messages state 300.
// The minimum pixels follow from 60 x 45 mm: 60 / 25.4 * 300 = 708.7, rounded up to 709, and 45 /
// 25.4 * 300 = 531.5, up to 532. 400 pixels at 300 dpi are 33.9 mm. A set named twice is found
// regardless of case, and the later spelling is quoted.
INSTANTIATE_TEST_SUITE_P(
    Refusals, FigureRefusalTest,
    ::testing::Values(
        RefusalCase{"ThirteenRecords", 13, {"--figure", "f.png"}, 2, kTooMany},
        RefusalCase{"SevenRecordsUnderTwoSets",
                    7,
                    {"--figure", "f.png", "--pka", "tanford,emboss"},
                    2,
                    kTooMany},
        RefusalCase{"ThirteenSets",
                    1,
                    {"--figure", "f.svg", "--pka",
                     "tanford,emboss,sillero,rodwell,dawson,nozaki,grimsley,toseland,solomon,"
                     "dtaselect,wikipedia,thurlkill,bjellqvist"},
                    2,
                    kTooMany},
        RefusalCase{"BadExtension",
                    1,
                    {"--figure", "f.jpg"},
                    2,
                    "--figure \"f.jpg\": give a file name ending in .svg, .pdf or .png"},
        RefusalCase{"SizeNotWxH",
                    1,
                    {"--figure", "f.png", "--figure-size", "1600"},
                    2,
                    "--figure-size \"1600\": give the width and height in pixels, as 1600x1200"},
        RefusalCase{"SizeOfNoPixels",
                    1,
                    {"--figure", "f.png", "--figure-size", "0x100"},
                    2,
                    "--figure-size \"0x100\": give the width and height in pixels, as 1600x1200"},
        RefusalCase{"SizeNegative",
                    1,
                    {"--figure", "f.png", "--figure-size", "-5x100"},
                    2,
                    "--figure-size \"-5x100\": give the width and height in pixels, as 1600x1200"},
        RefusalCase{"PngTooLarge",
                    1,
                    {"--figure", "f.png", "--figure-size", "7000x7000"},
                    2,
                    "--figure-size 7000x7000 at --dpi 300: a PNG holds at most 36 million pixels; "
                    "7000x7000 is 49000000 pixels"},
        // Below a narrow column, the labels overlapped; only a page under 3 points was refused.
        RefusalCase{"PdfPageTooSmall",
                    1,
                    {"--figure", "f.pdf", "--figure-size", "10x10"},
                    2,
                    "--figure-size 10x10 at --dpi 300: a figure of 10x10 pixels at 300 dpi would "
                    "be 0.8 x 0.8 mm; a figure is at least 60 x 45 mm, so that its labels fit: at "
                    "300 dpi, at least 709x532 pixels"},
        RefusalCase{"PngSmallerThanAColumn",
                    1,
                    {"--figure", "f.png", "--figure-size", "400x300", "--dpi", "300"},
                    2,
                    "--figure-size 400x300 at --dpi 300: a figure of 400x300 pixels at 300 dpi "
                    "would be 33.9 x 25.4 mm; a figure is at least 60 x 45 mm, so that its labels "
                    "fit: at 300 dpi, at least 709x532 pixels"},
        RefusalCase{"ThreeSetsOfAFreeAminoAcid",
                    0,
                    {"--residue", "D", "--pka", "default,tanford,emboss", "--figure", "f.svg"},
                    2,
                    kTooMany},
        RefusalCase{"DpiNotANumber",
                    1,
                    {"--figure", "f.png", "--dpi", "high"},
                    2,
                    "--dpi \"high\": give a resolution from 10 to 4800 dots per inch, as 300"},
        RefusalCase{"DpiZero",
                    1,
                    {"--figure", "f.png", "--dpi", "0"},
                    2,
                    "--dpi \"0\": give a resolution from 10 to 4800 dots per inch, as 300"},
        RefusalCase{"BandWithoutFigure",
                    1,
                    {"--band"},
                    2,
                    "--band belongs to the figure: give --figure FILE too"},
        RefusalCase{"EmptySetName",
                    1,
                    {"--pka", "tanford,,emboss"},
                    2,
                    "--pka \"tanford,,emboss\": give set names separated by single commas"},
        RefusalCase{"SetTwice",
                    1,
                    {"--pka", "tanford,Tanford"},
                    2,
                    "--pka \"tanford,Tanford\": Tanford is named twice"},
        RefusalCase{"ReportOfSeveralSets",
                    1,
                    {"--report", "--pka", "tanford,emboss"},
                    2,
                    "--report writes the report of one set: give a single set to --pka"}),
    row_name<RefusalCase>);

// The folder "missing" does not exist, so writing the figure fails with status 1, the message
// names the path, and only the input remains.
TEST_F(FigureTest, AnUnwritableFigureLeavesNoFile) {
  write("l.fasta", fasta({{"lysozyme", kLysozyme}}));
  const ProgramRun result = run({"--figure", "missing/f.png", "l.fasta"});
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("missing/f.png"), std::string::npos) << result.err;
  EXPECT_EQ(listing(), std::vector<std::string>{"l.fasta"});
}

// Each set's columns hold what a run of that set alone gives.
TEST_F(FigureTest, SeveralSetsGiveAColumnOfEachSet) {
  write("two.fasta", fasta({{"lysozyme", kLysozyme}, {"bpti", kBpti}}));
  const std::vector<std::string> sets = {"tanford", "bjellqvist", "ipc2_protein"};
  const ProgramRun together = run_in_full(
      {"--exact", "--pka", "tanford,bjellqvist,ipc2_protein", "--ph", "7.4", "two.fasta"});
  ASSERT_EQ(together.status, 0) << together.err;
  const auto rows = rows_of(together.out);
  ASSERT_EQ(rows.size(), 3u);
  std::vector<std::string> header = {"name", "length"};
  for (const char* column : {"pHi_", "charge_pH7.40_", "pHi_exact_"}) {
    for (const std::string& set : sets) header.push_back(column + set);
  }
  EXPECT_EQ(rows[0], header);
  for (std::size_t s = 0; s < sets.size(); ++s) {
    const auto alone =
        rows_of(run_in_full({"--exact", "--pka", sets[s], "--ph", "7.4", "two.fasta"}).out);
    for (std::size_t r = 1; r <= 2; ++r) {
      EXPECT_EQ(rows[r][0], alone[r][0]);
      EXPECT_EQ(rows[r][1], alone[r][1]);
      EXPECT_EQ(rows[r][2 + s], alone[r][2]) << sets[s];
      EXPECT_EQ(rows[r][5 + s], alone[r][3]) << sets[s];
      EXPECT_EQ(rows[r][8 + s], alone[r][4]) << sets[s];
    }
  }
}

// Splits on every comma with no quoting, so a comma inside a field would split it.
std::vector<std::vector<std::string>> csv_rows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  for (const std::string& line : split(text, '\n')) rows.push_back(split(line, ','));
  return rows;
}

TEST_F(FigureTest, CurvesOfSeveralRecordsAndSetsMakeOneTable) {
  write("two.fasta", fasta({{"lysozyme", kLysozyme}, {"bpti", kBpti}}));
  ASSERT_EQ(run({"--curve", "all.csv", "--pka", "tanford,emboss", "two.fasta"}).status, 0);
  const auto table = csv_rows(read_file(dir / "all.csv"));
  // Two records under two sets with 1401 points each, after one header: 1 + 4 * 1401 = 5605 rows.
  // The record is the outer order and the set the inner.
  ASSERT_EQ(table.size(), 1u + 4 * 1401);
  EXPECT_EQ(table[0], (std::vector<std::string>{"record", "set", "pH", "charge"}));
  std::size_t row = 1;
  for (const std::string record : {"lysozyme", "bpti"}) {
    for (const std::string set : {"tanford", "emboss"}) {
      // Each record is run alone under each set into one.csv, replacing the previous one. Its rows
      // after the header must match the table's next 1401 rows string for string.
      write("one.fasta", fasta({{record, record == "bpti" ? kBpti : kLysozyme}}));
      ASSERT_EQ(run({"--curve", "one.csv", "--pka", set, "one.fasta"}).status, 0);
      const auto alone = csv_rows(read_file(dir / "one.csv"));
      for (int n = 1; n <= 1401; ++n, ++row) {
        ASSERT_EQ(table[row].size(), 4u);
        EXPECT_EQ(table[row][0], record);
        EXPECT_EQ(table[row][1], set);
        EXPECT_EQ(table[row][2], alone[n][0]);
        ASSERT_EQ(table[row][3], alone[n][1]) << record << " " << set << " " << n;
      }
    }
  }
}

// Two sets of Asp make 1 + 2 * 1401 = 2803 rows, and row 1402 is the first row of the second set,
// tanford.
TEST_F(FigureTest, SpeciesColumnsHaveNamesWithoutBlanksOrSigns) {
  ASSERT_EQ(run({"--residue", "D", "--pka", "default,tanford", "--curve", "d.csv"}).status, 0);
  const auto table = csv_rows(read_file(dir / "d.csv"));
  EXPECT_EQ(table[0], (std::vector<std::string>{"record", "set", "pH", "charge", "Asp_plus",
                                                "Asp_plus_minus", "Asp_minus", "Asp_minus_minus"}));
  ASSERT_EQ(table.size(), 1u + 2 * 1401);
  EXPECT_EQ(table[1][0], "Asp");
  EXPECT_EQ(table[1402][1], "tanford");
}

}  // namespace
}  // namespace solvane::cli::testing
