/*
 * Binds titrate(), titrate_residue() and predicted_pi(), and the TitrationResult and Prediction
 * classes they return. Each entry point reads its Python arguments through sequence.h and pka.h
 * into core values and refuses a chain without residue letters. A titration is then built as a
 * Titration, whose lazily computed parts the properties reach. Arrays handed out view the result's
 * own memory with the Python object as their base, so the result outlives them. Both classes
 * pickle, compare and hash by state tuples, which are read back with the same checks that fresh
 * arguments pass.
 */
#include "titration.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <memory>

#include "core/chain_content.h"
#include "core/curve_table.h"
#include "core/errors.h"
#include "core/letters.h"
#include "core/residues.h"
#include "core/titration.h"
#include "pka.h"
#include "result.h"
#include "sequence.h"
#include "state.h"

namespace solvane::python {
namespace {

// A read-only array over `count` doubles of `owner`'s memory, every `stride` doubles, which
// keeps the owner alive as its base.
py::array view(py::handle owner, const double* first, py::ssize_t rows, py::ssize_t count,
               py::ssize_t row_stride) {
  // numpy strides are in bytes, so element counts are scaled by the size of a double.
  constexpr auto kDouble = static_cast<py::ssize_t>(sizeof(double));
  // rows of 0 gives a one-dimensional array of count values; otherwise each of the rows starts
  // row_stride doubles after the one before. Passing owner as the base keeps it alive as long as
  // the array is.
  py::array_t<double> array =
      rows == 0 ? py::array_t<double>({count}, {kDouble}, first, owner)
                : py::array_t<double>({rows, count}, {row_stride * kDouble, kDouble}, first, owner);
  // Without this, a write through the array would change the result's own stored values.
  array.attr("setflags")(py::arg("write") = false);
  return array;
}

py::array curve_view(py::object owner, const CurveValues& values) {
  // The view begins at element 1 of the values, not element 0, and takes kCurvePoints values from
  // there.
  return view(owner, &values[1], 0, kCurvePoints, 0);
}

// Sequences at least this long are counted without the GIL; for a shorter one, releasing it
// would cost more than the count.
constexpr std::size_t kLongSequence = 64 * 1024;

ChainContent content_of(const std::string& text) {
  // With kLongSequence at 65536, a 1000-letter sequence is counted with the GIL held; one of 65536
  // letters or more releases it.
  if (text.size() < kLongSequence) return chain_content(text);
  // The text is a C++ string, so counting it touches no Python object while other threads run.
  py::gil_scoped_release unlocked;
  return chain_content(text);
}

// The titration runs with the GIL held: it takes a few points of the curve, far less time than
// handing the GIL over and back.
// A chain without residue letters is refused in the words every program uses.
void refuse_without_residues(const ChainContent& content) {
  // The count is widened to the unsigned 64-bit type the check takes. A message back means
  // refusal; nothing back means the chain may be titrated.
  if (const auto why = residue_letter_refusal(static_cast<std::uint64_t>(content.residues))) {
    throw UsageError(std::string(*why));
  }
}

std::unique_ptr<Titration> titrate(py::handle sequence, py::handle pka, std::int64_t nterm,
                                   std::int64_t cterm, std::int64_t disulfides,
                                   std::int64_t modified_lys) {
  // The sequence is read and counted before the pKa set is looked at, so a bad sequence is
  // reported first even when pka is bad too.
  ChainContent content = content_of(sequence_text(sequence));
  refuse_without_residues(content);
  SetValues set = pka_values_of(pka);
  TitrationRequest request;
  // Every sequence titration carries this name, which the result's repr shows.
  request.name = "sequence";
  request.content = std::move(content);
  request.pka = std::move(set.values);
  request.set_name = std::move(set.name);
  // chain_settings checks each keyword on its own, in the order nterm, cterm, disulfides,
  // modified_lys, and throws for the first that fails.
  request.chain = chain_settings(nterm, cterm, disulfides, modified_lys);
  // The constructor computes the terms, grid crossing and exact root now, and may throw
  // TitrationRefused for a set the chain cannot use.
  return std::make_unique<Titration>(std::move(request));
}

std::unique_ptr<Titration> titrate_residue(py::handle code, py::handle pka) {
  // Only a str is accepted: bytes or a number raise TypeError before any lookup.
  if (!py::isinstance<py::str>(code)) {
    throw py::type_error("a residue is a str, its one-letter code or three-letter name, not " +
                         type_name(code));
  }
  const std::string residue = utf8_text(code);
  // find_residue gives 0 for a code or name it does not know, which is refused below.
  const int number = find_residue(residue);
  if (number == 0) {
    throw UsageError("residue \"" + shown(residue) +
                     "\": give an amino acid's one-letter code or three-letter name");
  }
  SetValues set = pka_values_of(pka);
  return std::make_unique<Titration>(residue_request(number, set.values, std::move(set.name)));
}

[[noreturn]] void refuse_ph(const std::string& what) {
  throw py::type_error("charge_at takes a pH or an array of pH values, not " + what);
}

// A pH given alone: any real number but a bool, read as a float; nothing for anything else.
std::optional<double> scalar_ph(py::handle ph) {
  // A Python float is read as it is, with no conversion call.
  if (PyFloat_Check(ph.ptr())) return PyFloat_AS_DOUBLE(ph.ptr());
  // bool is tested before the int check because True and False pass PyLong_Check; a bool is
  // refused rather than read as 1 or 0.
  if (PyBool_Check(ph.ptr())) refuse_ph("bool");
  // numbers.Real also takes in numpy's integer and float scalars and fractions.Fraction, which
  // pass neither PyLong_Check nor PyFloat_Check.
  const bool real =
      PyLong_Check(ph.ptr()) || py::isinstance(ph, py::module_::import("numbers").attr("Real"));
  // Anything else, a list or an array among them, goes on to ph_array.
  if (!real) return std::nullopt;
  const double x = PyFloat_AsDouble(ph.ptr());
  // PyFloat_AsDouble signals failure by -1 with an error set, so -1 alone is a valid reading and
  // only the pair means failure.
  if (x == -1 && PyErr_Occurred()) {
    // Errors other than overflow, such as one raised by an object's own __float__, pass through
    // unchanged.
    if (!PyErr_ExceptionMatches(PyExc_OverflowError)) throw py::error_already_set();
    PyErr_Clear();
    // An int such as 10**400 does not fit a double: it becomes a ValueError here instead of an
    // OverflowError.
    throw UsageError("charge_at: a number too large for a float is no pH");
  }
  return x;
}

using PhArray = py::array_t<double, py::array::c_style | py::array::forcecast>;

// What numpy reads as an array of numbers: whole or real, neither text (which it would read as
// "7"), nor bools, dates, complex numbers or objects (None among them).
PhArray ph_array(py::handle ph) {
  if (ph.is_none() || py::isinstance<py::str>(ph) || py::isinstance<py::bytes>(ph)) {
    refuse_ph(type_name(ph));
  }
  // ensure gives a null array rather than throwing when numpy cannot make an array of the value;
  // that case is refused as a TypeError.
  const py::array values = py::array::ensure(ph);
  if (!values) refuse_ph(type_name(ph));
  // Kinds 'i', 'u' and 'f' are signed, unsigned and floating; bool 'b', dates 'M', complex 'c',
  // objects 'O' and text kinds are all refused here.
  const char kind = values.dtype().kind();
  if (kind != 'i' && kind != 'u' && kind != 'f') {
    refuse_ph("an array of " + std::string(py::str(values.dtype())));
  }
  // forcecast converts integer arrays to double, and c_style copies a strided input into
  // contiguous memory, so data() is a flat run of size() values.
  return PhArray::ensure(values);
}

// The net charge on the continuous curve: a float for a number, an array of the same shape for
// an array of numbers.
py::object charge_at(const Titration& result, py::handle ph) {
  // A scalar is answered with a Python float; anything else goes through array conversion.
  if (const std::optional<double> x = scalar_ph(ph)) return py::float_(result.charge_at(*x));
  const PhArray values = ph_array(ph);
  // The output takes the input's shape: a (2, 3) input gives a (2, 3) array of charges.
  PhArray charges(std::vector<py::ssize_t>(values.shape(), values.shape() + values.ndim()));
  const double* in = values.data();
  double* out = charges.mutable_data();
  const py::ssize_t size = values.size();
  {
    // The loop reads and writes only raw buffers owned by values and charges, which live in this
    // frame, so it needs no GIL.
    py::gil_scoped_release unlocked;
    for (py::ssize_t i = 0; i < size; ++i) out[i] = result.charge_at(in[i]);
  }
  return charges;
}

py::dict composition(const Titration& result) {
  py::dict counts;
  // Every letter of kAlphabet gets a key, those with a count of 0 included.
  for (const char letter : kAlphabet) {
    counts[py::str(std::string(1, letter))] =
        result.request().content.composition[letter_index(letter)];
  }
  return counts;
}

std::optional<py::array> species(py::object self) {
  const auto& result = self.cast<const Titration&>();
  // Only a single-residue titration has species; a sequence titration gives None.
  if (!result.is_residue()) return std::nullopt;
  const auto count = static_cast<py::ssize_t>(result.species_labels().size());
  // curve() builds the curve on first use and keeps it in the result, so the view below stays
  // valid while self lives.
  const auto& fractions = result.curve().fractions;
  // self is the view's base, so the array keeps the result and its curve alive.
  return view(self, &fractions[0][1], count, kCurvePoints, kSpeciesSlots);
}

std::vector<std::string> species_labels(const Titration& result) {
  std::vector<std::string> labels;
  for (const std::string_view label : result.species_labels()) {
    labels.push_back(species_column(label));
  }
  return labels;
}

// The prediction of a chain, with its interval when one is asked for.
struct PythonPrediction {
  // The prediction as the model gave it.
  Prediction prediction;
  // The bounds for share; set exactly when share is, both here and when read back from a state.
  std::optional<PiInterval> interval;
  // The share passed as interval to predicted_pi; nothing for a prediction taken from a
  // TitrationResult.
  std::optional<double> share;
};

std::optional<PythonPrediction> predicted_pi(py::handle sequence,
                                             const std::optional<double>& interval,
                                             py::handle model) {
  // Every argument is read and checked with the GIL held, before any release.
  const std::string text = sequence_text(sequence);
  const std::optional<double> share = interval_share(interval);
  const std::optional<PiModel> forced = pi_model(model);
  ChainContent content;
  {
    // The text is a C++ string, so counting it needs no Python object.
    py::gil_scoped_release unlocked;
    // The peptide model reads every residue, whatever the chain's length.
    content = chain_content(text, forced == PiModel::Peptide);
  }
  // The check runs after the first release has ended, with the GIL held again.
  refuse_without_residues(content);
  // This release lasts to the end of the function; the return value holds no Python object, and
  // pybind11 converts it after the GIL is back.
  py::gil_scoped_release unlocked;
  const std::optional<Prediction> prediction = predict_pi(content, forced);
  // predict_pi gives nothing when the model's charge keeps one sign from pH 0 to 14; Python then
  // gets None.
  if (!prediction) return std::nullopt;
  PythonPrediction found{*prediction, std::nullopt, share};
  // The bounds are computed only when a share was given; without one, low and high read None.
  if (share) found.interval = predicted_interval(*prediction, *share);
  return found;
}

std::optional<double> low(const PythonPrediction& p) {
  return p.interval ? std::optional(p.interval->low) : std::nullopt;
}

std::optional<double> high(const PythonPrediction& p) {
  return p.interval ? std::optional(p.interval->high) : std::nullopt;
}

std::string prediction_repr(const PythonPrediction& p) {
  // repr of a Python float is its shortest round-tripping text, so the repr shows the same digits
  // as reading p.pI.
  std::string text = "solvane.Prediction(pI=" + std::string(py::repr(py::float_(p.prediction.pi))) +
                     ", model='" + model_name(p.prediction.model) + "'";
  if (p.interval) {
    text += ", low=" + std::string(py::repr(py::float_(p.interval->low))) +
            ", high=" + std::string(py::repr(py::float_(p.interval->high)));
  }
  return text + ")";
}

std::optional<PythonPrediction> result_prediction(const Titration& result) {
  // prediction() computes the prediction on first use from the request's content alone. What the
  // result hands out carries no interval and no share.
  if (!result.prediction()) return std::nullopt;
  return PythonPrediction{*result.prediction(), std::nullopt, std::nullopt};
}

std::string result_repr(const Titration& result) {
  const auto number = [](const std::optional<double>& x) {
    return x ? std::string(py::repr(py::float_(*x))) : std::string("None");
  };
  // pI and pI_exact are written as None when absent, as the properties read.
  return "<solvane.TitrationResult of " + result.request().name + ", pKa set " +
         result.request().set_name + ": pI=" + number(result.phi()) +
         ", pI_exact=" + number(result.phi_exact()) + ">";
}

// A composition as a state: the count of each letter slot, those no letter fills at 0.
py::tuple composition_state(const Composition& composition) {
  // Every slot is written, letter or not, so the tuple's length is the Composition's size.
  py::tuple counts(composition.size());
  for (std::size_t i = 0; i < composition.size(); ++i) counts[i] = composition[i];
  return counts;
}

Composition composition_from_state(const StateReader& state) {
  Composition composition{};
  // A tuple of another length is refused rather than read in part.
  if (state.size() != composition.size()) state.refuse();
  for (std::size_t i = 0; i < composition.size(); ++i) {
    // Slot 0 and every slot past the alphabet's size hold no letter, so count(i, 0) accepts only 0
    // there. Slot 1, for example, takes 0 to kMostInChain.
    const bool letter = i >= 1 && i <= kAlphabet.size();
    composition[i] = state.count(i, letter ? kMostInChain : 0);
  }
  return composition;
}

std::string end_text(char letter) {
  // A zero char stands for no end letter and is written as an empty str; end_from_state reads that
  // back as 0.
  return letter == 0 ? std::string() : std::string(1, letter);
}

// An end's letter: none, or an upper-case letter.
char end_from_state(const StateReader& state, std::size_t i) {
  const std::string text = state.text(i);
  if (text.empty()) return 0;
  // Anything but one upper-case ASCII letter is refused: "a", "AB" and "?" all fail.
  if (text.size() != 1 || text[0] < 'A' || text[0] > 'Z') state.refuse();
  return text[0];
}

py::tuple content_state(const ChainContent& content) {
  // The field order is the one content_from_state reads: composition, ends, leading, length,
  // residues, letters.
  return py::make_tuple(composition_state(content.composition),
                        py::make_tuple(end_text(content.ends.first), end_text(content.ends.last)),
                        composition_state(content.leading), content.length, content.residues,
                        content.letters);
}

ChainContent content_from_state(const StateReader& state) {
  ChainContent content;
  content.composition = composition_from_state(state.tuple(0));
  const StateReader ends = state.tuple(1, 2);
  content.ends = {end_from_state(ends, 0), end_from_state(ends, 1)};
  content.leading = composition_from_state(state.tuple(2));
  content.length = state.count(3, kMostInChain);
  content.residues = state.count(4, kMostInChain);
  content.letters = state.text(5);
  // The letters may only be upper-case ASCII; an empty text passes.
  for (const char c : content.letters) {
    if (c < 'A' || c > 'Z') state.refuse();
  }
  return content;
}

py::tuple result_state(const Titration& result) {
  const TitrationRequest& r = result.request();
  // Seven fields; result_from_state refuses any other count and reads each by its position here.
  return py::make_tuple(
      r.name, content_state(r.content), r.start, pka_state(r.pka), r.set_name,
      py::make_tuple(r.chain.nterm, r.chain.cterm, r.chain.disulfides, r.chain.modified_lys),
      r.residue);
}

// Made again from the request, as titrate() and titrate_residue() make it: the same numbers to
// the last bit.
std::unique_ptr<Titration> result_from_state(const StateReader& state) {
  if (state.size() != 7) state.refuse();
  TitrationRequest request;
  // The pKa set and its name are read first because both kinds of result use them. For a residue,
  // fields 0, 1, 2 and 5 are never read.
  const PkaSet pka = pka_from_state(state.tuple(3));
  std::string set_name = state.text(4);
  // A nonzero residue number, up to kResidueCount, is rebuilt through residue_request as
  // titrate_residue() builds it; 0 means a sequence.
  if (const auto residue = static_cast<int>(state.count(6, kResidueCount))) {
    return std::make_unique<Titration>(residue_request(residue, pka, std::move(set_name)));
  }
  request.name = state.text(0);
  request.content = content_from_state(state.tuple(1, 6));
  // The refusal titrate() applies holds here too, so a state cannot make a result that titrate()
  // would refuse.
  refuse_without_residues(request.content);
  request.start = state.count(2, kMostInChain);
  request.pka = pka;
  request.set_name = std::move(set_name);
  const StateReader chain = state.tuple(5, 4);
  // Each setting goes through chain_settings for the same per-keyword checks as titrate(), after
  // count() has refused anything above kMostInChain.
  request.chain = chain_settings(chain.count(0, kMostInChain), chain.count(1, kMostInChain),
                                 chain.count(2, kMostInChain), chain.count(3, kMostInChain));
  // Terms, crossing and root are computed again from the request; the state stores none of them.
  return std::make_unique<Titration>(std::move(request));
}

py::object optional_float(const std::optional<double>& x) {
  return x ? py::object(py::float_(*x)) : py::object(py::none());
}

py::tuple prediction_state(const PythonPrediction& p) {
  // pI and buffering are stored as floats and the model by its name. share, low and high are None
  // without an interval.
  return py::make_tuple(p.prediction.pi, p.prediction.buffering, model_name(p.prediction.model),
                        optional_float(p.share), optional_float(low(p)), optional_float(high(p)));
}

PythonPrediction prediction_from_state(const StateReader& state) {
  if (state.size() != 6) state.refuse();
  PythonPrediction p;
  // number() accepts only a Python float, so an int pI is refused.
  p.prediction.pi = state.number(0);
  p.prediction.buffering = state.number(1);
  const std::string model = state.text(2);
  if (model != model_name(PiModel::Protein) && model != model_name(PiModel::Peptide)) {
    state.refuse();
  }
  // Only the two names pass the check above, so anything but "peptide" is "protein" here.
  p.prediction.model = model == model_name(PiModel::Peptide) ? PiModel::Peptide : PiModel::Protein;
  p.share = state.optional_number(3);
  if (p.share && !is_interval_share(*p.share)) state.refuse();
  const std::optional<double> low = state.optional_number(4);
  const std::optional<double> high = state.optional_number(5);
  // low and high must be present exactly when share is: share without low, or low without share,
  // is refused, so interval is set exactly when share is.
  if (low.has_value() != p.share.has_value() || high.has_value() != p.share.has_value()) {
    state.refuse();
  }
  if (p.share) p.interval = PiInterval{*low, *high};
  return p;
}

constexpr const char* kResultDoc = R"(A titration: the curve from pH 0 to 14 and the pI found on it.

pI is the pHi as both programs give it: on the curve's grid of 1401 points (pH 0 to 14 by 0.01),
the midpoint of the last pair of points where the net charge goes from positive to negative.
pI_exact is where the continuous curve crosses zero. Either is None when the charge keeps one
sign. Neither needs the curve: it is computed the first time curve, pIs or species asks for it.
The arrays of curve and species view the result's own memory (read-only): they keep the result
alive.)";

constexpr const char* kTitrateDoc = R"(Titrate a protein or peptide sequence.

sequence: str or bytes, or any object whose str() is a sequence (Biopython's Seq). Only letters
  count, in either case: a str is taken in the desktop program's code page (Windows-1252), bytes
  as they are; any other character is no residue. A text that begins with ">" is a sequence
  file's record, as open("protein.fasta").read() gives it: its title line is left out (several
  records are a ValueError: titrate_fasta() titrates each).
pka: a PkaSet, a built-in set's name, a dict of values or a pKa file (see PkaSet).
nterm, cterm: free termini (0 for an acetylated amine or an amidated carboxyl; 2 or more for
  several chains). disulfides: bridges, each takes two Cys out. modified_lys: Lys that do not
  titrate.

Returns a TitrationResult. Raises ValueError for a sequence without a residue letter (empty, or
digits alone), settings the chain cannot take (more bridges than its Cys allow) or a pKa set that
cannot be used, with solvane-titrate's words; TypeError for arguments of the wrong type.)";

constexpr const char* kResidueDoc =
    R"(Titrate one free amino acid, as the desktop's residue picker does.

residue: its one-letter code or three-letter name, in any case ("D", "asp").
pka: as for titrate(); the set must give the residue's every group.

The result has the species fractions: species (an array of shape (n, 1401), most protonated
first) and species_labels.)";

