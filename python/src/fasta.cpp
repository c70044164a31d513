#include "fasta.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "core/fasta_reader.h"
#include "core/record_titration.h"
#include "pka.h"
#include "sequence.h"
#include "state.h"

namespace solvane::python {
namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

// The bytes of a chunk, whatever object holds them: bytes, bytearray, memoryview, numpy.
class Chunk {
 public:
  explicit Chunk(py::handle data) {
    if (py::isinstance<py::str>(data)) {
      bytes_ = data.attr("encode")("utf-8", "surrogateescape");
      data = bytes_;
    }
    if (PyObject_GetBuffer(data.ptr(), &view_, PyBUF_SIMPLE) != 0) throw py::error_already_set();
  }
  ~Chunk() { PyBuffer_Release(&view_); }
  Chunk(const Chunk&) = delete;
  Chunk& operator=(const Chunk&) = delete;

  const char* begin() const { return static_cast<const char*>(view_.buf); }
  const char* end() const { return begin() + view_.len; }

 private:
  py::object bytes_;
  Py_buffer view_{};
};

// A record as read_fasta() yields it.
struct FastaRecord {
  std::string name;
  std::uint64_t length = 0;
  std::uint64_t residues = 0;
  std::array<std::uint64_t, kSideChainLetters.size()> side_chains{};
  std::string first;
  std::string last;
  std::optional<std::string> sequence;
};

FastaRecord copied(const Record& record, bool with_sequence) {
  FastaRecord copy;
  copy.name = record.name;
  copy.length = record.length;
  copy.residues = record.residues;
  copy.side_chains = record.side_chains;
  if (record.ends.first != 0) copy.first = std::string(1, record.ends.first);
  if (record.ends.last != 0) copy.last = std::string(1, record.ends.last);
  if (with_sequence) copy.sequence = std::string(record.letters);
  return copy;
}

// The records of a stream, handed out by the chunk that completes them.
class RecordReader {
 public:
  RecordReader(std::string source, bool sequences)
      : reader_(std::move(source),
                [this](const Record& record) { read_.push_back(copied(record, sequences_)); }),
        sequences_(sequences) {
    if (sequences) reader_.keep_letters(std::numeric_limits<std::uint64_t>::max());
  }
  // The reader calls back into this object.
  RecordReader(const RecordReader&) = delete;
  RecordReader& operator=(const RecordReader&) = delete;

  std::vector<FastaRecord> feed(py::handle data) {
    const Chunk chunk(data);
    py::gil_scoped_release unlocked;
    reader_.feed(chunk.begin(), chunk.end());
    return std::move(read_);
  }

  std::vector<FastaRecord> finish() {
    reader_.finish();
    return std::move(read_);
  }

 private:
  FastaReader reader_;
  bool sequences_;
  std::vector<FastaRecord> read_;
};

template <typename T>
py::array_t<T> owned_array(std::vector<T>&& values) {
  auto* owned = new std::vector<T>(std::move(values));
  const py::capsule free(owned, [](void* p) { delete static_cast<std::vector<T>*>(p); });
  return py::array_t<T>(static_cast<py::ssize_t>(owned->size()), owned->data(), free);
}

double or_nan(const std::optional<double>& x) {
  return x ? *x : kNan;
}

// The numbers of every record, as columns.
struct Columns {
  std::string names;  // one after another
  std::vector<std::size_t> name_ends;
  std::vector<std::int64_t> length;
  std::vector<double> phi, charge, phi_exact, predicted, low, high;
};

// Titrates the records of a stream in batches, as solvane-titrate does, into columns.
class ColumnTitration {
 public:
  ColumnTitration(std::string source, RecordSettings settings)
      : titration_(std::move(settings)),
        reader_(std::move(source), [this](const Record& record) { add(record); }) {
    titration_.prepare(reader_);
    batch_.reserve(kBatch);
  }
  // The reader calls back into this object.
  ColumnTitration(const ColumnTitration&) = delete;
  ColumnTitration& operator=(const ColumnTitration&) = delete;

  void feed(py::handle data) {
    const Chunk chunk(data);
    py::gil_scoped_release unlocked;
    reader_.feed(chunk.begin(), chunk.end());
  }

