#include "cli/run.h"

#include <unistd.h>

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
#include "cli/fasta_reader.h"
#include "cli/help_text.h"
#include "cli/input_file.h"
#include "cli/output.h"
#include "cli/pka_choice.h"
#include "cli/progress.h"
#include "cli/record_line.h"
#include "cli/report_letters.h"
#include "cli/titrate_stream.h"
#include "engine/curve.h"
#include "engine/encoding.h"
#include "engine/exact_phi.h"
#include "engine/predicted_pi.h"
#include "engine/report.h"
#include "engine/report_text.h"
#include "engine/residues.h"
#include "engine/text_format.h"
#include "engine/texts.h"

namespace solvane::cli {
namespace {

PkaSet chosen_pka_set(const Options& o) {
  if (o.pka_file) return pka_file_set(*o.pka_file);
  return named_pka_set(o.pka_set.value_or("default"));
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

// The name the desktop program gives a file's report: the file's absolute path, as its file
// dialog names it, with ".TIT" for its last four characters.
std::string report_source(const std::string& input) {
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

// The report's last line, naming the pKa set and the chain settings, as the desktop program
// writes it when they are not its own.
std::string settings_of(const Options& o) {
  const std::string_view name =
      o.pka_file ? std::string_view("custom") : builtin_pka_set(o.pka_set.value_or("default")).name;
  return report_settings(name, o.chain, !o.residue);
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
  if (o.report && o.residue) {
    files.push_back(
        {"--report", report_path_of(std::string(residue_row(*o.residue).label_file)), true});
  } else if (o.report && !o.inputs.empty()) {
    files.push_back({"--report", report_path_of(report_source(o.inputs[0])), true});
  }
  return files;
}

// A free amino acid, as the residue picker titrates it.
void run_residue(const Options& o, const PkaSet& pka) {
  const ResidueRow& row = residue_row(*o.residue);
  if (const auto why = residue_refusal(row, pka)) throw UsageError(*why);
  const std::optional<SpeciesConstants> species = residue_species(row, pka);
  if (!species) throw UsageError(std::string(texts::kResidueGroupLeftOut));
  const Region region{1, std::string(row.code)};
  const Composition counts = composition_of(region.text, region);
  const ChargeTerms terms = charge_terms(pka, group_counts(counts), termini_of(region.text));
  const TitrationCurve curve = titration_curve(terms, species);
  const std::vector<double> phis = isoelectric_points(curve);

  auto out = lines_output(o);
  const RecordLines lines(LineSettings{pka, o.chain, o.ph_point, o.exact, o.predicted});
  const LineValues values{
      phis.empty() ? std::nullopt : std::optional<double>(phis.back()), curve.charge[o.ph_point],
      o.exact ? exact_phi(terms) : std::nullopt,
      o.predicted ? predicted_pi(counts, leading_composition(region.text,
                                                             prediction_model().leading_residues))
                  : std::nullopt};
  lines.append_header(out->pending());
  lines.append(out->pending(), row.name, row.code.size(), values);
  // The picker's report goes to the working folder, under the residue's name.
  if (o.report) {
    const std::string source(row.label_file);
    Output report(report_path_of(source));
    report.pending() = report_text(utf8_to_cp1252(source), region, phis, report_decimal_separator(),
                                   settings_of(o));
    report.commit();
  }
  if (o.curve_path) {
    write_curve(*o.curve_path, curve,
                std::span(row.labels.data(), static_cast<std::size_t>(species_count(row.mode))));
  }
  out->commit();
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

// The report the desktop program writes when it titrates the file without a selection, from the
// letters kept while the file was read.
void write_protein_report(const std::string& input, ReportLetters& letters,
                          const TitrationCurve& curve, const std::string& settings) {
  const std::string source = report_source(input);
  Output report(report_path_of(source));
  report.write(report_head(utf8_to_cp1252(source), 1, letters.count()));
  letters.copy_to(report);
  report.write(report_tail(isoelectric_points(curve), report_decimal_separator(), settings));
  report.commit();
}

// A --report or --curve run: one record, read on this thread.
void run_single(const Options& o, const InputFile& input, RecordLines& lines, Output& out) {
  const std::string& path = o.inputs[0];
  SingleRecord kept;
  FastaReader reader(path == "-" ? "standard input" : path,
                     [&](const Record& record) { keep_single(kept, record, path); });
  if (o.predicted) reader.count_leading_residues();
  std::optional<ReportLetters> letters;
  if (o.report) {
    letters.emplace();
    reader.keep_body([&](std::string_view piece) { letters->add(piece); });
  }
  read_whole_input(reader, input.fd());
  if (kept.record.length == 0) {
    throw FileError(path + ": the record's body is empty: no curve or report to write");
  }
  kept.record.name = kept.name;
  if (const auto why = lines.append(out.pending(), kept.record)) {
    throw FileError(path + ": " + *why + ": no curve or report to write");
  }
  // The sweep's curve, whose charges are those of the line's grid pHi to the last bit.
  const TitrationCurve curve =
      titration_curve(lines.grid(kept.record.ends).terms(kept.record.counts(o.chain)));
  if (o.curve_path) write_curve(*o.curve_path, curve);
  if (o.report) write_protein_report(path, *letters, curve, settings_of(o));
}

// Returns the number of records the chain settings could not apply to.
std::uint64_t run_files(const Options& o, const PkaSet& pka) {
  std::uint64_t total_bytes = 0;
  std::vector<InputFile> inputs = open_inputs(o, total_bytes);
  auto out = lines_output(o);
  std::uint64_t refused = 0;
  RecordLines lines(LineSettings{pka, o.chain, o.ph_point, o.exact, o.predicted},
                    [&](std::string_view name, const std::string& why) {
                      ++refused;
                      std::cerr << kProgramName << ": " << name << ": " << why << '\n';
                    });
  lines.append_header(out->pending());
  if (o.report || o.curve_path) {
    run_single(o, inputs[0], lines, *out);
  } else {
    std::vector<StreamInput> streams;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
      streams.push_back({inputs[i].fd(), o.inputs[i] == "-" ? "standard input" : o.inputs[i]});
    }
    Progress progress(!o.quiet && ::isatty(STDERR_FILENO), total_bytes);
    titrate_stream(streams, lines, *out, progress);
  }
  out->commit();
  return refused;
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
  const PkaSet pka = chosen_pka_set(options);
  if (options.residue) {
    run_residue(options, pka);
    return 0;
  }
  return run_files(options, pka) == 0 ? 0 : kExitFileError;
}

}  // namespace solvane::cli
