// Opening a sequence file from the menu and titrating it to the report shown, for a titin-sized
// file and for a 100 MB one; drawing the graph and moving its cursor.
//
//   gui_bench [benchmark options]         runs the measures
//   gui_bench --once open|titrate FILE    opens FILE (and titrates it) once, for the peak-memory
//                                         measure of bench/gui-large-file.sh
//   gui_bench --write-large FILE          only writes the generated 100 MB file
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

#include "app/qt_desktop.h"
#include "editor/forms.h"
#include "editor/frm_editor.h"
#include "editor/gui_engine.h"
#include "editor/prompts.h"
#include "engine/TEXEDIT.h"
#include "engine/titrate_residue.h"
#include "graph/figure.h"
#include "graph/frmgraf_titr.h"
#include "report/resultat.h"

namespace solvane {
namespace {

// Every message box answered at once; the file dialog picks `path`.
class InstantPrompts : public Prompts {
 public:
  QByteArray path;
  Answer message_box(const QString&, MessageStyle, const QString&) override { return Answer::Ok; }
  QByteArray open_file(const QString&, const QString&, int) override { return path; }
  QByteArray save_file(const QString&, const QString&, const QByteArray&) override { return {}; }
  std::optional<FigureSize> figure_size(const FigureSize& proposed, const QString&) override {
    return proposed;
  }
  std::optional<int> choose_item(const QString&, const QString&, const QStringList&) override {
    return 0;
  }
  std::optional<QStringList> ask_texts(const QString&, const QString&, const QStringList&,
                                       const QStringList&) override {
    return std::nullopt;
  }
};

// Random residues in 60-letter lines under a title, as a UniProt file, of about `bytes` bytes.
void write_sequence_file(const std::filesystem::path& path, std::size_t bytes) {
  std::mt19937 random(7);
  const std::string letters = "ACDEFGHIKLMNPQRSTVWY";
  // Lines are cut from a long random text, which is much faster than drawing every letter.
  std::string pool(1 << 20, ' ');
  for (char& c : pool) c = letters[random() % letters.size()];
  std::string text = ">sp|BENCH|GENERATED " + std::to_string(bytes) + " bytes\n";
  while (text.size() < bytes) text.append(pool, random() % (pool.size() - 60), 60).push_back('\n');
  std::ofstream(path, std::ios::binary) << text;
}

// A generated sequence file, written on first use and removed at the end with its report.
class GeneratedFile {
 public:
  GeneratedFile(const char* stem, std::size_t bytes)
      : folder_(std::filesystem::temp_directory_path()), stem_(stem) {
    write_sequence_file(folder_ / (stem_ + ".SEQ"), bytes);
  }
  ~GeneratedFile() {
    std::filesystem::remove(folder_ / (stem_ + ".SEQ"));
    std::filesystem::remove(folder_ / (stem_ + ".TIT"));
  }
  QByteArray path() const {
    return QByteArray::fromStdString((folder_ / (stem_ + ".SEQ")).string());
  }

