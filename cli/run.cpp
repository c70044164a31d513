#include "cli/run.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cli/curve_file.h"
#include "cli/distinct_files.h"
#include "cli/errors.h"
#include "cli/figure_run.h"
#include "cli/help_text.h"
#include "cli/input_file.h"
#include "cli/output.h"
#include "cli/pka_choice.h"
#include "cli/progress.h"
#include "cli/record_line.h"
#include "cli/report_letters.h"
#include "cli/titrate_stream.h"
#include "core/encoding.h"
#include "core/fasta_reader.h"
#include "core/line_records.h"
#include "core/report_path.h"
#include "core/report_text.h"
#include "core/residues.h"
#include "core/text_format.h"
#include "core/texts.h"
#include "core/titration.h"

namespace solvane::cli {
namespace {

// The sets of a run, each with the name reports, columns and captions give it.
std::vector<ColumnSet> chosen_sets(const Options& o) {
  if (o.pka_file) return {{"custom", pka_file_set(*o.pka_file)}};
  const std::vector<std::string> names =
      o.pka_sets.empty() ? std::vector<std::string>{"default"} : o.pka_sets;
  std::vector<ColumnSet> sets;
  for (const std::string& name : names) {
    sets.push_back({std::string(builtin_pka_set(name).name), named_pka_set(name)});
  }
  return sets;
}

std::unique_ptr<Output> lines_output(const Options& o) {
  return o.output_path ? std::make_unique<Output>(*o.output_path) : std::make_unique<Output>();
}

// Opens every input before any is read, so a missing file stops the run before any line.
std::vector<InputFile> open_inputs(const Options& o, std::uint64_t& total_bytes) {
  std::vector<InputFile> inputs;
  total_bytes = 0;
  for (const std::string& path : o.inputs) {
    inputs.push_back(InputFile::open<FileError>(path));
    total_bytes += inputs.back().size();
  }
  return inputs;
}

// The path of `input` as the desktop's file dialog names it, absolute: what its report is named
// after, with ".TIT" for its last four characters, and what its first line says.
std::string dialog_path(const std::string& input) {
  return std::filesystem::absolute(input).lexically_normal().string();
}

std::string report_path_of(const std::string& source) {
  const std::optional<std::string> path = derive_report_path(source);
  if (!path) throw FileError(source + ": no report name can be made from so short a name");
  return *path;
}

std::string report_decimal_separator() {
  return utf8_to_cp1252(regional_decimal_separator());
}

// Every file the run reads or writes, so that no output replaces another file of the run.
std::vector<NamedFile> files_of(const Options& o) {
  std::vector<NamedFile> files;
  for (const std::string& input : o.inputs) {
    if (input != "-") files.push_back({"input", input, false});
  }
  if (o.pka_file) files.push_back({"pKa", *o.pka_file, false});
  if (o.output_path) files.push_back({"-o", *o.output_path, true});
  if (o.curve_path) files.push_back({"--curve", *o.curve_path, true});
  if (o.figure_path) files.push_back({"--figure", *o.figure_path, true});
  if (o.report && o.residue) {
    files.push_back(
        {"--report", report_path_of(std::string(residue_row(*o.residue).label_file)), true});
  } else if (o.report && !o.inputs.empty()) {
    files.push_back({"--report", report_path_of(dialog_path(o.inputs[0])), true});
  }
  return files;
}

// The core's titration; a refusal is the command line's to mend.
TitrationResult titrated(TitrationRequest request) {
  try {
    return run_titration(std::move(request));
  } catch (const TitrationRefused& refused) {
    throw UsageError(refused.what());
  }
}

LineSettings line_settings(const Options& o, const PkaSet& pka) {
  return LineSettings{pka, o.chain, o.ph_point, o.exact, o.predicted, o.model, o.interval};
}

// One set's columns as ever; several sets' named after their sets.
RecordLines record_lines(const Options& o, const std::vector<ColumnSet>& sets,
                         RecordLines::Refusal on_refused = {}) {
  if (sets.size() == 1) {
    return RecordLines(line_settings(o, sets[0].pka), o.digits, std::move(on_refused));
  }
  return RecordLines(line_settings(o, sets[0].pka), sets, o.digits, std::move(on_refused));
}

// A record's titration under one set, whose charges are those of its line to the last bit.
TitrationRequest record_request(const Options& o, const Record& record, const ColumnSet& set) {
  TitrationRequest request;
  request.name = std::string(record.name);
  request.content = record.content();
  request.pka = set.pka;
  request.set_name = set.name;
  request.chain = o.chain;
  return request;
}

// Says once, after the lines, how many predictions came from the peptide model outside the
// lengths it was fitted on.
void note_extrapolated(std::uint64_t records) {
  if (records == 0) return;
  std::cerr << kProgramName << ": note: the predicted pI of " << records
            << (records == 1 ? " record" : " records") << " of fewer than "
            << kShortestFittedPeptide
            << " residues comes from the peptide model beyond the lengths it was fitted on (5 to "
               "60 residues): trust it less\n";
}

// Says once that a prediction reads the chain as written, where chain settings are in use.
void note_prediction_as_written(const Options& o) {
  if (o.predicted && !o.chain.is_default()) {
    std::cerr << kProgramName << ": note: " << kPredictionAsWritten << '\n';
  }
}

// A free amino acid, as the residue picker titrates it.
void run_residue(const Options& o, const std::vector<ColumnSet>& sets) {
  const ResidueRow& row = residue_row(*o.residue);
  CurveCollection curves(o);
  std::vector<LineValues> values;
  for (const ColumnSet& set : sets) {
    TitrationResult result = titrated(residue_request(*o.residue, set.pka, set.name));
    values.push_back({result.phi(), result.curve.charge[o.ph_point],
                      o.exact ? result.phi_exact : std::nullopt,
                      o.predicted && values.empty() ? predict_pi(result.request.content, o.model)
                                                    : std::nullopt});
    curves.add(std::move(result));
  }
  const TitrationResult& result = curves.results().front();
  RunOutputs outputs(lines_output(o));
  Output& out = outputs.lines();
  const RecordLines lines = record_lines(o, sets);
  const bool by_peptide_model =
      values[0].prediction && values[0].prediction->model == PiModel::Peptide;
  if (by_peptide_model) note_extrapolated(1);
  lines.append_header(out.pending());
  lines.append(out.pending(), row.name, row.code.size(), values);
  // The picker's report goes to the working folder, under the residue's name.
  if (o.report) {
    const std::string source(row.label_file);
    auto report = std::make_unique<Output>(report_path_of(source));
    report->pending() =
        report_bytes(result, row.code, utf8_to_cp1252(source), report_decimal_separator());
    outputs.add(std::move(report));
  }
  curves.stage(outputs);
  outputs.commit();
}

// The one record of a --report or --curve run, kept until the input is known to hold no other.
struct SingleRecord {
  int count = 0;
  std::string name;
  Record record;
};

void keep_single(SingleRecord& single, const Record& record, const std::string& path) {
  if (++single.count > 1) {
    throw FileError(path + ": holds more than one record; --report and --curve need one");
  }
  single.name = record.name;
  single.record = record;
}

// Says why a line of a list was refused, and counts it; lines are read on another thread.
LineRecords::Refusal list_refusals(const std::string& source, std::atomic<std::uint64_t>& count) {
  return [source, &count](std::uint64_t line, const std::string& why) {
    ++count;
    std::cerr << (std::string(kProgramName) + ": " + source + ":" + std::to_string(line) + ": " +
                  why + "\n");
  };
}

// The report the desktop program writes when it titrates the file without a selection, from the
// letters kept while the file was read.
std::unique_ptr<Output> protein_report(const std::string& input, ReportLetters& letters,
                                       const TitrationResult& result) {
  const std::string source = dialog_path(input);
  auto report = std::make_unique<Output>(report_path_of(source));
  report->write(report_head(utf8_to_cp1252(source), 1, letters.count()));
  letters.copy_to(*report);
  report->write(report_tail(result.phis, report_decimal_separator(), result.settings()));
  return report;
}

// A --report or --curve run: one record, read on this thread.
void run_single(const Options& o, const InputFile& input, RecordLines& lines, RunOutputs& outputs,
                const ColumnSet& set, std::atomic<std::uint64_t>& refused) {
  Output& out = outputs.lines();
  const std::string& path = o.inputs[0];
  SingleRecord kept;
  FastaReader reader(path == "-" ? "standard input" : path,
                     [&](const Record& record) { keep_single(kept, record, path); });
  lines.prepare(reader);
  LineRecords list(reader, list_refusals(reader.source(), refused));
  std::optional<ReportLetters> letters;
  if (o.report) {
    letters.emplace();
    reader.keep_body([&](std::string_view piece) { letters->add(piece); });
  }
  read_whole_input(o.lines ? static_cast<ByteReader&>(list) : reader, input.fd());
  if (const auto why = residue_letter_refusal(kept.record.residues)) {
    throw FileError(path + ": " + std::string(*why));
  }
  kept.record.name = kept.name;
  if (const auto why = lines.append(out.pending(), kept.record)) {
    throw FileError(path + ": " + *why + ": no curve or report to write");
  }
  // The record's titration, whose charges are those of the line's grid pHi to the last bit.
  const TitrationResult result = titrated(record_request(o, kept.record, set));
  if (o.curve_path) outputs.add(curve_output(*o.curve_path, result.curve));
  if (o.report) outputs.add(protein_report(path, *letters, result));
}

// A --curve or --figure run: every record read on this thread, its line written and its curve
// under each set kept.
void run_collected(const Options& o, const std::vector<InputFile>& inputs, RecordLines& lines,
                   RunOutputs& outputs, const std::vector<ColumnSet>& sets,
                   std::atomic<std::uint64_t>& refused) {
  Output& out = outputs.lines();
  CurveCollection curves(o);
  // Why the last record drew no curve, for a run left with none.
  std::string no_curve(texts::kNoResidueLetter);
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    FastaReader reader(o.inputs[i] == "-" ? "standard input" : o.inputs[i],
                       [&](const Record& record) {
                         if (residue_letter_refusal(record.residues)) {
                           lines.append(out.pending(), record);
                           return;
                         }
                         if (const auto refusal = lines.append(out.pending(), record)) {
                           no_curve = *refusal + ": no curve or report to write";
                           return;
                         }
                         for (const ColumnSet& set : sets) {
                           curves.add(titrated(record_request(o, record, set)));
                         }
                       });
    lines.prepare(reader);
    LineRecords list(reader, list_refusals(reader.source(), refused));
    read_whole_input(o.lines ? static_cast<ByteReader&>(list) : reader, inputs[i].fd());
  }
  if (curves.empty()) {
    throw FileError(o.inputs.back() + ": " + no_curve);
  }
  curves.stage(outputs);
}

// Returns the number of records the chain settings could not apply to, and of lines of a list
// that held no sequence.
std::uint64_t run_files(const Options& o, const std::vector<ColumnSet>& sets) {
  std::uint64_t total_bytes = 0;
  std::vector<InputFile> inputs = open_inputs(o, total_bytes);
  RunOutputs outputs(lines_output(o));
  Output& out = outputs.lines();
  std::atomic<std::uint64_t> refused = 0;
  RecordLines lines = record_lines(o, sets, [&](std::string_view name, const std::string& why) {
    ++refused;
    std::cerr << kProgramName << ": " << name << ": " << why << '\n';
  });
  lines.append_header(out.pending());
  if (o.report) {
    run_single(o, inputs[0], lines, outputs, sets[0], refused);
  } else if (o.curve_path || o.figure_path) {
    run_collected(o, inputs, lines, outputs, sets, refused);
  } else {
    std::vector<StreamInput> streams;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
      const std::string name = o.inputs[i] == "-" ? "standard input" : o.inputs[i];
      streams.push_back({inputs[i].fd(), name, o.lines, list_refusals(name, refused)});
    }
    Progress progress(!o.quiet && ::isatty(STDERR_FILENO), total_bytes);
    titrate_stream(streams, lines, out, progress);
  }
  outputs.commit();
  note_extrapolated(lines.extrapolated());
  note_prediction_as_written(o);
  return refused.load();
}

// The built-in sets, or one of them as a pKa file, for --pka list and --pka-dump.
void show_sets(const Options& o) {
  auto out = lines_output(o);
  if (o.dump_set) {
    out->write(pka_file_text(builtin_pka_set(*o.dump_set)));
  } else {
    out->write(pka_set_list());
  }
  out->commit();
}

}  // namespace

int run(const Options& options) {
  check_distinct(files_of(options));
  if (options.list_sets || options.dump_set) {
    show_sets(options);
    return 0;
  }
  const std::vector<ColumnSet> sets = chosen_sets(options);
  if (options.residue) {
    run_residue(options, sets);
    return 0;
  }
  return run_files(options, sets) == 0 ? 0 : kExitFileError;
}

}  // namespace solvane::cli
