// The run over many records: reading and counting on a thread of its own, titrating and
// writing on the calling one, so that titrating costs next to no time beyond reading.
#pragma once

#include <string>
#include <vector>

#include "cli/output.h"
#include "cli/progress.h"
#include "cli/record_line.h"
#include "core/line_records.h"

namespace solvane::cli {

struct StreamInput {
  int fd;
  std::string name;              // for messages
  bool one_per_line = false;     // a plain list of sequences, one per line (see LineRecords)
  LineRecords::Refusal refused;  // told of a list's lines that hold no sequence
};

// Appends the line of every record of the inputs, in order, to `out`. Throws FileError for an
// input that cannot be read or is not a sequence file, and whatever writing `out` throws.
void titrate_stream(const std::vector<StreamInput>& inputs, RecordLines& lines, Output& out,
                    Progress& progress);

}  // namespace solvane::cli