 private:
  std::filesystem::path folder_;
  std::string stem_;
};

constexpr std::size_t kTitinBytes = 35'000;       // about 34,000 residues, as titin
constexpr std::size_t kLargeBytes = 100'000'000;  // 100 MB

const GeneratedFile& titin_sized_file() {
  static const GeneratedFile file("solvane-bench-titin", kTitinBytes);
  return file;
}
const GeneratedFile& large_file() {
  static const GeneratedFile file("solvane-bench-large", kLargeBytes);
  return file;
}

InstantPrompts instant;

// Until the windows have laid out and painted what they were given, and unloaded windows are gone.
void settle() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

FrmEditor& shown_editor() {
  FrmEditor& editor = form<FrmEditor>();
  editor.show();
  return editor;
}

void open_from_the_menu(benchmark::State& state, const GeneratedFile& file) {
  instant.path = file.path();
  FrmEditor& editor = shown_editor();
  for (auto _ : state) {
    editor.mnuFileItem_Click(FrmEditor::FILE_OPEN);
    settle();
    benchmark::DoNotOptimize(editor.Txtedit->document()->blockCount());
  }
}

void titrate_to_the_report_shown(benchmark::State& state, const GeneratedFile& file) {
  instant.path = file.path();
  FrmEditor& editor = shown_editor();
  editor.mnuFileItem_Click(FrmEditor::FILE_OPEN);
  settle();
  for (auto _ : state) {
    editor.solvane_Click();
    settle();
    benchmark::DoNotOptimize(find_form<Resultat>());
  }
}

void BM_OpenFromTheMenu(benchmark::State& state) {
  open_from_the_menu(state, titin_sized_file());
}
BENCHMARK(BM_OpenFromTheMenu)->Unit(benchmark::kMillisecond);

void BM_TitrateToTheReportShown(benchmark::State& state) {
  titrate_to_the_report_shown(state, titin_sized_file());
}
BENCHMARK(BM_TitrateToTheReportShown)->Unit(benchmark::kMillisecond);

// One run each: a run takes seconds, and repetitions give the median.
void BM_OpenLargeFile(benchmark::State& state) {
  open_from_the_menu(state, large_file());
}
BENCHMARK(BM_OpenLargeFile)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TitrateLargeFile(benchmark::State& state) {
  titrate_to_the_report_shown(state, large_file());
}
BENCHMARK(BM_TitrateLargeFile)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A residue's graph window with a 1920 x 1080 client area.
FrmgrafTitr& residue_graph() {
  Engine engine = gui_engine();
  titrate_residue(engine, 4);  // Asp: four species, the fullest plot
  FrmgrafTitr& graph = show_anew<FrmgrafTitr>();
  graph.resize(1920, 1080 + graph.height() - graph.canvas()->height());
  QCoreApplication::processEvents();
  return graph;
}

void BM_GraphRedrawResidue(benchmark::State& state) {
  FrmgrafTitr& graph = residue_graph();
  state.counters["width"] = graph.canvas()->width();
  state.counters["height"] = graph.canvas()->height();
  for (auto _ : state) {
    graph.form_resize();
    graph.canvas()->repaint();
  }
}
BENCHMARK(BM_GraphRedrawResidue)->Unit(benchmark::kMillisecond);

// One mouse move: readout, crosses and the repaint of what changed, after `range(0)` earlier moves.
void BM_CursorMove(benchmark::State& state) {
  FrmgrafTitr& graph = residue_graph();
  const auto at = [&](int i) { return graph.surface()->to_device({double(1 + i % 1400), 0}); };
  for (int i = 0; i < state.range(0); ++i) graph.mouse_at(Qt::LeftButton, at(i));
  int i = 0;
  for (auto _ : state) graph.mouse_at(Qt::LeftButton, at(i++));
}
BENCHMARK(BM_CursorMove)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A figure for print: the 1920 x 1080 plot as a PNG at 300 dpi, drawn and encoded, to its bytes.
void BM_ExportPngAt300Dpi(benchmark::State& state) {
  FrmgrafTitr& graph = residue_graph();
  for (auto _ : state) {
    const std::string png =
        graph.figure_bytes(render::FileFormat::Png, FigureSize{1920, 1080, 300});
    benchmark::DoNotOptimize(png);
  }
}
BENCHMARK(BM_ExportPngAt300Dpi)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace solvane

// Opens `file` from the menu, and titrates it too for "titrate", as the program would once.
int run_once(std::string_view what, const char* file) {
  solvane::instant.path = file;
  solvane::FrmEditor& editor = solvane::shown_editor();
  editor.mnuFileItem_Click(solvane::FrmEditor::FILE_OPEN);
  solvane::settle();
  if (what == "titrate") {
    editor.solvane_Click();
    solvane::settle();
  }
  return editor.Txtedit->document()->isEmpty() ? 1 : 0;
}

int main(int argc, char* argv[]) {
  if (argc == 3 && std::strcmp(argv[1], "--write-large") == 0) {
    solvane::write_sequence_file(argv[2], solvane::kLargeBytes);
    return 0;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int qt_argc = 1;
  QApplication app(qt_argc, argv);
  solvane::install_prompts(&solvane::instant);
  solvane::connect_windows();
  // As the main window installs it at start, whichever measure runs first.
  solvane::install_default_pka(solvane::program_workspace());
  if (argc == 4 && std::strcmp(argv[1], "--once") == 0) return run_once(argv[2], argv[3]);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
