// A pKa set by name, or from the text of a pKa file (nine values and terminal rules), and a set
// written out as such a file.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/pka_table.h"

namespace solvane {

// How pKa files, --help and lists name the groups, in the order they list them.
struct PkaFileName {
  std::string_view name;
  PkaGroup group;
};
inline constexpr std::array<PkaFileName, kPkaGroups> kPkaFileNames = {{
    {"nterm", GROUP_NTERM},
    {"cterm", GROUP_CTERM},
    {"C", GROUP_CYS},
    {"D", GROUP_ASP},
    {"E", GROUP_GLU},
    {"H", GROUP_HIS},
    {"K", GROUP_LYS},
    {"R", GROUP_ARG},
    {"Y", GROUP_TYR},
}};

// A pKa file holds a few lines: anything larger is refused before it is read whole.
inline constexpr std::size_t kLargestPkaFile = 64 * 1024;

// The built-in set of that name, in any case, with its name and source. Throws UsageError
// naming the known sets for any other name.
const BuiltinPkaSet& builtin_pka_set(std::string_view name);
// Its values.
PkaSet named_pka_set(std::string_view name);

// The names of the sets a run compares, given in one text separated by commas
// ("tanford,bjellqvist"), as they are given. Throws UsageError, led by `label` and the text
// (`--pka "a,,b": ...`), for an empty name or a set named twice: each names its columns.
std::vector<std::string> pka_set_list(std::string_view list, std::string_view label);

// A name that `names` hold twice, in any case, as given the second time; nothing when each is
// there once.
std::optional<std::string> repeated_set_name(const std::vector<std::string>& names);

// The set of a pKa file's text (`path` only names it in messages): one "name value" per line, the
// names nterm, cterm, C, D, E, H, K, R and Y, each once, in any order and any case, the value "-"
// for a group that does not titrate; and terminal rules, "nterm A 7.59" for the amine of a chain
// that begins with Ala, "cterm D 4.55" for the carboxyl of one that ends with Asp. "#" starts a
// comment; blank lines are skipped; lines may end with CR LF, CR or LF. Throws UsageError naming
// the file and the line for an unknown or missing name, a repeated one, a value that is not a
// finite number or is out of range (see is_usable_pka), or a rule for a residue that does not
// exist.
PkaSet pka_text_set(std::string_view text, const std::string& path);

// A built-in set as a pKa file that gives it back, to start a set of one's own from.
std::string pka_file_text(const BuiltinPkaSet& set);

// The names of the built-in sets as a list for messages: "a, b or c".
std::string builtin_set_names();

}  // namespace solvane
