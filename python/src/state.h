// The module's results as values: each class hands out its state, a tuple of plain Python values
// (numbers, str, bytes, None and tuples of them), which pickling stores, == compares and hash()
// hashes, so a result pickles, unpickles to an equal one, and serves as a dict key. A state read
// back may come from anywhere: it is checked before any of it is used.
#pragma once

#include <pybind11/pybind11.h>

#include <cstdint>
#include <optional>
#include <string>

namespace solvane::python {

namespace py = pybind11;

// The form of the states this version writes; a state of another form is refused.
inline constexpr int kStateForm = 1;

// Reads a state field by field; any field not of the expected kind raises ValueError, naming the
// class whose state it is not.
class StateReader {
 public:
  // `type` names the class in messages ("PkaSet"); the state must have `fields` fields.
  StateReader(py::handle state, std::string type, std::size_t fields);

  std::string text(std::size_t i) const;
  std::string bytes(std::size_t i) const;
  double number(std::size_t i) const;
  std::optional<double> optional_number(std::size_t i) const;
  // A whole number from 0 to `most`.
  std::int64_t count(std::size_t i, std::int64_t most) const;
  // A tuple of `size` fields (any size when it is nothing).
  StateReader tuple(std::size_t i, std::optional<std::size_t> size = std::nullopt) const;
  bool is_none(std::size_t i) const;
  std::size_t size() const { return py::len(state_); }
  [[noreturn]] void refuse() const;

 private:
  StateReader(py::tuple state, std::string type)
      : state_(std::move(state)), type_(std::move(type)) {}
  py::handle field(std::size_t i) const;

  py::tuple state_;
  std::string type_;
};

// Binds pickling, == and hash() on `state`: `state(value)` gives the tuple, `restore(reader)`
// makes the value back from a reader over it, refusing what is not such a state.
template <typename Class, typename State, typename Restore>
void bind_as_value(Class& cls, const char* type, State state, Restore restore) {
  using Bound = typename Class::type;
  cls.def(
      py::pickle([state](const Bound& value) { return py::make_tuple(kStateForm, state(value)); },
                 [restore, type](const py::tuple& pickled) {
                   const StateReader outer(pickled, type, 2);
                   if (outer.count(0, kStateForm) != kStateForm) outer.refuse();
                   return restore(outer.tuple(1));
                 }));
  cls.def("__eq__", [state](const Bound& value, const py::object& other) -> py::object {
    if (!py::isinstance<Bound>(other)) return py::reinterpret_borrow<py::object>(Py_NotImplemented);
    return py::bool_(state(value).equal(state(other.cast<const Bound&>())));
  });
  cls.def("__hash__", [state](const Bound& value) { return py::hash(state(value)); });
}

}  // namespace solvane::python
