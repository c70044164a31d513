/*
 * Writes a run's report through the fixed file slot. It picks the file the report is named after,
 * derives the report path from that file and any record tag, then opens, writes and commits, and
 * warns the user on failure. The file path is held in UTF-8 and the record name in the 8-bit code
 * page. So the report body gets both in 8-bit, and reported_source gets both in UTF-8.
 */
#include "engine/report.h"

#include "core/encoding.h"
#include "core/report_path.h"
#include "core/report_text.h"
#include "core/text_format.h"
#include "core/texts.h"
#include "engine/messages.h"

namespace solvane {
namespace {

// "The report could not be written as <path>: <reason>."
std::string report_not_written(const std::string& path, const std::string& reason) {
  std::string text(texts::kReportNotWritten);
  // With an empty path, " as <path>" is left out and the text reads "...: reason.".
  if (!path.empty()) text.append(" as ").append(path);
  return text.append(": ").append(reason).append(".");
}

// The report in pieces: a region may be as long as memory allows, and its letters are not copied
// whole once more.
bool write_report_text(Engine& e, const Region& region, const TitrationResult& result,
                       const std::string& source) {
  constexpr int kReport = OpenFiles::kFixed;
  // Letters go out in 1 MiB pieces, e.g. a 2.5 MiB region in three writes of 1, 1 and 0.5 MiB. The
  // same RegionLines is kept across pieces and finished once, so its lines do not restart at piece
  // boundaries.
  constexpr std::size_t kPiece = 1 << 20;
  const auto length = static_cast<int64_t>(region.text.size());
  bool written = e.files.write(kReport, report_head(source, region.start, length));
  RegionLines lines;
  std::string piece;
  // Stops at the first failed write. The tail is still formatted, but the final && keeps it from
  // being written.
  for (std::size_t at = 0; written && at < region.text.size(); at += kPiece) {
    piece.clear();
    lines.append(piece, std::string_view(region.text).substr(at, kPiece));
    written = e.files.write(kReport, piece);
  }
  piece.clear();
  lines.finish(piece);
  piece +=
      report_tail(result.phis, utf8_to_cp1252(regional_decimal_separator()), result.settings());
  return written && e.files.write(kReport, piece);
}

}  // namespace

const std::string& reported_file(const Workspace& ws) {
  // Only a protein run with a loaded file uses that file. Any other run, such as a single residue
  // whose seq_path came from its table row, uses seq_path.
  const bool loaded_protein = ws.mode == MODE_PROTEIN && !ws.loaded_file.empty();
  return loaded_protein ? ws.loaded_file : ws.seq_path;
}

namespace {

// The record a protein run analyses, when it was picked from a file that holds several.
bool is_record(const Workspace& ws) {
  // A record number of 0 means no record to name.
  return ws.mode == MODE_PROTEIN && ws.loaded_record_number != 0;
}

}  // namespace

std::string reported_source(const Workspace& ws) {
  return report_source(reported_file(ws), is_record(ws) ? cp1252_to_utf8(ws.loaded_record) : "");
}

bool write_report(Engine& e, const Region& region, const TitrationResult& result) {
  Workspace& ws = e.ws;
  constexpr int kReport = OpenFiles::kFixed;
  // Closing before opening and after finishing leaves the slot free whether or not the write
  // succeeds.
  e.files.close(kReport);
  const std::string& file = reported_file(ws);
  const bool record = is_record(ws);
  const std::string tag = record ? record_tag(ws.loaded_record, ws.loaded_record_number) : "";
  // When no path can be derived, the previous report_path stays and is written again.
  if (auto path = derive_report_path(file, tag)) ws.report_path = *path;
  const std::string source =
      report_source(utf8_to_cp1252(file), record ? ws.loaded_record : std::string());
  // Each step short-circuits the rest: a failed open writes nothing, and a failed write is never
  // committed.
  const bool written = e.files.open_output(kReport, ws.report_path) &&
                       write_report_text(e, region, result, source) && e.files.commit(kReport);
  e.files.close(kReport);
  if (!written)
    e.desktop.tell(Notice::Warning, report_not_written(ws.report_path, e.files.error()));
  return written;
}

}  // namespace solvane