constexpr const char* kPredictedDoc = R"(The pI a sequence is expected to show in a gel or a column.

sequence: as for titrate(), a sequence file's text included.
The models were judged on proteins and peptides of measured pI; they depend on no pKa set.
Chains of fewer than 51 residues take the peptide model (fitted to peptides), the others the
protein model (the exact pI of the ipc2_protein set, which no model fitted to proteins beat on
proteins held out of the fit), unless model is "protein" or "peptide". interval (above 0, at
most 0.99) adds the bounds that hold the measured pI of that share of chains like those the
models were judged on.

Returns a Prediction (pI, model, buffering, low, high, interval), or None when the model's charge
keeps one sign from pH 0 to 14. Raises ValueError for a sequence without a residue letter.)";

}  // namespace

void bind_titration(py::module_& m) {
  py::class_<PythonPrediction> prediction(m, "Prediction",
                                          "A predicted measured pI, by a fitted model.");
  prediction
      .def_property_readonly(
          "pI", [](const PythonPrediction& p) { return p.prediction.pi; }, "The predicted pI.")
      .def_property_readonly(
          "model", [](const PythonPrediction& p) { return model_name(p.prediction.model); },
          "The model that predicted it: \"protein\" or \"peptide\".")
      .def_property_readonly(
          "buffering", [](const PythonPrediction& p) { return p.prediction.buffering; },
          "-dq/dpH of the model's charge at its pI: a flat curve, a loose pI.")
      .def_property_readonly("low", &low, "The interval's lower bound; None without one.")
      .def_property_readonly("high", &high, "The interval's upper bound; None without one.")
      .def_readonly("interval", &PythonPrediction::share,
                    "The share of measured pI the interval holds; None without one.")
      .def("__repr__", &prediction_repr);
  bind_as_value(prediction, "Prediction", &prediction_state, &prediction_from_state);

  py::class_<Titration> result(m, "TitrationResult", kResultDoc);
  result
      .def_property_readonly("pI", &Titration::phi,
                             "The grid pHi, to the last bit as the programs give it; None when "
                             "the charge keeps one sign.")
      .def_property_readonly(
          "pIs", &Titration::phis,
          "Every change of sign of the grid curve, in increasing pH; pI is the last.")
      .def_property_readonly("pI_exact", &Titration::phi_exact,
                             "Where the continuous curve crosses zero; None when it does not.")
      .def_property_readonly("prediction", &result_prediction,
                             "The predicted measured pI (see predicted_pi()); None for none.")
      .def("charge_at", &charge_at, py::arg("ph"),
           "The net charge on the continuous curve at pH ph: a float for a real number (numpy's "
           "scalars too), an array of the same shape for an array of numbers. Text, bools, None "
           "and dates are no pH: TypeError.")
      .def_property_readonly(
          "curve",
          [](py::object self) {
            // The cast gives a reference to the C++ object inside self; self is passed as owner,
            // so each array keeps the Python result alive.
            const TitrationCurve& curve = self.cast<const Titration&>().curve();
            return py::make_tuple(curve_view(self, curve.ph), curve_view(self, curve.charge));
          },
          "(pH, charge): two read-only arrays of the 1401 points, pH 0 to 14 by 0.01, viewing "
          "the result's own memory.")
      .def_property_readonly("species", &species,
                             "A free amino acid's species fractions, shape (n, 1401), most "
                             "protonated first; None for a protein.")
      .def_property_readonly("species_labels", &species_labels,
                             "The species' names, in the rows' order (\"+ Asp -\").")
      .def_property_readonly("composition", &composition,
                             "The residues by one-letter code, upper-cased, as counted.")
      .def_property_readonly(
          "residues", [](const Titration& r) { return r.request().content.residues; },
          "The letters of the sequence: its residues.")
      .def_property_readonly(
          "pka_set", [](const Titration& r) { return r.request().set_name; },
          "The name of the pKa set used.")
      .def("__repr__", &result_repr);
  bind_as_value(result, "TitrationResult", &result_state, &result_from_state);

  // kw_only makes the four chain settings keyword-only: titrate(seq, "default", 1) is a TypeError.
  m.def("titrate", &titrate, py::arg("sequence"), py::arg("pka") = "default", py::kw_only(),
        py::arg("nterm") = 1, py::arg("cterm") = 1, py::arg("disulfides") = 0,
        py::arg("modified_lys") = 0, kTitrateDoc);
  m.def("titrate_residue", &titrate_residue, py::arg("residue"), py::arg("pka") = "default",
        kResidueDoc);
  // interval and model default to None: no bounds, and no model forced.
  m.def("predicted_pi", &predicted_pi, py::arg("sequence"), py::arg("interval") = py::none(),
        py::arg("model") = py::none(), kPredictedDoc);
}

}  // namespace solvane::python
