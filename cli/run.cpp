#include "cli/run.h"

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/curve_file.h"
#include "cli/errors.h"
#include "cli/fasta_reader.h"
#include "cli/input_file.h"
#include "cli/output.h"
#include "cli/pka_choice.h"
#include "cli/progress.h"
#include "cli/record_line.h"
#include "cli/titrate_stream.h"
#include "engine/curve.h"
#include "engine/encoding.h"
#include "engine/exact_phi.h"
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

// Writes the ".TIT" report of `region` where the desktop program would: named after `source`,
// which the report names on its first line.
void write_report_beside(const std::string& source, const Region& region,
                  const std::vector<double>& phis) {
  const std::optional<std::string> path = derive_report_path(source);
  if (!path) throw FileError(source + ": no report name can be made from so short a name");
  Output report(*path);
  report.pending() = report_text(utf8_to_cp1252(source), region, phis,
                                 utf8_to_cp1252(regional_decimal_separator()));
  report.commit();
}

// A free amino acid, as the residue picker titrates it.
void run_residue(const Options& o, const PkaSet& pka) {
  const ResidueRow& row = residue_row(*o.residue);
  const std::optional<SpeciesConstants> species = residue_species(row, pka);
  if (!species) throw UsageError(std::string(texts::kPkaOutOfRange));
  const Region region{1, std::string(row.code)};
  const ChargeTerms terms =
      charge_terms(pka, side_chain_counts(composition_of(region.text, region)));
  const TitrationCurve curve = titration_curve(terms, species);
  const std::vector<double> phis = isoelectric_points(curve);

  auto out = lines_output(o);
  const RecordLines lines(pka, o.ph_point, o.exact);
  const LineValues values{phis.empty() ? std::nullopt : std::optional<double>(phis.back()),
                          curve.charge[o.ph_point], o.exact ? exact_phi(terms) : std::nullopt};
  lines.append_header(out->pending());
  lines.append(out->pending(), row.name, row.code.size(), values);
  // The picker's report goes to the working folder, under the residue's name.
  if (o.report) write_report_beside(std::string(row.label_file), region, phis);
  if (o.curve_path) write_residue_curve(*o.curve_path, curve, row);
  out->commit();
}

// The one record of a --report or --curve run, kept until the input is known to hold no other.
struct SingleRecord {
  int count = 0;
  std::string name;
  Record record;
  std::string body;  // upper-cased, line ends left out: the desktop's sequence
};

void keep_single(SingleRecord& single, const Record& record, const std::string& path) {
  if (++single.count > 1) {
    throw FileError(path + ": holds more than one record; --report and --curve need one");
  }
  single.name = record.name;
  single.record = record;
}

void keep_letters(std::string& body, std::string_view piece) {
  for (char c : piece) {
    if (c != '\r' && c != '\n') body.push_back(c);
  }
}

// The report the desktop program writes when it titrates the file without a selection. The file
// is named by its absolute path, as the desktop's file dialog names it.
void write_protein_report(const std::string& path, const SingleRecord& kept, const PkaSet& pka) {
  const std::string source = std::filesystem::absolute(path).lexically_normal().string();
  const Region region{1, cp1252_upper(kept.body)};
  const ChargeTerms terms =
      charge_terms(pka, side_chain_counts(composition_of(region.text, region)));
  write_report_beside(source, region, isoelectric_points(titration_curve(terms)));
}

// A --report or --curve run: one record, read on this thread.
void run_single(const Options& o, const PkaSet& pka, const InputFile& input, RecordLines& lines,
                Output& out) {
  const std::string& path = o.inputs[0];
  SingleRecord kept;
  FastaReader reader(path == "-" ? "standard input" : path,
                     [&](const Record& record) { keep_single(kept, record, path); });
  if (o.report) reader.keep_body([&](std::string_view piece) { keep_letters(kept.body, piece); });
  read_whole_input(reader, input.fd());
  if (kept.record.length == 0) {
    throw FileError(path + ": the record's body is empty: no curve or report to write");
  }
  kept.record.name = kept.name;
  lines.append(out.pending(), kept.record);
  const ChargeTerms terms = lines.grid().terms(kept.record.counts());
  if (o.curve_path) write_protein_curve(*o.curve_path, lines.grid(), terms);
  if (o.report) write_protein_report(path, kept, pka);
}

void run_files(const Options& o, const PkaSet& pka) {
  std::uint64_t total_bytes = 0;
  std::vector<InputFile> inputs = open_inputs(o, total_bytes);
  auto out = lines_output(o);
  RecordLines lines(pka, o.ph_point, o.exact);
  lines.append_header(out->pending());
  if (o.report || o.curve_path) {
    run_single(o, pka, inputs[0], lines, *out);
  } else {
    std::vector<StreamInput> streams;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
      streams.push_back({inputs[i].fd(), o.inputs[i] == "-" ? "standard input" : o.inputs[i]});
    }
    Progress progress(!o.quiet && ::isatty(STDERR_FILENO), total_bytes);
    titrate_stream(streams, lines, *out, progress);
  }
  out->commit();
}

}  // namespace

void run(const Options& options) {
  const PkaSet pka = chosen_pka_set(options);
  if (options.residue) {
    run_residue(options, pka);
  } else {
    run_files(options, pka);
  }
}

}  // namespace solvane::cli
