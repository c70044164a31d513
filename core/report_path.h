// Where the ".TIT" report of a sequence file goes, and how its first line names what was read.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace solvane {

// `source` with its extension (the last "." of the file name and what follows, unless the name
// begins with that ".") replaced by ".TIT", or ".TIT" added to a name without one: lyso.SEQ gives
// lyso.TIT, all.fasta all.TIT, lyso lyso.TIT. `record`, a record's tag (record_tag()) when the
// file holds several, goes between the name and ".TIT", so each record of a file has a report of
// its own. A report never replaces the file it describes: when the derived name is that file
// itself, the report goes to `source` followed by ".TIT". Nothing for a path without a file name.
std::optional<std::string> derive_report_path(const std::string& source,
                                              std::string_view record = {});

// A record's name as a part of a file name: the first word of its title, each character other
// than a letter, a digit, ".", "-" or "_" made "_" (sp|P00698|LYSC_CHICK gives
// sp_P00698_LYSC_CHICK), at most 64 characters; "record-N" for record `number` (from 1) when
// the title has no such word.
std::string record_tag(std::string_view title, std::size_t number);

// What a report's first line names: the file, and the record of a file that holds several.
// `title` is the record's title line without ">", empty for a file read whole.
std::string report_source(std::string_view path, std::string_view title);

}  // namespace solvane
