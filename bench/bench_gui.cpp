// Opening a titin-sized sequence file from the menu, and titrating it to the report shown.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "app/qt_desktop.h"
#include "editor/forms.h"
#include "editor/frm_editor.h"
#include "editor/gui_engine.h"
#include "editor/prompts.h"
#include "engine/TEXEDIT.h"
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
};

// 34,350 residues in 60-letter lines under a title, as a UniProt file.
std::filesystem::path write_titin_sized_file() {
  const auto path = std::filesystem::temp_directory_path() / "solvane-bench-titin.SEQ";
  std::mt19937 random(7);
  const std::string letters = "ACDEFGHIKLMNPQRSTVWY";
  std::ofstream out(path, std::ios::binary);
  out << ">sp|BENCH|TITIN_SIZED 34350 residues\n";
  for (int i = 0; i < 34350; ++i) {
    out << letters[random() % letters.size()];
    if (i % 60 == 59) out << '\n';
  }
  out << '\n';
  return path;
}

InstantPrompts instant;

void BM_OpenFromTheMenu(benchmark::State& state) {
  FrmEditor& editor = form<FrmEditor>();
  editor.show();
  for (auto _ : state) {
    editor.mnuFileItem_Click(FrmEditor::FILE_OPEN);
    QCoreApplication::processEvents();  // until the editor has laid out and painted the text
    benchmark::DoNotOptimize(editor.Txtedit->document()->blockCount());
  }
}
BENCHMARK(BM_OpenFromTheMenu)->Unit(benchmark::kMillisecond);

void BM_TitrateToTheReportShown(benchmark::State& state) {
  FrmEditor& editor = form<FrmEditor>();
  editor.show();
  editor.mnuFileItem_Click(FrmEditor::FILE_OPEN);
  for (auto _ : state) {
    editor.solvane_Click();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    benchmark::DoNotOptimize(find_form<Resultat>());
  }
}
BENCHMARK(BM_TitrateToTheReportShown)->Unit(benchmark::kMillisecond);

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

}  // namespace
}  // namespace solvane

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int qt_argc = 1;
  QApplication app(qt_argc, argv);
  const auto file = solvane::write_titin_sized_file();
  solvane::instant.path = QByteArray::fromStdString(file.string());
  solvane::install_prompts(&solvane::instant);
  solvane::connect_windows();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove(file);
  std::filesystem::remove(file.parent_path() / "solvane-bench-titin.TIT");
  return 0;
}
