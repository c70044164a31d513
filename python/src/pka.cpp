/*
 * Turns what Python gives as a pKa set (a built-in name, a dict, a path or an open file) into a
 * NamedPkaSet, shows it to Python as the read-only class PkaSet, and turns it into plain tuples
 * and back through bind_as_value. pka_set_of picks the route by the given object's type: dicts are
 * checked by mapping_set, and paths and file objects are read through Python's io and parsed by
 * the core's pka_text_set. Restoring from state rebuilds a dict and passes it through mapping_set,
 * so restored values meet the same checks as values a user types. pka_values_of is the shorter
 * route for callers that need only the values and the name.
 */
#include "pka.h"

#include <pybind11/stl.h>

#include "core/errors.h"
#include "core/letters.h"
#include "core/pka_file.h"
#include "core/text_format.h"
#include "core/texts.h"
#include "sequence.h"

namespace solvane::python {
namespace {

// The two dict keys for terminal rules, matched in any case by mapping_set and written in this
// case by as_dict and pka_from_state.
constexpr std::string_view kNtermRules = "nterm_rules";
constexpr std::string_view kCtermRules = "cterm_rules";

// Copies a built-in set's texts into owned strings and adds its one-line explanation; the name
// stays the built-in's own.
NamedPkaSet builtin(const BuiltinPkaSet& set) {
  return {set.values,
          std::string(set.name),
          std::string(set.summary),
          std::string(set.source),
          pka_set_explanation(set),
          set.accuracy};
}

// bool is a subclass of int in Python, so PyLong_Check alone would take True; str and bytes are
// refused before __float__ is tried.
bool is_number(py::handle value) {
  // True is no pKa of 1, nor "4" one of 4.
  if (py::isinstance<py::str>(value) || py::isinstance<py::bytes>(value)) return false;
  if (PyBool_Check(value.ptr())) return false;
  return PyFloat_Check(value.ptr()) || PyLong_Check(value.ptr()) || py::hasattr(value, "__float__");
}

// Converts through Python's float(), so any object with __float__ gives its own value; `what`
// names the key in the TypeError.
double pka_value(py::handle value, const std::string& what) {
  if (!is_number(value)) {
    throw py::type_error(what + ": a pKa value is a number, not " + type_name(value));
  }
  return py::float_(py::reinterpret_borrow<py::object>(value)).cast<double>();
}

// "nterm_rules": {"A": 7.59}: the amine's pKa of chains that begin with Ala.
void take_rules(TerminalRule& rule, py::handle rules, const std::string& key) {
  // Any mapping that is not a dict is refused here, before any entry is read.
  if (!py::isinstance<py::dict>(rules)) {
    throw py::type_error(key + ": rules are a dict of one-letter codes and pKa values, not " +
                         type_name(rules));
  }
  for (const auto [residue, value] : py::reinterpret_borrow<py::dict>(rules)) {
    // A key that is not a str becomes "", so it fails the size test and gets the same message as a
    // bad code.
    const std::string code = py::isinstance<py::str>(residue) ? utf8_text(residue) : "";
    if (code.size() != 1 || letter_index(code[0]) == 0) {
      throw UsageError(key + ": no residue " + std::string(py::repr(residue)) +
                       ": a rule names one upper-case one-letter code");
    }
    // Slots are indexed by letter: "A" goes to slot 0 and "Y" to slot 24. Dict keys are distinct,
    // so each slot is written at most once per call.
    rule[static_cast<std::size_t>(code[0] - 'A')] = pka_value(value, key + " " + code);
  }
}

// Returns the position in kPkaFileNames, not the core's group number; mapping_set indexes both
// `given` and kPkaFileNames with it.
std::optional<std::size_t> group_of(std::string_view key) {
  for (std::size_t i = 0; i < kPkaFileNames.size(); ++i) {
    if (equal_ignoring_case(key, kPkaFileNames[i].name)) return i;
  }
  return std::nullopt;
}

// The groups' names joined by ", ", in kPkaFileNames order, for the message that lists what a dict
// may hold.
std::string group_names() {
  std::string names;
  for (const PkaFileName& group : kPkaFileNames) {
    if (!names.empty()) names += ", ";
    names += group.name;
  }
  return names;
}

// The nine values by the names pKa files give them, in any case; None for a group that does not
// titrate; and the terminal rules.
NamedPkaSet mapping_set(const py::dict& values) {
  NamedPkaSet set;
  // Names match in any case, so {"c": 8.3, "C": 8.5} has two distinct dict keys that land on one
  // index; this flag turns that into "is given twice".
  std::array<bool, kPkaGroups> given{};
  for (const auto [key, value] : values) {
    if (!py::isinstance<py::str>(key)) {
      throw py::type_error("a pKa set's keys are group names, not " + type_name(key));
    }
    const std::string name = utf8_text(key);
    // Rule keys are tested before group names, so they never reach group_of.
    if (equal_ignoring_case(name, kNtermRules) || equal_ignoring_case(name, kCtermRules)) {
      const bool nterm = equal_ignoring_case(name, kNtermRules);
      take_rules(nterm ? set.values.nterm_by_first : set.values.cterm_by_last, value, name);
      continue;
    }
    const std::optional<std::size_t> index = group_of(name);
    if (!index) {
      throw UsageError("no group \"" + shown(name) + "\": give " + group_names() + ", " +
                       std::string(kNtermRules) + " or " + std::string(kCtermRules));
    }
    const PkaFileName& group = kPkaFileNames[*index];
    if (given[*index]) throw UsageError(std::string(group.name) + " is given twice");
    given[*index] = true;
    // None marks the group as given but leaves its value unset, as a group that does not titrate.
    if (!value.is_none()) set.values.pka[group.group] = pka_value(value, name);
  }
  // Every group must appear, if only as None, so a dict with a missing key is refused rather than
  // read as non-titrating.
  for (std::size_t i = 0; i < kPkaFileNames.size(); ++i) {
    if (!given[i]) {
      throw UsageError("no value for " + std::string(kPkaFileNames[i].name) +
                       ": give None for a group that does not titrate");
    }
  }
  // The range is checked once the whole set is built, so a single message covers the values and
  // the rules.
  if (const auto why = pka_range_error(set.values)) {
    throw UsageError(std::string(texts::kPkaOutOfRange) + *why);
  }
  return set;
}

// The text of a pKa file, read through Python's own files so that a missing one is the
// FileNotFoundError users expect; `label` names it in messages.
std::string pka_file_text(py::handle file, const std::string& label) {
  // Reads one unit more than the limit: if the limit were 100, a 101-unit read would mean the file
  // is too large, with no need to read the rest.
  const py::object data = file.attr("read")(kLargestPkaFile + 1);
  std::string text;
  if (py::isinstance<py::str>(data)) {
    // surrogateescape gives back the original bytes for text opened with that error handler. The
    // size test below counts the encoded bytes, not the characters.
    text = data.attr("encode")("utf-8", "surrogateescape").cast<std::string>();
  } else if (py::isinstance<py::bytes>(data)) {
    text = data.cast<std::string>();
  } else {
    throw py::type_error(label + ": read() gave " + type_name(data) + ", not str or bytes");
  }
  if (text.size() > kLargestPkaFile) throw UsageError(label + ": too large for a pKa file");
  return text;
}

// Only the values are filled in; the name, texts and accuracy keep NamedPkaSet's defaults.
NamedPkaSet file_set(py::handle file, const std::string& label) {
  NamedPkaSet set;
  set.values = pka_text_set(pka_file_text(file, label), label);
  return set;
}

// A file's name as the file system holds it: any bytes, not only UTF-8.
std::string file_name_bytes(py::handle name) {
  // os.fsencode encodes a str with the file system's encoding and passes bytes through unchanged.
  return py::module_::import("os").attr("fsencode")(name).cast<std::string>();
}

// The label is made before the file is opened, so a name that cannot be encoded fails before
// anything is opened. Binary mode hands pka_file_text bytes. The file is closed whether the parse
// succeeds or throws.
NamedPkaSet path_set(py::handle path) {
  const std::string label = file_name_bytes(path);
  const py::object file = py::module_::import("io").attr("open")(path, "rb");
  try {
    NamedPkaSet set = file_set(file, label);
    file.attr("close")();
    return set;
  } catch (...) {
    file.attr("close")();
    throw;
  }
}

// A file's name attribute may be bytes, str, missing or something else, such as a descriptor
// number; anything but bytes or str falls back to a generic label.
std::string file_label(py::handle file) {
  const py::object name = py::getattr(file, "name", py::none());
  if (py::isinstance<py::bytes>(name)) return name.cast<std::string>();
  if (!py::isinstance<py::str>(name)) return "pKa file";
  try {
    return file_name_bytes(name);
  } catch (const py::error_already_set&) {
    // fsencode raises for a str the file system's encoding cannot hold; such a name is still shown
    // as UTF-8 text.
    return utf8_text(name);  // a name no file system holds, then
  }
}

// Keys follow kPkaFileNames order, one per group, even for groups without a value.
py::dict values_dict(const PkaSet& set) {
  py::dict values;
  for (const PkaFileName& group : kPkaFileNames) {
    values[py::str(std::string(group.name))] = py::cast(set.pka[group.group]);
  }
  return values;
}

py::dict rules_dict(const TerminalRule& rule) {
  py::dict rules;
  for (std::size_t r = 0; r < rule.size(); ++r) {
    // Only residues with a rule appear; slot r becomes the letter 'A' + r.
    if (rule[r]) rules[py::str(std::string(1, static_cast<char>('A' + r)))] = *rule[r];
  }
  return rules;
}

// The keys are the ones mapping_set reads, so PkaSet(s.as_dict()) rebuilds the values and rules.
py::dict as_dict(const NamedPkaSet& set) {
  py::dict all = values_dict(set.values);
  all[py::str(kNtermRules)] = rules_dict(set.values.nterm_by_first);
  all[py::str(kCtermRules)] = rules_dict(set.values.cterm_by_last);
  return all;
}

std::optional<py::dict> accuracy_dict(const NamedPkaSet& set) {
  if (!set.accuracy) return std::nullopt;
  py::dict accuracy;
  accuracy["rmsd"] = set.accuracy->rmsd;
  accuracy["mean_error"] = set.accuracy->mean_error;
  accuracy["share_within_half"] = set.accuracy->share_within_half;
  return accuracy;
}

// A tuple of (letter, pKa) pairs in alphabetical order.
py::tuple rules_state(const TerminalRule& rule) {
  py::list pairs;
  for (std::size_t r = 0; r < rule.size(); ++r) {
    if (rule[r]) pairs.append(py::make_tuple(std::string(1, static_cast<char>('A' + r)), *rule[r]));
  }
  return py::tuple(pairs);
}

// Each entry must be a 2-tuple; StateReader checks the types of the letter and the number.
py::dict rules_from_state(const StateReader& pairs) {
  py::dict rules;
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    const StateReader pair = pairs.tuple(i, 2);
    rules[py::str(pair.text(0))] = pair.number(1);
  }
  return rules;
}

py::tuple accuracy_state(const std::optional<Accuracy>& accuracy) {
  if (!accuracy) return py::tuple();
  return py::make_tuple(accuracy->rmsd, accuracy->mean_error, accuracy->share_within_half);
}

// An empty tuple stands for "not measured"; any length other than 0 or 3 is refused.
std::optional<Accuracy> accuracy_from_state(const StateReader& state) {
  if (state.size() == 0) return std::nullopt;
  if (state.size() != 3) state.refuse();
  return Accuracy{state.number(0), state.number(1), state.number(2)};
}

py::tuple named_state(const NamedPkaSet& set) {
  return py::make_tuple(set.name, set.summary, set.source, set.explanation,
                        accuracy_state(set.accuracy), pka_state(set.values));
}

// These positions must match named_state's order: four texts, then the accuracy at 4 and the
// values at 5.
NamedPkaSet named_from_state(const StateReader& state) {
  if (state.size() != 6) state.refuse();
  NamedPkaSet set;
  set.values = pka_from_state(state.tuple(5));
  set.name = state.text(0);
  set.summary = state.text(1);
  set.source = state.text(2);
  set.explanation = state.text(3);
  set.accuracy = accuracy_from_state(state.tuple(4));
  return set;
}

// A set named "custom" is shown with its full values, as a call PkaSet would take back; a built-in
// set is shown by its name only.
std::string repr(const NamedPkaSet& set) {
  if (set.name == "custom") return "solvane.PkaSet(" + std::string(py::repr(as_dict(set))) + ")";
  return "solvane.PkaSet(" + std::string(py::repr(py::str(set.name))) + ")";
}

constexpr const char* kPkaSetDoc =
    R"(A set of pKa values: the nine ionisable groups and the terminal rules.

PkaSet(source) takes
  - the name of a built-in set, in any case ("default", "bjellqvist"; see pka_sets()); a str that
    names none but is the path of a file reads that file,
  - a dict of the nine values by the names pKa files give the groups: "nterm", "cterm", "C", "D",
    "E", "H", "K", "R", "Y" (any case), None for a group that does not titrate; and optionally
    "nterm_rules" / "cterm_rules", dicts of one-letter codes and pKa values: {"A": 7.59} gives
    the amine of chains that begin with Ala its own pKa,
  - a pKa file, as a path (pathlib.Path, or bytes) or an open file object, read as
    solvane-titrate reads --pka-file, with the same messages.

Values outside -50 to 100 are refused. Bad values raise ValueError, wrong types TypeError, and a
missing file FileNotFoundError.)";

}  // namespace

