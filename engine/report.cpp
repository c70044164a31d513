#include "engine/report.h"

#include <filesystem>

#include "engine/encoding.h"
#include "engine/report_text.h"
#include "engine/texts.h"

namespace solvane {
namespace {

bool same_file(const std::string& a, const std::string& b) {
  if (a == b) return true;
  std::error_code error;
  return std::filesystem::equivalent(a, b, error) && !error;
}

// "The report could not be written as <path>: <reason>."
std::string report_not_written(const std::string& path, const std::string& reason) {
  std::string text(texts::kReportNotWritten);
  if (!path.empty()) text.append(" as ").append(path);
  return text.append(": ").append(reason).append(".");
}

// The report in pieces: a region may be as long as memory allows, and its letters are not copied
// whole once more.
bool write_report_text(Engine& e, const Region& region, const std::vector<double>& phis,
                       const std::string& source) {
  constexpr int kReport = OpenFiles::kFixed;
  constexpr std::size_t kPiece = 1 << 20;
  const auto length = static_cast<int64_t>(region.text.size());
  bool written = e.files.write(kReport, report_head(source, region.start, length));
  RegionLines lines;
  std::string piece;
  for (std::size_t at = 0; written && at < region.text.size(); at += kPiece) {
    piece.clear();
    lines.append(piece, std::string_view(region.text).substr(at, kPiece));
    written = e.files.write(kReport, piece);
  }
  piece.clear();
  lines.finish(piece);
  const Workspace& ws = e.ws;
  const std::string settings =
      report_settings(ws.run_set_name, ws.run_chain, ws.mode == MODE_PROTEIN);
  piece += report_tail(phis, utf8_to_cp1252(e.desktop.decimal_separator()), settings);
  return written && e.files.write(kReport, piece);
}

}  // namespace

std::optional<std::string> derive_report_path(const std::string& source) {
  if (source.size() < 4) return std::nullopt;
  const std::string_view cut = std::string_view(source).substr(source.size() - 4);
  std::string path = source.substr(0, source.size() - 4);
  path.append(texts::kReportExtension);
  // Cutting into the folder part would put the report in another folder under another name.
  const bool into_folder = cut.find('/') != std::string_view::npos;
  if (into_folder || same_file(path, source)) path = source + std::string(texts::kReportExtension);
  return path;
}

const std::string& report_source(const Workspace& ws) {
  const bool loaded_protein = ws.mode == MODE_PROTEIN && !ws.loaded_file.empty();
  return loaded_protein ? ws.loaded_file : ws.seq_path;
}

bool write_report(Engine& e, const Region& region, const std::vector<double>& phis) {
  Workspace& ws = e.ws;
  constexpr int kReport = OpenFiles::kFixed;
  e.files.close(kReport);
  const std::string& source = report_source(ws);
  if (auto path = derive_report_path(source)) ws.report_path = *path;
  const bool written = e.files.open_output(kReport, ws.report_path) &&
                       write_report_text(e, region, phis, utf8_to_cp1252(source)) &&
                       e.files.commit(kReport);
  e.files.close(kReport);
  if (!written)
    e.desktop.tell(Notice::Warning, report_not_written(ws.report_path, e.files.error()));
  return written;
}

}  // namespace solvane