  py::tuple finish() {
    {
      py::gil_scoped_release unlocked;
      reader_.finish();
      titrate_batch();
    }
    return py::make_tuple(columns_dict(), refused_, first_refusal_);
  }

 private:
  // As many records as the core searches together: a larger batch would only take memory, which
  // each call would map afresh.
  static constexpr std::size_t kBatch = 256;

  void add(const Record& record) {
    columns_.names.append(record.name);
    columns_.name_ends.push_back(columns_.names.size());
    letter_starts_.push_back(letters_.size());
    letters_.append(record.letters);
    batch_.push_back(record);
    batch_.back().name = {};
    if (batch_.size() == kBatch) titrate_batch();
  }

  // The letters move as the batch grows: the records see them once every one is in.
  void point_at_letters() {
    const std::string_view letters = letters_;
    for (std::size_t i = 0; i < batch_.size(); ++i) {
      const std::size_t end = i + 1 == batch_.size() ? letters.size() : letter_starts_[i + 1];
      batch_[i].letters = letters.substr(letter_starts_[i], end - letter_starts_[i]);
    }
  }

  void titrate_batch() {
    point_at_letters();
    titration_.titrate(batch_, values_);
    for (std::size_t i = 0; i < batch_.size(); ++i) append(batch_[i], values_[i]);
    batch_.clear();
    letters_.clear();
    letter_starts_.clear();
  }

  void append(const Record& record, const RecordValues& values) {
    if (values.refusal && refused_++ == 0) first_refusal_ = *values.refusal;
    columns_.length.push_back(static_cast<std::int64_t>(record.residues));
    const RecordSettings& settings = titration_.settings();
    const bool titrated = values.charge.has_value();
    columns_.phi.push_back(titrated ? or_nan(values.phi()) : kNan);
    columns_.charge.push_back(or_nan(values.charge));
    if (settings.exact) columns_.phi_exact.push_back(or_nan(values.phi_exact));
    if (!settings.predicted) return;
    columns_.predicted.push_back(values.prediction ? values.prediction->pi : kNan);
    if (!settings.interval) return;
    columns_.low.push_back(values.interval ? values.interval->low : kNan);
    columns_.high.push_back(values.interval ? values.interval->high : kNan);
  }

  py::list names() const {
    py::list names(columns_.name_ends.size());
    std::size_t start = 0;
    const std::string_view all = columns_.names;
    for (std::size_t i = 0; i < columns_.name_ends.size(); ++i) {
      names[i] = text_of_bytes(all.substr(start, columns_.name_ends[i] - start));
      start = columns_.name_ends[i];
    }
    return names;
  }

  py::dict columns_dict() {
    const RecordSettings& settings = titration_.settings();
    py::dict columns;
    columns["name"] = names();
    columns["length"] = owned_array(std::move(columns_.length));
    columns["pHi"] = owned_array(std::move(columns_.phi));
    columns["charge"] = owned_array(std::move(columns_.charge));
    if (settings.exact) columns["pHi_exact"] = owned_array(std::move(columns_.phi_exact));
    if (settings.predicted) columns["pI_predicted"] = owned_array(std::move(columns_.predicted));
    if (settings.interval) {
      columns["pI_low"] = owned_array(std::move(columns_.low));
      columns["pI_high"] = owned_array(std::move(columns_.high));
    }
    return columns;
  }

