// What a run draws and tabulates beyond its lines: the figure of its curves, and every curve in
// one table.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "cli/options.h"
#include "cli/output.h"
#include "core/titration.h"

namespace solvane::cli {

// The share of measured pI a figure's predicted interval holds unless --interval says otherwise.
inline constexpr double kFigureIntervalShare = 0.8;

// `results` drawn as the output to the --figure file, not yet in place. Throws FileError when
// they cannot be drawn or the file cannot be written.
std::unique_ptr<Output> figure_output(const Options& o, std::span<const TitrationResult> results);

// The titrations a run's curves and figure are made of, one per record and set. The figure's are
// kept, refusing more than a figure draws; the --curve table of several curves is written as they
// come, so that a proteome's takes no more memory than its text.
class CurveCollection {
 public:
  explicit CurveCollection(const Options& o) : options_(o) {}
  void add(TitrationResult result);
  // The results kept: the figure's, or the first curve.
  std::span<const TitrationResult> results() const { return kept_; }
  bool empty() const { return count_ == 0; }
  // Adds the figure and the table that the options ask for to the run's outputs.
  void stage(RunOutputs& outputs);

 private:
  void start_table();

  const Options& options_;
  std::vector<TitrationResult> kept_;
  std::size_t count_ = 0;
  std::size_t figure_curves_ = 0;  // species included
  std::size_t species_ = 0;        // of the table's columns
  std::unique_ptr<Output> table_;  // once a second curve comes
};

}  // namespace solvane::cli
