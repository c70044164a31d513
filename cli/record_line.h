// One output line per record: name, body length, the grid pHi as the desktop program finds it,
// the net charge at the chosen pH and, on request, the pHi on the continuous curve.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/fasta_reader.h"
#include "engine/grid_phi.h"

namespace solvane::cli {

// What a line says, for a titration already made elsewhere (a residue run).
struct LineValues {
  std::optional<double> phi;
  std::optional<double> charge;
  std::optional<double> phi_exact;
};

class RecordLines {
 public:
  // `ph_point` is the grid point (1..1401) of the charge column.
  RecordLines(const PkaSet& pka, int ph_point, bool exact);

  void append_header(std::string& out) const;
  // Titrates the record and appends its line; an empty body gets empty numbers.
  void append(std::string& out, const Record& record) const;
  // The same for many records, faster than one by one.
  void append(std::string& out, const std::vector<Record>& records);
  void append(std::string& out, std::string_view name, std::uint64_t length,
              const LineValues& values) const;

  const GridPhi& grid() const { return grid_; }
  int ph_point() const { return ph_point_; }

 private:
  // Records titrated together: enough to interleave their searches, few enough for their terms
  // to stay in the processor's nearest caches.
  static constexpr std::size_t kSlice = 256;

  void append_slice(std::string& out, const Record* records, std::size_t count);
  void append_titrated(std::string& out, const Record& record, const ChargeTerms& terms,
                       int crossing) const;

  GridPhi grid_;
  int ph_point_;
  bool exact_;
  // The text of every midpoint the scan can give, made once: most lines copy one.
  std::array<std::string, kCurvePoints> phi_texts_;
  // Room for a slice, kept from one slice to the next.
  std::vector<ChargeTerms> terms_;
  std::vector<int> crossings_;
  SideChainCounts counts_{};
};

}  // namespace solvane::cli
