// One titration as a Python object: a protein's or a free amino acid's, with its curve as numpy
// arrays that view the result's own memory; and the predicted pI of a sequence.
#pragma once

#include <pybind11/pybind11.h>

namespace solvane::python {

namespace py = pybind11;

void bind_titration(py::module_& m);

}  // namespace solvane::python
