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

void write_report(Engine& e, const Region& region, const std::vector<double>& phis) {
  Workspace& ws = e.ws;
  constexpr int kReport = OpenFiles::kFixed;
  e.files.close(kReport);
  const std::string& source = report_source(ws);
  if (auto path = derive_report_path(source)) ws.report_path = *path;
  const std::string text = report_text(utf8_to_cp1252(source), region, phis,
                                       utf8_to_cp1252(e.desktop.decimal_separator()));
  // A report that cannot be opened is simply not written.
  if (e.files.open_output(kReport, ws.report_path)) e.files.write(kReport, text);
  e.files.close(kReport);
}

}  // namespace solvane