  RecordTitration titration_;
  FastaReader reader_;
  std::vector<Record> batch_;
  std::string letters_;
  std::vector<std::size_t> letter_starts_;
  std::vector<RecordValues> values_;
  Columns columns_;
  std::uint64_t refused_ = 0;
  std::string first_refusal_;
};

std::unique_ptr<ColumnTitration> column_titration(
    const std::string& source, py::handle pka, double ph, bool exact, bool predicted,
    py::handle model, const std::optional<double>& interval, std::int64_t nterm, std::int64_t cterm,
    std::int64_t disulfides, std::int64_t modified_lys) {
  RecordSettings settings;
  settings.pka = pka_set_of(pka).values;
  settings.chain = chain_settings(nterm, cterm, disulfides, modified_lys);
  settings.ph_point = ph_point(ph);
  settings.exact = exact;
  settings.model = pi_model(model);
  settings.interval = interval_share(interval);
  // A model or an interval asks for the prediction they shape.
  settings.predicted = predicted || settings.model || settings.interval;
  return std::make_unique<ColumnTitration>(source, std::move(settings));
}

py::dict side_chain_dict(const FastaRecord& record) {
  py::dict counts;
  for (std::size_t slot = 0; slot < kSideChainLetters.size(); ++slot) {
    const char letter = kAlphabet[static_cast<std::size_t>(kSideChainLetters[slot] - 1)];
    counts[py::str(std::string(1, letter))] = record.side_chains[slot];
  }
  return counts;
}

py::tuple record_state(const FastaRecord& r) {
  py::tuple side_chains(r.side_chains.size());
  for (std::size_t i = 0; i < r.side_chains.size(); ++i) side_chains[i] = r.side_chains[i];
  return py::make_tuple(py::bytes(r.name), r.length, r.residues, side_chains, r.first, r.last,
                        r.sequence ? py::object(py::str(*r.sequence)) : py::object(py::none()));
}

// The ends and the sequence hold upper-case letters alone, as the reader keeps them.
std::string letters_from_state(const StateReader& state, std::size_t i, std::size_t most) {
  const std::string text = state.text(i);
  if (text.size() > most) state.refuse();
  for (const char c : text) {
    if (c < 'A' || c > 'Z') state.refuse();
  }
  return text;
}

FastaRecord record_from_state(const StateReader& state) {
  constexpr auto kMost = std::numeric_limits<std::int64_t>::max();
  if (state.size() != 7) state.refuse();
  FastaRecord r;
  r.name = state.bytes(0);
  r.length = static_cast<std::uint64_t>(state.count(1, kMost));
  r.residues = static_cast<std::uint64_t>(state.count(2, kMost));
  const StateReader side_chains = state.tuple(3, r.side_chains.size());
  for (std::size_t i = 0; i < r.side_chains.size(); ++i) {
    r.side_chains[i] = static_cast<std::uint64_t>(side_chains.count(i, kMost));
  }
  r.first = letters_from_state(state, 4, 1);
  r.last = letters_from_state(state, 5, 1);
  if (!state.is_none(6)) r.sequence = letters_from_state(state, 6, std::string().max_size());
  return r;
}

}  // namespace

void bind_fasta(py::module_& m) {
  py::class_<FastaRecord> record(m, "FastaRecord",
                                 "A record of a sequence file, as read_fasta() reads it.");
  record
      .def_property_readonly(
          "name", [](const FastaRecord& r) { return text_of_bytes(r.name); },
          "The title's first word, without \">\" (UTF-8, or Windows-1252 when not valid UTF-8).")
      .def_readonly("length", &FastaRecord::length, "Characters of the body, line ends left out.")
      .def_readonly("residues", &FastaRecord::residues,
                    "Letters of the body, in either case: its residues.")
      .def_property_readonly("side_chains", &side_chain_dict,
                             "Counts of the ionisable side chains C, D, E, H, K, R and Y.")
      .def_readonly("first", &FastaRecord::first, "The first residue, upper-cased; \"\" for none.")
      .def_readonly("last", &FastaRecord::last, "The last residue, upper-cased; \"\" for none.")
      .def_readonly("sequence", &FastaRecord::sequence,
                    "Every residue, upper-cased; None when read with sequences=False.")
      .def("__repr__", [](const FastaRecord& r) {
        return "<solvane.FastaRecord " + std::string(py::repr(text_of_bytes(r.name))) + ", " +
               std::to_string(r.residues) + " residues>";
      });
  bind_as_value(record, "FastaRecord", &record_state, &record_from_state);

  py::class_<RecordReader>(m, "_RecordReader")
      .def(py::init<std::string, bool>())
      .def("feed", &RecordReader::feed)
      .def("finish", &RecordReader::finish);

  py::class_<ColumnTitration>(m, "_ColumnTitration")
      .def(py::init(&column_titration), py::arg("source"), py::arg("pka"), py::arg("ph"),
           py::arg("exact"), py::arg("predicted"), py::arg("model"), py::arg("interval"),
           py::arg("nterm"), py::arg("cterm"), py::arg("disulfides"), py::arg("modified_lys"))
      .def("feed", &ColumnTitration::feed)
      .def("finish", &ColumnTitration::finish);
}

}  // namespace solvane::python
