// The module `solvane._solvane`, which the package `solvane` presents: the core's titration for
// Python, with the core's refusals as the exceptions Python users expect.
#include <pybind11/pybind11.h>

#include "core/errors.h"
#include "fasta.h"
#include "pka.h"
#include "titration.h"

namespace py = pybind11;

PYBIND11_MODULE(_solvane, m) {
  m.doc() = "The compiled part of the package solvane: see help(solvane).";
  // A file that is not what it should be is a bad value, as a bad option is (UsageError and the
  // titration's refusals are std::invalid_argument, which pybind11 makes ValueError).
  py::register_exception_translator([](std::exception_ptr thrown) {
    try {
      if (thrown) std::rethrow_exception(thrown);
    } catch (const solvane::FileError& error) {
      PyErr_SetString(PyExc_ValueError, error.what());
    }
  });
  solvane::python::bind_pka(m);
  solvane::python::bind_titration(m);
  solvane::python::bind_fasta(m);
}
