// Sequence files read as they stream in: the records one by one, or the numbers of all of them
// as columns, computed by the core's RecordTitration as solvane-titrate computes its lines. The
// Python side reads the chunks; each is parsed and titrated with the GIL released.
#pragma once

#include <pybind11/pybind11.h>

namespace solvane::python {

namespace py = pybind11;

void bind_fasta(py::module_& m);

}  // namespace solvane::python
