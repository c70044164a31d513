#include "engine/report.h"

#include <filesystem>

#include "engine/encoding.h"
#include "engine/text_format.h"
#include "engine/texts.h"

namespace solvane {
namespace {

constexpr std::size_t kLettersPerLine = 50;
constexpr std::size_t kPrintZoneWidth = 14;

bool same_file(const std::string& a, const std::string& b) {
  if (a == b) return true;
  std::error_code error;
  return std::filesystem::equivalent(a, b, error) && !error;
}

std::string region_lines(std::string_view text) {
  std::string out;
  out.reserve(text.size() + (text.size() / kLettersPerLine + 2) * texts::kLineEnd.size());
  for (std::size_t i = 0; i < text.size(); i += kLettersPerLine) {
    out.append(text.substr(i, kLettersPerLine));
    if (i + kLettersPerLine <= text.size()) out.append(texts::kLineEnd);
  }
  out.append(texts::kLineEnd);
  return out;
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
  const bool loaded_protein = ws.mode == MODE_PROTEIN && !ws.sequence_path.empty();
  return loaded_protein ? ws.sequence_path : ws.seq_path;
}

void write_report_header(Engine& e, const Region& region) {
  Workspace& ws = e.ws;
  constexpr int kReport = OpenFiles::kFixed;
  e.files.close(kReport);
  const std::string& source = report_source(ws);
  if (auto path = derive_report_path(source)) ws.report_path = *path;
  // A report that cannot be opened is simply not written: each write below then fails alone.
  e.files.open_output(kReport, ws.report_path);

  std::string header;
  header.append(texts::kReportSource).append(utf8_to_cp1252(source)).append(texts::kLineEnd);
  const auto last = static_cast<double>(region.start) - 1 + static_cast<double>(region.text.size());
  header.append(texts::kReportFrom)
      .append(print_form(region.start))
      .append(texts::kReportTo)
      .append(print_form(last))
      .append(texts::kLineEnd);
  e.files.write(kReport, header);
  e.files.write(kReport, region_lines(region.text));
  e.files.write(kReport, std::string(texts::kReportHeading) + std::string(texts::kLineEnd));
}

std::string to_next_print_zone(std::size_t column) {
  return std::string(kPrintZoneWidth - column % kPrintZoneWidth, ' ');
}

std::string phi_line(double phi, std::string_view decimal_separator) {
  std::string line(texts::kReportPhi);
  line += to_next_print_zone(line.size());
  line += format_pattern(phi, texts::kReportPhiPattern, decimal_separator);
  line += texts::kLineEnd;
  return line;
}

}  // namespace solvane
