// What a run draws and tabulates beyond its lines: the figure of its curves, and every curve in
// one table.
#pragma once

#include <span>
#include <vector>

#include "cli/options.h"
#include "core/titration.h"

namespace solvane::cli {

// The share of measured pI a figure's predicted interval holds unless --interval says otherwise.
inline constexpr double kFigureIntervalShare = 0.8;

// Draws `results` into the --figure file, whole or not at all. Throws FileError when it cannot
// be drawn or written.
void write_figure(const Options& o, std::span<const TitrationResult> results);

// Writes `results` into the --curve file: one curve as the desktop's table of it, several as one
// table of every record and set (see curves_table).
void write_curves(const Options& o, std::span<const TitrationResult> results);

// The titrations a run's curves and figure are made of, one per record and set, refusing more
// curves than a figure draws when one is asked for.
class CurveCollection {
 public:
  explicit CurveCollection(const Options& o) : options_(o) {}
  void add(TitrationResult result);
  std::span<const TitrationResult> results() const { return results_; }
  bool empty() const { return results_.empty(); }
  // Writes the figure and the table that the options ask for.
  void write() const;

 private:
  const Options& options_;
  std::vector<TitrationResult> results_;
};

}  // namespace solvane::cli
