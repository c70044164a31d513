// The bytes of the ".TIT" report: which file and stretch were analysed, the stretch's letters 50
// to a line, and the isoelectric points found. Every line ends with CR LF.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/chain.h"
#include "core/region.h"

namespace solvane {

// The whole report. `source` names the analysed file in the report's own 8-bit code page;
// `settings` is the last line of report_tail().
std::string report_text(std::string_view source, const Region& region,
                        const std::vector<double>& phis, std::string_view decimal_separator,
                        std::string_view settings = {});

// The same in three parts, for a report whose letters are too many to hold at once.
// Lines 1 and 2: the source, then the region's first and last positions.
std::string report_head(std::string_view source, int64_t start, int64_t length);
// The heading of the results, then one line per isoelectric point, then, for a run with another
// pKa set than the start-up one or other chain settings than one free end of each kind, a last
// line that names them (`settings`, from settings_line()).
std::string report_tail(const std::vector<double>& phis, std::string_view decimal_separator,
                        std::string_view settings = {});

// "free N-termini 1, free C-termini 1, disulfide bridges 0, modified Lys 0".
std::string chain_settings_text(const ChainSettings& chain);

// "pKa set <name>": what a free amino acid's labels say of its settings.
std::string settings_line(std::string_view set_name);
// "pKa set <name>; free N-termini 1, free C-termini 1, disulfide bridges 0, modified Lys 0".
std::string settings_line(std::string_view set_name, const ChainSettings& chain);

// Whether a run's labels name its settings: not for one of the program's own sets on a chain
// with the default settings, whose reports keep their first form.
bool names_settings(std::string_view set_name, const ChainSettings& chain);

// The last line of a run's report: settings_line() for a protein, "pKa set <name>" alone for a
// free amino acid, which has no chain settings; empty when names_settings() is false.
std::string report_settings(std::string_view set_name, const ChainSettings& chain, bool protein);

// The region's letters, 50 to a line, for letters that arrive in pieces.
class RegionLines {
 public:
  // Appends the letters of `piece` to `out`, with a line end after every 50th letter.
  void append(std::string& out, std::string_view piece);
  // The line end after the last letter; an empty region and one of whole lines get an empty line.
  void finish(std::string& out) const;

 private:
  std::size_t on_line_ = 0;  // letters on the current line
};

// "pH i", blanks to the next print zone, then phi with the pattern "000.000".
std::string phi_line(double phi, std::string_view decimal_separator);

// Blanks that move a line of `column` characters to the start of the next 14-column print zone.
std::string to_next_print_zone(std::size_t column);

}  // namespace solvane
