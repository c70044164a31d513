/*
 * Reads the built-in model texts into one PredictionModels. model_values parses a text's "name
 * value" lines into a map. Values wraps that map so that a missing name throws with its file's
 * name. read_protein, read_peptide and read_interval look up names built from group names, places,
 * distances and shares, and read_models fills the struct from all six files. prediction_models
 * keeps the result in a function-local static, so the first call parses and throws on any bad or
 * missing value, and later calls share the result.
 */
#include "core/prediction_models.h"

#include <cstdio>
#include <stdexcept>

#include "core/model_files.h"
#include "core/number_reading.h"

namespace solvane {
namespace {

// Indexed by PkaGroup, so the order must follow that enum's numbering.
constexpr std::array<std::string_view, kPkaGroups> kGroupNames = {
    "nterm", "his", "arg", "lys", "cterm", "asp", "glu", "tyr", "cys"};
// Indexed by NeighbourKind: acid, base, his are 0, 1, 2.
constexpr std::array<std::string_view, kNeighbourKinds> kKindNames = {"acid", "base", "his"};

class Values {
 public:
  Values(std::string_view text, std::string_view file) : values_(model_values(text)), file_(file) {}

  double operator()(const std::string& name) const {
    const auto found = values_.find(name);
    if (found == values_.end()) {
      throw std::runtime_error(std::string(file_) + ": no value for " + name);
    }
    return found->second;
  }

 private:
  std::map<std::string, double> values_;
  // Only a view: the name passed in must outlive this object, which the string literals in
  // read_models do.
  std::string_view file_;
};

// numbered("asp_at_n_end", 2) gives "asp_at_n_end_2".
std::string numbered(std::string_view name, int n) {
  return std::string(name) + "_" + std::to_string(n);
}

ProteinModel read_protein(const Values& value) {
  ProteinModel model;
  // The value is read as a double and truncated to int.
  model.leading_residues = static_cast<int>(value("leading_residues"));
  model.leading_weight = value("leading_weight");
  for (int g = 0; g < kPkaGroups; ++g) {
    model.pka.pka[g] = value("pka_" + std::string(kGroupNames[g]));
  }
  return model;
}

PeptideModel read_peptide(const Values& value) {
  PeptideModel model;
  for (int g = 0; g < kPkaGroups; ++g) {
    const std::string group(kGroupNames[g]);
    model.pka.pka[g] = value("pka_" + group);
    model.per_inverse_length[g] = value("per_inverse_length_" + group);
    // Termini have no letter and no end-place values, so their from_n_end and from_c_end rows stay
    // zero.
    if (kGroupLetter[g] == 0) continue;
    for (int place = 0; place < kEndPlaces; ++place) {
      model.from_n_end[g][place] = value(numbered(group + "_at_n_end", place));
      model.from_c_end[g][place] = value(numbered(group + "_at_c_end", place));
    }
  }
  for (int acid = 0; acid < 2; ++acid) {
    for (int kind = 0; kind < kNeighbourKinds; ++kind) {
      // Gives names such as "base_next_to_acid_at_0" to "base_next_to_acid_at_3". Index 1 is
      // "acid", matching neighbour_shift's use of is_acid_group.
      const std::string name = std::string(acid == 1 ? "acid" : "base") + "_next_to_" +
                               std::string(kKindNames[kind]) + "_at";
      for (int away = 0; away <= kNeighbourReach; ++away) {
        model.neighbour[acid][kind][away] = value(numbered(name, away));
      }
    }
  }
  for (std::size_t a = 0; a < kAminoAcids.size(); ++a) {
    // Names such as "nterm_residue_A", in kAminoAcids order.
    model.n_terminal_residue[a] = value("nterm_residue_" + std::string(1, kAminoAcids[a]));
    model.c_terminal_residue[a] = value("cterm_residue_" + std::string(1, kAminoAcids[a]));
  }
  return model;
}

IntervalCalibration read_interval(const Values& value) {
  IntervalCalibration c;
  c.scale_constant = value("scale_constant");
  c.scale_per_inverse_root_buffering = value("scale_per_inverse_root_buffering");
  c.scale_floor = value("scale_floor");
  for (int k = 0; k < kCalibratedShares; ++k) {
    char name[32];
    // Names run from "quantile_0.01" to "quantile_0.99"; k + 1 never exceeds 99, so two digits
    // suffice.
    std::snprintf(name, sizeof name, "quantile_0.%02d", k + 1);
    c.quantile[k] = value(name);
  }
  return c;
}

PredictionModels read_models() {
  PredictionModels models;
  models.protein = read_protein(Values(kModelFile_predicted_pi_model, "predicted_pi_model.txt"));
  models.peptide = read_peptide(Values(kModelFile_peptide_pi_model, "peptide_pi_model.txt"));
  models.protein_interval =
      read_interval(Values(kModelFile_protein_interval, "protein_interval.txt"));
  models.peptide_interval =
      read_interval(Values(kModelFile_peptide_interval, "peptide_interval.txt"));
  models.protein_from_residues = static_cast<std::int64_t>(
      Values(kModelFile_model_boundary, "model_boundary.txt")("protein_from_residues"));
  const Values choice(kModelFile_model_choice, "model_choice.txt");
  // Any nonzero value counts as shipping.
  models.protein_model_ships = choice("protein_model_ships") != 0;
  models.peptide_model_ships = choice("peptide_model_ships") != 0;
  return models;
}

}  // namespace

std::map<std::string, double> model_values(std::string_view text) {
  std::map<std::string, double> values;
  while (!text.empty()) {
    // A last line with no newline gives npos, which min turns into the text's end.
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    // Drops the line and its newline; min keeps the last line from going past the end.
    text.remove_prefix(std::min(end + 1, text.size()));
    if (line.empty() || line.front() == '#') continue;
    // The name is everything before the first space, and the number everything after it. The
    // number must parse to its last character, so a trailing space or a second field is rejected.
    // A line with no space has an empty number and throws.
    const std::size_t blank = line.find(' ');
    const std::string_view number = blank == std::string_view::npos ? "" : line.substr(blank + 1);
    double value = 0;
    const auto [stop, error] = read_number(number.data(), number.data() + number.size(), value);
    if (number.empty() || error != std::errc() || stop != number.data() + number.size()) {
      throw std::runtime_error("not a name and a number: " + std::string(line));
    }
    // A repeated name keeps its last value.
    values[std::string(line.substr(0, blank))] = value;
  }
  return values;
}

const PredictionModels& prediction_models() {
  // If reading throws, the static is not initialized, so the next call reads again.
  static const PredictionModels models = read_models();
  return models;
}

std::string_view model_group_name(PkaGroup group) {
  // .at throws std::out_of_range for a value outside the table.
  return kGroupNames.at(static_cast<std::size_t>(group));
}

bool is_acid_group(PkaGroup group) {
  // Tyr and Cys count as acids here as well as the C terminus, Asp and Glu.
  return group == GROUP_CTERM || group == GROUP_ASP || group == GROUP_GLU || group == GROUP_TYR ||
         group == GROUP_CYS;
}

}  // namespace solvane
