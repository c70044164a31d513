/*
 * Checks a Python state tuple field by field before any of it is used. Each accessor takes a field
 * index, tests the value's Python type and range, and on any mismatch raises refuse()'s UsageError
 * naming the class. Nested tuples are read by readers that carry the outer reader's class name, so
 * a refusal at any depth names the same class.
 */
#include "state.h"

#include <cmath>

#include "core/errors.h"

namespace solvane::python {

StateReader::StateReader(py::handle state, std::string type, std::size_t fields)
    : type_(std::move(type)) {
  if (!py::isinstance<py::tuple>(state)) refuse();
  state_ = py::reinterpret_borrow<py::tuple>(state);
  // A tuple of any other length is refused before any field is read.
  if (py::len(state_) != fields) refuse();
}

void StateReader::refuse() const {
  throw UsageError("not the state of a solvane." + type_ + " of this version: it cannot be " +
                   "unpickled");
}

py::handle StateReader::field(std::size_t i) const {
  if (i >= py::len(state_)) refuse();
  return state_[i];
}

std::string StateReader::text(std::size_t i) const {
  const py::handle value = field(i);
  if (!py::isinstance<py::str>(value)) refuse();
  Py_ssize_t size = 0;
  // A str holding a lone surrogate has no UTF-8, so this returns null with a Python error set. The
  // error is cleared so that only the refusal is raised.
  const char* utf8 = PyUnicode_AsUTF8AndSize(value.ptr(), &size);
  if (utf8 == nullptr) {
    PyErr_Clear();
    refuse();
  }
  return std::string(utf8, static_cast<std::size_t>(size));
}

std::string StateReader::bytes(std::size_t i) const {
  const py::handle value = field(i);
  if (!py::isinstance<py::bytes>(value)) refuse();
  return value.cast<std::string>();
}

double StateReader::number(std::size_t i) const {
  const py::handle value = field(i);
  if (!PyFloat_Check(value.ptr())) refuse();
  return PyFloat_AS_DOUBLE(value.ptr());
}

std::optional<double> StateReader::optional_number(std::size_t i) const {
  if (is_none(i)) return std::nullopt;
  return number(i);
}

std::int64_t StateReader::count(std::size_t i, std::int64_t most) const {
  const py::handle value = field(i);
  // bool is a subclass of int in Python, so True would otherwise pass as a count of 1.
  if (!PyLong_Check(value.ptr()) || PyBool_Check(value.ptr())) refuse();
  int overflow = 0;
  const long long n = PyLong_AsLongLongAndOverflow(value.ptr(), &overflow);
  if (overflow != 0 || n < 0 || n > most) refuse();
  return n;
}

StateReader StateReader::tuple(std::size_t i, std::optional<std::size_t> size) const {
  const py::handle value = field(i);
  if (!py::isinstance<py::tuple>(value)) refuse();
  StateReader inner(py::reinterpret_borrow<py::tuple>(value), type_);
  if (size && inner.size() != *size) refuse();
  return inner;
}

bool StateReader::is_none(std::size_t i) const {
  return field(i).is_none();
}

}  // namespace solvane::python
