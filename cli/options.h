// The command line, read into what a run needs and checked before any file is opened.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/chain.h"
#include "core/predicted_pi.h"

namespace solvane::cli {

// The option that reads inputs as plain lists of sequences, as messages name it.
inline constexpr const char* kLinesOption = "--lines";

struct Options {
  std::vector<std::string> inputs;     // "-" is standard input
  std::optional<std::string> pka_set;  // "default" when neither this nor pka_file is given
  std::vector<std::string> pka_sets;   // --pka's names, split at its commas
  std::optional<std::string> pka_file;
  int ph_point = 701;  // grid point of the charge column: pH 7.00
  bool exact = false;
  bool predicted = false;
  std::optional<PiModel> model;    // --model: the predicted pI's model, whatever the length
  std::optional<double> interval;  // --interval: the share the predicted pI's interval holds
  std::optional<std::string> curve_path;
  std::optional<std::string> figure_path;  // --figure: its name's extension says its format
  int figure_width = 1600;                 // --figure-size, in pixels
  int figure_height = 1200;
  int dpi = 300;      // --dpi: a page of figure_width x 72 / dpi points for SVG and PDF
  bool band = false;  // --band: the published sets' spread behind each curve
  bool report = false;
  std::optional<int> residue;  // residue number, 1 to 20, as the picker counts them
  std::optional<std::string> output_path;
  ChainSettings chain;                  // --nterm, --cterm, --disulfides, --modified-lys
  bool list_sets = false;               // --pka list
  std::optional<std::string> dump_set;  // --pka-dump NAME
  bool help = false;
  bool version = false;
  bool quiet = false;
  // Decimals of the numbers the lines give; nothing for all (--digits all).
  std::optional<int> digits = 3;
  bool lines = false;              // --lines: one sequence per line, no titles
  std::vector<std::string> given;  // every option given, by its long name, in order
};

// Throws UsageError, naming the option, for anything that cannot be run.
Options parse_options(const std::vector<std::string>& args);

// The grid point nearest a pH given as text: "7", "7.00", "6.995". Nothing for a text that is
// not a number from 0 to 14.
std::optional<int> ph_point_of(const std::string& text);

// The residue picker's number for a one-letter code ("D") or a three-letter name ("Asp"), in
// any case. Nothing for any other text.
std::optional<int> residue_number_of(const std::string& code);

}  // namespace solvane::cli
