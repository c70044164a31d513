// The graph window's exports: figures drawn by the renderer both programs share, and the data of
// every curve as one table with its notes beside it.
#include <QFile>

#include <filesystem>
#include <memory>

#include "core/atomic_file.h"
#include "core/curves_table.h"
#include "core/figure.h"
#include "editor/prompts.h"
#include "editor/screen.h"
#include "editor/text_8bit.h"
#include "engine/TEXEDIT.h"
#include "engine/curve_notes.h"
#include "graph/figure.h"
#include "graph/frmgraf_titr.h"
#include "graph/graph_texts.h"

namespace solvane {
namespace {

const QString kFigureFilter =
    QStringLiteral("SVG figure (*.svg)|*.svg|PDF document (*.pdf)|*.pdf|PNG image (*.png)|*.png");
const QString kDataFilter = QStringLiteral("CSV table (*.csv)|*.csv");
const QString kNotesExist =
    QStringLiteral("The notes beside the table go to %1, which already exists. Replace it?");

// The notes beside an exported table: "lyso.csv" has "lyso-notes.txt".
QByteArray notes_path_of(const QByteArray& table) {
  const QByteArray stem = table.toLower().endsWith(".csv") ? table.chopped(4) : table;
  return stem + "-notes.txt";
}

}  // namespace

QByteArray FrmgrafTitr::suggested_name(const char* extension) const {
  const std::filesystem::path report(program_workspace().report_path);
  return QByteArray::fromStdString(report.parent_path() / report.stem()) + extension;
}

bool FrmgrafTitr::write_export(const QByteArray& path, const QByteArray& bytes,
                               const QString& what) {
  return write_exports({{path, bytes, what}});
}

bool FrmgrafTitr::write_exports(const std::vector<ExportFile>& exports) {
  // Every file is written whole beside its place first, and put in place only once all are: a
  // failure leaves every earlier file as it was.
  std::vector<std::unique_ptr<AtomicFile>> files;
  for (const ExportFile& each : exports) {
    files.push_back(
        std::make_unique<AtomicFile>(each.path.toStdString(), AtomicFile::Targets::FilesOnly));
    files.back()->write(
        std::string_view(each.bytes.constData(), static_cast<std::size_t>(each.bytes.size())));
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (files[i]->finish()) continue;
    message(exports[i].what + QStringLiteral(" could not be saved as ") +
                QFile::decodeName(exports[i].path) + QStringLiteral(": ") +
                QString::fromLocal8Bit(files[i]->error().c_str()) + QStringLiteral("."),
            MessageStyle::Warning);
    return false;
  }
  for (const auto& file : files) file->put_in_place();
  return true;
}

std::vector<TitrationResult> FrmgrafTitr::shown_results() const {
  std::vector<TitrationResult> results;
  if (!titration_) return results;
  results.push_back(*titration_);
  for (const ComparedCurve& curve : compared_) results.push_back(*curve.titration);
  return results;
}

// The figure names each curve as the window's legend does, and gives it the window's look.
std::string FrmgrafTitr::figure_bytes(render::FileFormat format, const FigureSize& size) const {
  FigureOptions options;
  options.band = spread_ != nullptr;
  options.predicted = predicted_in_figures_;
  options.looks.push_back(0);
  for (const ComparedCurve& curve : compared_) options.looks.push_back(curve.look);
  std::vector<TitrationResult> results = shown_results();
  for (TitrationResult& result : results) result.request.name = shown_name(result);
  return render::render_figure(describe_figure(results, options), format, canvas_of(size));
}

QByteArray FrmgrafTitr::export_path(const QString& title, const QString& filter,
                                    const char* extension) const {
  if (!titration_) {
    message(kNoCurve, MessageStyle::Warning);
    return {};
  }
  return prompts().save_file(title, filter, suggested_name(extension));
}

void FrmgrafTitr::export_figure() {
  const QByteArray path = export_path(QStringLiteral("Export figure"), kFigureFilter, ".svg");
  if (path.isEmpty()) return;
  const std::optional<render::FileFormat> format = figure_format_of(path);
  if (!format) {
    message(QStringLiteral("A figure is written as SVG, PDF or PNG: give its file a name ending "
                           "in .svg, .pdf or .png."),
            MessageStyle::Warning);
    return;
  }
  const QSize shown = canvas_->size();
  const std::optional<FigureSize> size = prompts().figure_size(
      {shown.width(), shown.height(), canvas_->logicalDpiX()}, figure_size_limits(*format));
  if (!size) return;
  std::string bytes;
  try {
    const BusyCursor busy;
    bytes = figure_bytes(*format, *size);
  } catch (const render::RenderError& error) {
    message(QStringLiteral("The figure could not be made: ") + from_utf8(error.what()) +
                QStringLiteral(". The file was not written."),
            MessageStyle::Warning);
    return;
  }
  write_export(path, QByteArray::fromStdString(bytes), QStringLiteral("The figure"));
}

// One table of every curve, which spreadsheets and pandas read with their default settings; what
// no column says (the stretch, the chain settings, the pHi) goes into notes beside it. The save
// dialog asked about the table alone: a file the notes would replace is asked about too, and No
// writes nothing.
void FrmgrafTitr::export_data() {
  const QByteArray path = export_path(QStringLiteral("Export data"), kDataFilter, ".csv");
  if (path.isEmpty()) return;
  const QByteArray notes_path = notes_path_of(path);
  if (QFile::exists(QFile::decodeName(notes_path)) &&
      message(kNotesExist.arg(QFile::decodeName(notes_path)), MessageStyle::QuestionYesNo) ==
          Answer::No) {
    return;
  }
  std::string notes;
  for (const std::string& note : curve_notes(program_workspace())) notes += note + "\n";
  const std::vector<TitrationResult> results = shown_results();
  write_exports(
      {{path, QByteArray::fromStdString(curves_table(results)), QStringLiteral("The curves' data")},
       {notes_path, QByteArray::fromStdString(notes), QStringLiteral("The notes on the data")}});
}

}  // namespace solvane
