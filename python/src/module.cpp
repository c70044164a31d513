// The module `solvane._solvane`, which the package `solvane` presents: the core's titration for
// Python, with the core's refusals as the exceptions Python users expect.
#include <pybind11/pybind11.h>

#include <cstring>
#include <stdexcept>

#include "core/errors.h"
#include "fasta.h"
#include "pka.h"
#include "titration.h"

namespace py = pybind11;

namespace {

// A message may quote bytes of a file or a file name that are not UTF-8: they are shown as
// Python shows such bytes ("\xff"), where a strict decoding would lose the whole message.
void set_value_error(const char* message) {
  PyObject* text = PyUnicode_DecodeUTF8(message, static_cast<Py_ssize_t>(std::strlen(message)),
                                        "backslashreplace");
  if (text == nullptr) return;  // the decoding's own error stands
  PyErr_SetObject(PyExc_ValueError, text);
  Py_DECREF(text);
}

}  // namespace

PYBIND11_MODULE(_solvane, m) {
  m.doc() = "The compiled part of the package solvane: see help(solvane).";
  // The project's version, which the package's metadata gives too.
  m.attr("__version__") = SOLVANE_VERSION;
  // A file that is not what it should be is a bad value, as a bad option is (UsageError and the
  // titration's refusals are std::invalid_argument).
  py::register_exception_translator([](std::exception_ptr thrown) {
    try {
      if (thrown) std::rethrow_exception(thrown);
    } catch (const solvane::FileError& error) {
      set_value_error(error.what());
    } catch (const std::invalid_argument& error) {
      set_value_error(error.what());
    }
  });
  solvane::python::bind_pka(m);
  solvane::python::bind_titration(m);
  solvane::python::bind_fasta(m);
}
