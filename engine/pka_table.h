// The built-in pKa sets, in one table: the workspace's start-up values, the pKa dialog's
// presets, and the sets solvane-titrate offers by name all come from here.
#pragma once

#include <string_view>
#include <vector>

#include "engine/pka_set.h"

namespace solvane {

struct BuiltinPkaSet {
  std::string_view name;     // as the user names it, in any case
  std::string_view summary;  // what the set is, in a few words
  std::string_view source;   // where its values come from
  PkaSet values;
};

// Every built-in set, the start-up set first.
const std::vector<BuiltinPkaSet>& builtin_pka_sets();

// The set of that name, in any case; nothing when there is none.
const BuiltinPkaSet* find_builtin_pka_set(std::string_view name);

// The sets the program itself relies on.
const PkaSet& startup_pka_set();
const PkaSet& tanford_pka_set();
const PkaSet& lehninger_pka_set();

}  // namespace solvane
