/*
 * Keeps the built-in pKa sets in one table, built on first use, and finds a set by name in any
 * case. The three accessors at the end fetch their sets by fixed names, so the presets and the
 * start-up values share one source.
 */
#include "engine/pka_table.h"

#include <stdexcept>
#include <string>

#include "engine/text_format.h"

namespace solvane {
namespace {

// Values by PkaGroup: N-terminus, His, Arg, Lys, C-terminus, Asp, Glu, Tyr, Cys.
std::vector<BuiltinPkaSet> make_table() {
  // The start-up row must come first, as builtin_pka_sets promises. "default" and "lehninger"
  // differ only in His: 6.01 against 6.0.
  return {
      {"default", "the start-up set", "the desktop program's start-up values",
       pka_set({9.69, 6.01, 12.48, 10.53, 2.2, 3.8, 4.25, 10.07, 8.33})},
      {"lehninger", "the pKa dialog's Lehninger button: the start-up set with His 6.0",
       "the desktop program's Lehninger preset",
       pka_set({9.69, 6.0, 12.48, 10.53, 2.2, 3.8, 4.25, 10.07, 8.33})},
      {"tanford", "the pKa dialog's Tanford button", "the desktop program's Tanford preset",
       pka_set({8.0, 6.2, 12.0, 10.4, 3.5, 4.5, 4.6, 9.7, 9.3})},
  };
}

const PkaSet& named(std::string_view name) {
  const BuiltinPkaSet* found = find_builtin_pka_set(name);
  // Throws instead of returning null, because the names asked for here are fixed in this file;
  // renaming a row without its accessor fails at the first call.
  if (found == nullptr) throw std::logic_error("no built-in pKa set " + std::string(name));
  return found->values;
}

}  // namespace

const std::vector<BuiltinPkaSet>& builtin_pka_sets() {
  // A function-local static: it is built once on the first call, and the references and pointers
  // handed out stay valid for the program's life.
  static const std::vector<BuiltinPkaSet> table = make_table();
  return table;
}

const BuiltinPkaSet* find_builtin_pka_set(std::string_view name) {
  for (const BuiltinPkaSet& set : builtin_pka_sets()) {
    // The first match wins, so of two rows with names equal but for case, the earlier one is
    // found.
    if (equal_ignoring_case(set.name, name)) return &set;
  }
  return nullptr;
}

const PkaSet& startup_pka_set() {
  return named("default");
}

const PkaSet& tanford_pka_set() {
  return named("tanford");
}

const PkaSet& lehninger_pka_set() {
  return named("lehninger");
}

}  // namespace solvane