// The nine values come in kPkaFileNames order, with unset groups included, so pka_from_state can
// read them by position.
py::tuple pka_state(const PkaSet& set) {
  py::list values;
  for (const PkaFileName& group : kPkaFileNames) values.append(py::cast(set.pka[group.group]));
  return py::make_tuple(py::tuple(values), rules_state(set.nterm_by_first),
                        rules_state(set.cterm_by_last));
}

// Rebuilds the dict form and runs it through mapping_set, so a state with bad letters, a missing
// group or out-of-range values is refused.
PkaSet pka_from_state(const StateReader& state) {
  if (state.size() != 3) state.refuse();
  const StateReader nine = state.tuple(0, kPkaFileNames.size());
  py::dict values;
  for (std::size_t i = 0; i < kPkaFileNames.size(); ++i) {
    values[py::str(std::string(kPkaFileNames[i].name))] = py::cast(nine.optional_number(i));
  }
  values[py::str(kNtermRules)] = rules_from_state(state.tuple(1));
  values[py::str(kCtermRules)] = rules_from_state(state.tuple(2));
  return mapping_set(values).values;
}

// An existing PkaSet is copied. For a str, a built-in name wins over a file of the same name, then
// an existing file is read, and only then does builtin_pka_set refuse the name.
NamedPkaSet pka_set_of(py::handle given) {
  if (py::isinstance<NamedPkaSet>(given)) return given.cast<NamedPkaSet>();
  if (py::isinstance<py::str>(given)) {
    const std::string name = utf8_text(given);
    if (const BuiltinPkaSet* set = find_builtin_pka_set(name)) return builtin(*set);
    const bool is_file = py::module_::import("os.path").attr("isfile")(given).cast<bool>();
    if (is_file) return path_set(given);
    return builtin(builtin_pka_set(name));  // refuses it in the program's words
  }
  if (py::isinstance<py::dict>(given)) return mapping_set(py::reinterpret_borrow<py::dict>(given));
  // The test for read() comes before the test for a path, so an object that has both is read as an
  // open file.
  if (py::hasattr(given, "read")) return file_set(given, file_label(given));
  if (py::hasattr(given, "__fspath__") || py::isinstance<py::bytes>(given)) return path_set(given);
  throw py::type_error(
      "a pKa set is a name, a dict of values, a pKa file's path or a file object, not " +
      type_name(given));
}

