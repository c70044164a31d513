#include "fasta.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "core/errors.h"
#include "core/fasta_reader.h"
#include "core/line_records.h"
#include "core/pka_file.h"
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

// What titrate_fasta's keyword for a list of sequences is, as the messages about lists name it.
constexpr const char* kLinesKeyword = "lines=True";

// The sets a run titrates with, each named as its columns are: one, or several given as a list,
// a tuple, or names separated by commas ("tanford,bjellqvist"), as solvane-titrate's --pka takes
// them. A pKa file's path that holds a comma is a file.
std::vector<SetValues> sets_of(py::handle pka) {
  std::vector<SetValues> sets;
  if (py::isinstance<py::list>(pka) || py::isinstance<py::tuple>(pka)) {
    for (const py::handle set : pka) sets.push_back(pka_values_of(set));
  } else if (py::isinstance<py::str>(pka) && utf8_text(pka).find(',') != std::string::npos &&
             !py::module_::import("os.path").attr("isfile")(pka).cast<bool>()) {
    for (const std::string& name : pka_set_list(utf8_text(pka), "pka=")) {
      sets.push_back(pka_values_of(py::str(name)));
    }
  } else {
    sets.push_back(pka_values_of(pka));
  }
  // Each set names its columns: the names, which hold no comma, are checked as --pka's are.
  std::string names;
  for (const SetValues& set : sets) names.append(names.empty() ? "" : ",").append(set.name);
  pka_set_list(names, "pka=");
  return sets;
}

// One set's columns.
struct SetColumns {
  std::vector<double> phi, charge, phi_exact;
};

// The numbers of every record, as columns.
struct Columns {
  std::string names;  // one after another
  std::vector<std::size_t> name_ends;
  std::vector<std::int64_t> length;
  std::vector<SetColumns> of_set;
  std::vector<double> predicted, low, high;
};

// Titrates the records of a stream in batches, as solvane-titrate does, into columns: a sequence
// file, or a list of sequences one per line (`lines`).
class ColumnTitration {
 public:
  ColumnTitration(std::string source, const RecordSettings& settings,
                  const std::vector<SetValues>& sets, bool lines)
      : reader_(std::move(source), [this](const Record& record) { add(record); }),
        list_(
            reader_, [this](std::uint64_t line, const std::string& why) { refuse(line, why); },
            kLinesKeyword),
        bytes_(lines ? static_cast<ByteReader&>(list_) : reader_) {
    std::vector<PkaSet> values;
    std::vector<std::string> names;
    for (const SetValues& set : sets) {
      values.push_back(set.values);
      names.push_back(set.name);
    }
    suffixes_ = column_suffixes(names);
    for (RecordSettings& of_set : settings_per_set(settings, std::move(values))) {
      titrations_.emplace_back(std::move(of_set));
    }
    titrations_[0].prepare(reader_);
    values_.resize(titrations_.size());
    columns_.of_set.resize(titrations_.size());
    batch_.reserve(kBatch);
  }
  // The readers call back into this object.
  ColumnTitration(const ColumnTitration&) = delete;
  ColumnTitration& operator=(const ColumnTitration&) = delete;

  void feed(py::handle data) {
    const Chunk chunk(data);
    py::gil_scoped_release unlocked;
    with_list_hint([&] { bytes_.feed(chunk.begin(), chunk.end()); });
  }

  // The columns, the count of records the chain settings do not apply to and the first one's
  // reason, and the messages of a list's lines that hold no sequence.
  py::tuple finish() {
    {
      py::gil_scoped_release unlocked;
      with_list_hint([&] { bytes_.finish(); });
      titrate_batch();
    }
    py::list lines_refused;
    for (const std::string& message : lines_refused_) lines_refused.append(text_of_bytes(message));
    return py::make_tuple(columns_dict(), refused_, first_refusal_, lines_refused,
                          lines_refused_count_);
  }

 private:
  // As many records as the core searches together: a larger batch would only take memory, which
  // each call would map afresh.
  static constexpr std::size_t kBatch = 256;
  // A list's refused lines told one by one; a list of garbage tells only how many more.
  static constexpr std::size_t kToldLines = 20;

  // A file without titles that holds no ">" is likely a list: say how one is read.
  template <typename Read>
  static void with_list_hint(Read read) {
    try {
      read();
    } catch (const TitleMissing& error) {
      if (!error.holds_no_title) throw;
      throw FileError(error.what() + list_hint(kLinesKeyword));
    }
  }

