// A pKa set as Python holds it: its values with its name and, for a built-in set, what it is,
// where it comes from and how close it comes to measured pI.
#pragma once

#include <pybind11/pybind11.h>

#include <optional>
#include <string>

#include "core/pka_table.h"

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

void bind_pka(py::module_& m);

}  // namespace solvane::python
