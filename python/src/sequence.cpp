#include "sequence.h"

#include <string_view>

#include "core/curve.h"
#include "core/encoding.h"
#include "core/errors.h"
#include "core/fasta_reader.h"
#include "core/plain_numbers.h"
#include "core/text_format.h"

namespace solvane::python {
namespace {

std::string number(double x) {
  std::string text;
  append_exact(text, x);
  return text;
}

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// A str in the code page; a lone surrogate, which no encoding holds, becomes "?" as any other
// character the code page lacks. A byte-order mark, which a file read as UTF-8 begins with, is
// no part of the text.
std::string code_page_text(py::handle text) {
  // ASCII is the same in the code page: straight from the str's own bytes.
  if (PyUnicode_IS_ASCII(text.ptr())) {
    const auto* ascii = static_cast<const char*>(PyUnicode_DATA(text.ptr()));
    return std::string(ascii, static_cast<std::size_t>(PyUnicode_GET_LENGTH(text.ptr())));
  }
  const auto utf8 =
      py::reinterpret_steal<py::bytes>(PyUnicode_AsEncodedString(text.ptr(), "utf-8", "replace"));
  if (!utf8) throw py::error_already_set();
  std::string_view bytes(utf8);
  if (bytes.starts_with(kUtf8Mark)) bytes.remove_prefix(kUtf8Mark.size());
  return utf8_to_cp1252(bytes);
}

// What a sequence's str() holds, as opposed to a description of some other object: letters,
// the stop and gap signs, blanks and line ends.
bool reads_as_sequence(std::string_view text) {
  for (const char c : text) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!letter && std::string_view("*-. \t\r\n").find(c) == std::string_view::npos) {
      return false;
    }
  }
  return true;
}

[[noreturn]] void refuse_type(py::handle sequence) {
  std::string hint;
  if (py::isinstance(sequence, py::module_::import("os").attr("PathLike"))) {
    hint = ": read_fasta() and titrate_fasta() read sequence files";
  } else if (py::hasattr(sequence, "seq")) {
    hint = ": give its .seq";
  }
  throw py::type_error(
      "a sequence is a str or bytes, or an object whose str() is a sequence (Biopython's Seq), "
      "not " +
      type_name(sequence) + hint);
}

// The text of an object that is neither str nor bytes: its str(), when that is a sequence. None,
// numbers and paths have a str() of letters or digits too, but are no sequence.
std::string object_text(py::handle sequence) {
  const bool never = sequence.is_none() || PyBool_Check(sequence.ptr()) ||
                     py::isinstance(sequence, py::module_::import("numbers").attr("Number")) ||
                     py::isinstance(sequence, py::module_::import("os").attr("PathLike"));
  if (never) refuse_type(sequence);
  const py::str text(sequence);
  if (!PyUnicode_IS_ASCII(text.ptr())) refuse_type(sequence);
  std::string ascii = code_page_text(text);
  if (!reads_as_sequence(ascii)) refuse_type(sequence);
  return ascii;
}

// Where a sequence file's text begins, after blanks, line ends and a byte-order mark; the text's
// size when it does not begin with ">".
std::size_t record_start(std::string_view text) {
  std::size_t start = text.starts_with(kUtf8Mark) ? kUtf8Mark.size() : 0;
  start = text.find_first_not_of(" \t\r\n", start);
  return start != std::string_view::npos && text[start] == '>' ? start : text.size();
}

// The body of the single record of a sequence file's text, line ends left out.
std::string record_body(std::string_view text) {
  std::string body;
  std::uint64_t records = 0;
  FastaReader reader("the sequence", [&](const Record&) { ++records; });
  reader.keep_body([&](std::string_view piece) {
    if (records > 0) return;
    for (const char c : piece) {
      if (c != '\r' && c != '\n') body.push_back(c);
    }
  });
  reader.feed(text.data(), text.data() + text.size());
  reader.finish();
  if (records > 1) {
    throw UsageError("the text holds " + std::to_string(records) +
                     " sequence records where one sequence is expected: "
                     "titrate_fasta(io.StringIO(text)) titrates each");
  }
  return body;
}

}  // namespace

std::string sequence_text(py::handle sequence) {
  std::string text;
  if (py::isinstance<py::str>(sequence)) {
    text = code_page_text(sequence);
  } else if (py::isinstance<py::bytes>(sequence) || py::isinstance<py::bytearray>(sequence) ||
             py::isinstance<py::memoryview>(sequence)) {
    // A copy as bytes: a bytearray or a view may change while the GIL is released.
    const auto bytes = py::reinterpret_steal<py::bytes>(PyBytes_FromObject(sequence.ptr()));
    if (!bytes) throw py::error_already_set();
    text = bytes.cast<std::string>();
  } else {
    text = object_text(sequence);
  }
  if (const std::size_t start = record_start(text); start < text.size()) {
    text = record_body(std::string_view(text).substr(start));
  }
  return cp1252_upper(text);
}

std::string utf8_text(py::handle text) {
  Py_ssize_t size = 0;
  if (const char* utf8 = PyUnicode_AsUTF8AndSize(text.ptr(), &size)) {
    return std::string(utf8, static_cast<std::size_t>(size));
  }
  PyErr_Clear();
  const auto escaped = py::reinterpret_steal<py::bytes>(
      PyUnicode_AsEncodedString(text.ptr(), "utf-8", "backslashreplace"));
  if (!escaped) throw py::error_already_set();
  return std::string(std::string_view(escaped));
}

std::string type_name(py::handle value) {
  return py::str(value.get_type().attr("__name__"));
}

std::string shown(std::string_view text) {
  std::string out;
  for (const char c : text) out += printable(c);
  return out;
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

std::optional<PiModel> pi_model(py::handle model) {
  if (model.is_none()) return std::nullopt;
  if (!py::isinstance<py::str>(model)) {
    throw py::type_error("model is \"protein\", \"peptide\" or None, not " + type_name(model));
  }
  const std::string name = utf8_text(model);
  if (equal_ignoring_case(name, "protein")) return PiModel::Protein;
  if (equal_ignoring_case(name, "peptide")) return PiModel::Peptide;
  throw UsageError("model=\"" + shown(name) + "\": give protein or peptide");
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
