// The ".TIT" report every run writes: what was analysed and the isoelectric points found.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/region.h"

namespace solvane {

// `source` without its last four characters, followed by ".TIT"; nothing when `source` is
// shorter than four characters. A report never replaces the file it describes, nor lands in
// another folder: when the derived name is that file itself, or the cut reaches into the folder
// part (a file name shorter than four characters), the report goes to `source` followed by ".TIT".
std::optional<std::string> derive_report_path(const std::string& source);

// The path the protein report is named after and names: the file whose body is analysed.
const std::string& report_source(const Workspace& ws);

// Opens the report as file number 1 and writes the lines that come before the results: the
// source, the region's first and last positions, its letters 50 to a line, and the heading.
void write_report_header(Engine& e, const Region& region);

// "pH i", blanks to the next print zone, then phi with the pattern "000.000".
std::string phi_line(double phi, std::string_view decimal_separator);

// Blanks that move a line of `column` characters to the start of the next 14-column print zone.
std::string to_next_print_zone(std::size_t column);

}  // namespace solvane