  void refuse(std::uint64_t line, const std::string& why) {
    if (lines_refused_count_++ >= kToldLines) return;
    lines_refused_.push_back(reader_.source() + ":" + std::to_string(line) + ": " + why);
  }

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
    for (std::size_t k = 0; k < titrations_.size(); ++k) {
      titrations_[k].titrate(batch_, values_[k]);
    }
    for (std::size_t i = 0; i < batch_.size(); ++i) append(batch_[i], i);
    batch_.clear();
    letters_.clear();
    letter_starts_.clear();
  }

  void append_set(std::size_t k, const RecordValues& values) {
    SetColumns& columns = columns_.of_set[k];
    const bool titrated = values.charge.has_value();
    columns.phi.push_back(titrated ? or_nan(values.phi()) : kNan);
    columns.charge.push_back(or_nan(values.charge));
    if (titrations_[k].settings().exact) columns.phi_exact.push_back(or_nan(values.phi_exact));
  }

  // Record `i` of the batch: the chain settings and the prediction are the same for every set.
  void append(const Record& record, std::size_t i) {
    const RecordValues& values = values_[0][i];
    if (values.refusal && refused_++ == 0) first_refusal_ = *values.refusal;
    columns_.length.push_back(static_cast<std::int64_t>(record.residues));
    for (std::size_t k = 0; k < titrations_.size(); ++k) append_set(k, values_[k][i]);
    const RecordSettings& settings = titrations_[0].settings();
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
    const RecordSettings& settings = titrations_[0].settings();
    py::dict columns;
    columns["name"] = names();
    columns["length"] = owned_array(std::move(columns_.length));
    for (const auto& [heading, column] :
         {std::pair{"pHi", &SetColumns::phi}, std::pair{"charge", &SetColumns::charge},
          std::pair{"pHi_exact", &SetColumns::phi_exact}}) {
      if (column == &SetColumns::phi_exact && !settings.exact) continue;
      for (std::size_t k = 0; k < suffixes_.size(); ++k) {
        columns[py::str(heading + suffixes_[k])] =
            owned_array(std::move(columns_.of_set[k].*column));
      }
    }
    if (settings.predicted) columns["pI_predicted"] = owned_array(std::move(columns_.predicted));
    if (settings.interval) {
      columns["pI_low"] = owned_array(std::move(columns_.low));
      columns["pI_high"] = owned_array(std::move(columns_.high));
    }
    return columns;
  }

  std::vector<RecordTitration> titrations_;  // one for each set
  std::vector<std::string> suffixes_;        // of each set's columns' names
  FastaReader reader_;
  LineRecords list_;
  ByteReader& bytes_;  // what the chunks go to: the list, or the reader itself
  std::vector<Record> batch_;
  std::string letters_;
  std::vector<std::size_t> letter_starts_;
  std::vector<std::vector<RecordValues>> values_;  // of a batch, by set
  Columns columns_;
  std::uint64_t refused_ = 0;
  std::string first_refusal_;
  std::vector<std::string> lines_refused_;
  std::uint64_t lines_refused_count_ = 0;
};

std::unique_ptr<ColumnTitration> column_titration(
    const std::string& source, py::handle pka, double ph, bool exact, bool predicted,
    py::handle model, const std::optional<double>& interval, std::int64_t nterm, std::int64_t cterm,
    std::int64_t disulfides, std::int64_t modified_lys, bool lines) {
  const std::vector<SetValues> sets = sets_of(pka);
  RecordSettings settings;
  settings.chain = chain_settings(nterm, cterm, disulfides, modified_lys);
  settings.ph_point = ph_point(ph);
  settings.exact = exact;
  settings.model = pi_model(model);
  settings.interval = interval_share(interval);
  // A model or an interval asks for the prediction they shape.
  settings.predicted = predicted || settings.model || settings.interval;
  return std::make_unique<ColumnTitration>(source, settings, sets, lines);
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
           py::arg("nterm"), py::arg("cterm"), py::arg("disulfides"), py::arg("modified_lys"),
           py::arg("lines"))
      .def("feed", &ColumnTitration::feed)
      .def("finish", &ColumnTitration::finish);
}

}  // namespace solvane::python