// Built-in names and existing PkaSet objects skip building a NamedPkaSet; every other input,
// including a str that names no built-in set, goes through pka_set_of.
SetValues pka_values_of(py::handle given) {
  if (py::isinstance<py::str>(given)) {
    if (const BuiltinPkaSet* set = find_builtin_pka_set(utf8_text(given))) {
      return {set->values, std::string(set->name)};
    }
  } else if (py::isinstance<NamedPkaSet>(given)) {
    const auto& set = given.cast<const NamedPkaSet&>();
    return {set.values, set.name};
  }
  NamedPkaSet set = pka_set_of(given);
  return {std::move(set.values), std::move(set.name)};
}

void bind_pka(py::module_& m) {
  py::class_<NamedPkaSet> pka_set(m, "PkaSet", kPkaSetDoc);
  pka_set.def(py::init([](py::handle source) { return pka_set_of(source); }), py::arg("source"))
      .def_readonly("name", &NamedPkaSet::name,
                    "The set's name: a built-in set's own, \"custom\" for any other.")
      .def_readonly("summary", &NamedPkaSet::summary, "What the set is, in a few words.")
      .def_readonly("source", &NamedPkaSet::source, "Where its values come from: the citation.")
      .def_readonly("explanation", &NamedPkaSet::explanation,
                    "A built-in set in one line, as the pKa dialog's menu and solvane-titrate "
                    "--pka list explain it: name, summary and RMSD on proteins; empty for a "
                    "custom set.")
      .def_property_readonly(
          "values", [](const NamedPkaSet& set) { return values_dict(set.values); },
          "The nine values by group name, None for a group that does not titrate.")
      .def_property_readonly(
          "nterm_rules",
          [](const NamedPkaSet& set) { return rules_dict(set.values.nterm_by_first); },
          "The amine's pKa by the chain's first residue, where the set gives one.")
      .def_property_readonly(
          "cterm_rules",
          [](const NamedPkaSet& set) { return rules_dict(set.values.cterm_by_last); },
          "The carboxyl's pKa by the chain's last residue, where the set gives one.")
      .def_property_readonly(
          "accuracy", &accuracy_dict,
          "How close the set's exact pI comes to the measured pI of the project's proteins: "
          "rmsd, mean_error (pH units) and share_within_half (0 to 1); None when not measured.")
      .def("as_dict", &as_dict,
           "The values and the rules as a dict that PkaSet() takes back: a set to edit.")
      .def("__repr__", &repr);
  // named_state and named_from_state give bind_as_value the conversion to a tuple and back.
  bind_as_value(pka_set, "PkaSet", &named_state, &named_from_state);
  m.def(
      "pka_sets",
      [] {
        std::vector<NamedPkaSet> sets;
        // The menu order comes from the core; each set is copied into a NamedPkaSet that Python
        // owns.
        for (const BuiltinPkaSet* set : pka_sets_in_menu_order()) sets.push_back(builtin(*set));
        return sets;
      },
      "The built-in pKa sets, in the order of solvane-titrate --pka list: the program's own "
      "three (\"default\" first), then the others by their accuracy on proteins, the most "
      "accurate first. Each has its values, source (the citation), explanation and accuracy.");
}

}  // namespace solvane::python
