/*
 * Takes the entry name out of a UniProt-style title and falls back to the whole name whenever the
 * title is not "sp|" or "tr|", then an accession without blanks, a bar and a non-empty entry.
 */
#include "core/entry_name.h"

#include <array>

namespace solvane {
namespace {

// The sections of UniProtKB: reviewed (Swiss-Prot) and unreviewed (TrEMBL).
constexpr std::array<std::string_view, 2> kUniProtSections = {"sp|", "tr|"};
constexpr std::string_view kBlanks = " \t";

}  // namespace

std::string entry_name(std::string_view name) {
  std::string_view rest;
  for (std::string_view section : kUniProtSections) {
    if (name.starts_with(section)) rest = name.substr(section.size());
  }
  // For any other prefix rest stays empty, so no bar is found and the name is returned whole.
  const auto bar = rest.find('|');
  const bool accession = bar != std::string_view::npos && bar > 0 &&
                         rest.substr(0, bar).find_first_of(kBlanks) == std::string_view::npos;
  if (!accession) return std::string(name);
  std::string_view entry = rest.substr(bar + 1);
  entry = entry.substr(0, entry.find_first_of(kBlanks));
  // The entry ends at the first blank; "sp|P1|A|B" stays whole because its entry holds a bar.
  if (entry.empty() || entry.find('|') != std::string_view::npos) return std::string(name);
  return std::string(entry);
}

}  // namespace solvane
