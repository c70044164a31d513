/*
 * Builds the ".TIT" report as one string: a head that names the source and the first and last
 * positions, then the region's letters wrapped by RegionLines, then a tail with one pHi line per
 * value and an optional settings line. report_text calls these in that order. A caller with
 * letters in pieces makes the same calls itself: report_head, then append on one RegionLines for
 * every piece, then finish, then report_tail.
 */
#include "core/report_text.h"

#include "core/pka_table.h"
#include "core/text_format.h"
#include "core/texts.h"

namespace solvane {
namespace {

constexpr std::size_t kLettersPerLine = 50;
constexpr std::size_t kPrintZoneWidth = 14;

}  // namespace

std::string report_head(std::string_view source, int64_t start, int64_t length) {
  std::string head;
  head.append(texts::kReportSource).append(source).append(texts::kLineEnd);
  // The last position is start − 1 + length: 10 letters from 5 end at 14, and an empty region ends
  // at start − 1.
  const auto last = static_cast<double>(start) - 1 + static_cast<double>(length);
  head.append(texts::kReportFrom)
      .append(print_form(static_cast<double>(start)))
      .append(texts::kReportTo)
      .append(print_form(last))
      .append(texts::kLineEnd);
  return head;
}

void RegionLines::append(std::string& out, std::string_view piece) {
  while (!piece.empty()) {
    // on_line_ stays below 50 between calls, so the subtraction never wraps. Pieces of 30 and 30
    // letters give one line of 50 and then 10 on the next.
    const std::size_t take = std::min(piece.size(), kLettersPerLine - on_line_);
    out.append(piece.substr(0, take));
    piece.remove_prefix(take);
    on_line_ += take;
    if (on_line_ == kLettersPerLine) {
      out.append(texts::kLineEnd);
      on_line_ = 0;
    }
  }
}

void RegionLines::finish(std::string& out) const {
  // Always one line end. After exactly 100 letters, append has already closed both lines, so this
  // adds an empty third line.
  out.append(texts::kLineEnd);
}

std::string report_tail(const std::vector<double>& phis, std::string_view decimal_separator,
                        std::string_view settings) {
  std::string tail(texts::kReportHeading);
  tail.append(texts::kLineEnd);
  for (double phi : phis) tail.append(phi_line(phi, decimal_separator));
  if (!settings.empty()) tail.append(settings).append(texts::kLineEnd);
  return tail;
}

std::string settings_line(std::string_view set_name) {
  return std::string(texts::kReportSet).append(set_name);
}

std::string chain_settings_text(const ChainSettings& chain) {
  std::string text = "free N-termini ";
  text.append(std::to_string(chain.nterm))
      .append(", free C-termini ")
      .append(std::to_string(chain.cterm))
      .append(", disulfide bridges ")
      .append(std::to_string(chain.disulfides))
      .append(", modified Lys ")
      .append(std::to_string(chain.modified_lys));
  return text;
}

std::string settings_line(std::string_view set_name, const ChainSettings& chain) {
  return settings_line(set_name).append("; ").append(chain_settings_text(chain));
}

bool names_settings(std::string_view set_name, const ChainSettings& chain) {
  return !is_program_set(set_name) || !chain.is_default();
}

std::string report_settings(std::string_view set_name, const ChainSettings& chain, bool protein) {
  // A free amino acid has no chain settings, so it gets a line only for a set outside the
  // program's own.
  if (!protein) return is_program_set(set_name) ? std::string() : settings_line(set_name);
  return names_settings(set_name, chain) ? settings_line(set_name, chain) : std::string();
}

std::string report_text(std::string_view source, const Region& region,
                        const std::vector<double>& phis, std::string_view decimal_separator,
                        std::string_view settings) {
  std::string text = report_head(source, region.start, static_cast<int64_t>(region.text.size()));
  // There is one line end per full line of 50, plus the one finish adds: 120 letters reserve room
  // for three.
  const std::size_t line_ends = (region.text.size() / kLettersPerLine + 1) * texts::kLineEnd.size();
  text.reserve(text.size() + region.text.size() + line_ends);
  RegionLines lines;
  lines.append(text, region.text);
  lines.finish(text);
  text.append(report_tail(phis, decimal_separator, settings));
  return text;
}

std::string to_next_print_zone(std::size_t column) {
  // The result is 1 to 14 blanks and never none: column 4 gets 10 blanks, and column 14 gets a
  // whole zone of 14.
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
