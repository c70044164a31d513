// A pKa set as Python holds it: its values with its name and, for a built-in set, what it is,
// where it comes from and how close it comes to measured pI.
#pragma once

#include <pybind11/pybind11.h>

#include <optional>
#include <string>

#include "core/pka_table.h"
#include "state.h"

namespace solvane::python {

namespace py = pybind11;

struct NamedPkaSet {
  PkaSet values;
  std::string name = "custom";  // as reports name it: a built-in set's name, "custom" otherwise
  std::string summary;
  std::string source;
  std::string explanation;  // a built-in set in one line, as the pKa dialog's menu shows it
  std::optional<Accuracy> accuracy;
};

// A set from what Python users give: a NamedPkaSet, a built-in set's name, a mapping of values,
// a pKa file's path or a file object. Throws ValueError (the program's messages), TypeError, or
// the OSError of a file that cannot be opened.
NamedPkaSet pka_set_of(py::handle given);

// What a titration takes of the same: the values and the name alone. A built-in set's name is
// looked up without the texts that only a PkaSet object shows.
struct SetValues {
  PkaSet values;
  std::string name;
};
SetValues pka_values_of(py::handle given);

// The values and rules of a set as a state (see state.h), and back: the nine values by the pKa
// files' order, then each rule as (residue, pKa) pairs. What comes back passes the checks of any
// set given as a dict.
py::tuple pka_state(const PkaSet& set);
PkaSet pka_from_state(const StateReader& state);

void bind_pka(py::module_& m);

}  // namespace solvane::python
