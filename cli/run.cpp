#include "cli/run.h"

#include <unistd.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/curve_file.h"
#include "cli/engine_runs.h"
#include "cli/errors.h"
#include "cli/exact_root.h"
#include "cli/fasta_reader.h"
#include "cli/input_file.h"
#include "cli/output.h"
#include "cli/pka_sets.h"
#include "cli/progress.h"
#include "cli/record_line.h"
#include "cli/titrate_stream.h"
#include "engine/TEXEDIT.h"

namespace solvane::cli {
namespace {

std::unique_ptr<Workspace> workspace_with_pka(const Options& o) {
  auto ws = std::make_unique<Workspace>();
  if (o.pka_file) {
    install_pka_file(*ws, *o.pka_file);
  } else {
    install_named_pka(*ws, o.pka_set.value_or("default"));
  }
  return ws;
}

std::unique_ptr<Output> open_output(const Options& o) {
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

void run_residue(const Options& o, Workspace& ws) {
  const int number = *o.residue;
  auto out = open_output(o);
  const RecordLines lines(ws, o.ph_point, o.exact);
  titrate_picked_residue(ws, number, o.report);
  SideChainCounts counts{};
  for (std::size_t letter = 1; letter < counts.size(); ++letter) {
    counts[letter] = ws.composition[letter];
  }
  const ResidueRow& row = residue_row(number);
  const LineValues values{ws.phi, ws.charge[o.ph_point],
                          o.exact ? continuous_root(charge_terms(ws, counts)) : std::nullopt};
  lines.append_header(out->pending());
  lines.append(out->pending(), row.name, row.code.size(), values);
  if (o.curve_path) write_residue_curve(*o.curve_path, ws);
  out->commit();
}

// A --report or --curve run: one record, read on this thread.
void run_single(const Options& o, Workspace& ws, const InputFile& input, RecordLines& lines,
                Output& out) {
  const std::string& path = o.inputs[0];
  SingleRecord kept;
  FastaReader reader(path == "-" ? "standard input" : path,
                     [&](const Record& record) { keep_single(kept, record, path); });
  read_whole(reader, input.fd());
  if (kept.record.length == 0) {
    throw FileError(path + ": the record's body is empty: no curve or report to write");
  }
  kept.record.name = kept.name;
  lines.append(out.pending(), kept.record);
  const ChargeTerms terms = lines.grid().terms(kept.record.counts());
  if (o.curve_path) write_protein_curve(*o.curve_path, lines.grid(), terms);
  if (o.report) write_protein_report(ws, path);
}

void run_files(const Options& o, Workspace& ws) {
  std::uint64_t total_bytes = 0;
  std::vector<InputFile> inputs = open_inputs(o, total_bytes);
  auto out = open_output(o);
  RecordLines lines(ws, o.ph_point, o.exact);
  lines.append_header(out->pending());
  if (o.report || o.curve_path) {
    run_single(o, ws, inputs[0], lines, *out);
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
  std::unique_ptr<Workspace> ws = workspace_with_pka(options);
  if (options.residue) {
    run_residue(options, *ws);
  } else {
    run_files(options, *ws);
  }
}

}  // namespace solvane::cli
