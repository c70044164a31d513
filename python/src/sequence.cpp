#include "sequence.h"

#include <string_view>

#include "core/curve.h"
#include "core/encoding.h"
#include "core/errors.h"
#include "core/plain_numbers.h"
#include "core/text_format.h"

namespace solvane::python {
namespace {

std::string number(double x) {
  std::string text;
  append_exact(text, x);
  return text;
}

}  // namespace

std::string sequence_text(py::handle sequence) {
  if (py::isinstance<py::str>(sequence)) {
    // ASCII is the same in the code page: upper-cased straight from the str's own bytes.
    if (PyUnicode_IS_ASCII(sequence.ptr())) {
      const auto* ascii = static_cast<const char*>(PyUnicode_DATA(sequence.ptr()));
      return cp1252_upper(std::string_view(ascii, PyUnicode_GET_LENGTH(sequence.ptr())));
    }
    return cp1252_upper(utf8_to_cp1252(sequence.cast<std::string>()));
  }
  if (py::isinstance<py::bytes>(sequence) || py::isinstance<py::bytearray>(sequence) ||
      py::isinstance<py::memoryview>(sequence)) {
    // A copy as bytes: a bytearray or a view may change while the GIL is released.
    const auto bytes = py::reinterpret_steal<py::bytes>(PyBytes_FromObject(sequence.ptr()));
    if (!bytes) throw py::error_already_set();
    return cp1252_upper(bytes.cast<std::string>());
  }
  throw py::type_error("a sequence is a str or bytes, not " +
                       std::string(py::str(sequence.get_type().attr("__name__"))));
}

ChainSettings chain_settings(std::int64_t nterm, std::int64_t cterm, std::int64_t disulfides,
                             std::int64_t modified_lys) {
  const ChainSettings chain{nterm, cterm, disulfides, modified_lys};
  struct Keyword {
    const char* name;
    std::int64_t ChainSettings::*field;
  };
  for (const Keyword& keyword :
       {Keyword{"nterm", &ChainSettings::nterm}, Keyword{"cterm", &ChainSettings::cterm},
        Keyword{"disulfides", &ChainSettings::disulfides},
        Keyword{"modified_lys", &ChainSettings::modified_lys}}) {
    ChainSettings alone;
    alone.*keyword.field = chain.*keyword.field;
    if (const auto why = chain_settings_error(alone)) {
      throw UsageError(std::string(keyword.name) + "=" + std::to_string(chain.*keyword.field) +
                       ": " + *why);
    }
  }
  return chain;
}

int ph_point(double ph) {
  // The core sends a pH outside the curve to its end; a caller asking for pH 20 has made a
  // mistake, and NaN is no pH at all.
  if (!(ph >= 0 && ph <= 14))
    throw UsageError("ph=" + number(ph) + ": give a pH from 0 to 14, as 7.00");
  return nearest_grid_point(ph);
}

std::optional<PiModel> pi_model(const std::optional<std::string>& name) {
  if (!name) return std::nullopt;
  if (equal_ignoring_case(*name, "protein")) return PiModel::Protein;
  if (equal_ignoring_case(*name, "peptide")) return PiModel::Peptide;
  throw UsageError("model=\"" + *name + "\": give protein or peptide");
}

std::optional<double> interval_share(const std::optional<double>& share) {
  if (share && !is_interval_share(*share)) {
    throw UsageError("interval=" + number(*share) +
                     ": give the share of measured pI the interval holds, above 0 and at most "
                     "0.99, as 0.9");
  }
  return share;
}

const char* model_name(PiModel model) {
  return model == PiModel::Peptide ? "peptide" : "protein";
}

py::str text_of_bytes(std::string_view bytes) {
  PyObject* text =
      PyUnicode_DecodeUTF8(bytes.data(), static_cast<Py_ssize_t>(bytes.size()), "strict");
  if (text != nullptr) return py::reinterpret_steal<py::str>(text);
  PyErr_Clear();
  return py::str(cp1252_to_utf8(bytes));
}

}  // namespace solvane::python
