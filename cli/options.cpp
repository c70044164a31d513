/*
 * Reads the argument list into Options. parse_options sends each argument that begins with "-"
 * (except "-" itself) to take_option. take_option looks the option up in a table of flags or of
 * valued options, records its long name in Options::given, and runs its setter, which checks the
 * value and throws UsageError. Everything else, and every argument after "--", becomes an input.
 * Only after all the arguments are read does check_together refuse combinations that cannot run,
 * so the order of the options never matters.
 */
#include "cli/options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>

#include "cli/errors.h"
#include "cli/figure_options.h"
#include "cli/record_line.h"
#include "core/number_reading.h"
#include "core/residues.h"
#include "core/text_format.h"

namespace solvane::cli {
namespace {

// The pH grid runs from 0 to 14 with 100 points per pH. ph_point_of turns a pH into the grid's
// 1-based point: 0 is point 1, 7.00 is point 701 (the default ph_point), and 14 is point 1401.
constexpr double kLowestPh = 0;
constexpr double kHighestPh = 14;
constexpr double kPointsPerPh = 100;

using ValueSetter = std::function<void(Options&, const std::string&)>;

// A setter for a chain setting: a whole number, within what the setting allows.
ValueSetter chain_count(int64_t ChainSettings::*field, const char* option) {
  // Any text that is not a whole number becomes -1: an empty text, letters, trailing characters,
  // or a value beyond int64_t. chain_settings_error then judges it like any other count. The check
  // runs on an otherwise default ChainSettings, so each setting is judged alone. o.chain changes
  // only after the check passes.
  return [field, option](Options& o, const std::string& v) {
    int64_t count = -1;
    const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), count);
    if (v.empty() || error != std::errc() || end != v.data() + v.size()) count = -1;
    ChainSettings chain;
    chain.*field = count;
    if (const auto why = chain_settings_error(chain)) {
      throw UsageError(std::string(option) + " \"" + v + "\": " + *why);
    }
    o.chain.*field = count;
  };
}

// A setter for an option that names a file: an empty name is refused at once.
ValueSetter file_name(std::optional<std::string> Options::*field, const char* option) {
  return [field, option](Options& o, const std::string& v) {
    // This catches forms such as --curve= or -o "", which would otherwise name no file.
    if (v.empty()) throw UsageError(std::string(option) + " needs a file name, not an empty text");
    o.*field = v;
  };
}
using FlagSetter = std::function<void(Options&)>;

// Options that take no value. take_option uses this table only when no "=value" is attached, so
// "--exact=1" falls through to the valued table and is refused as unknown.
const std::map<std::string, FlagSetter>& flags() {
  static const std::map<std::string, FlagSetter> table = {
      {"--exact", [](Options& o) { o.exact = true; }},
      {"--predicted", [](Options& o) { o.predicted = true; }},
      {"--report", [](Options& o) { o.report = true; }},
      {"--help", [](Options& o) { o.help = true; }},
      {"-h", [](Options& o) { o.help = true; }},
      {"--version", [](Options& o) { o.version = true; }},
      {"--quiet", [](Options& o) { o.quiet = true; }},
      {"--lines", [](Options& o) { o.lines = true; }},
      {"--band", [](Options& o) { o.band = true; }},
      {"-q", [](Options& o) { o.quiet = true; }},
  };
  return table;
}

const std::map<std::string, ValueSetter>& valued() {
  static const std::map<std::string, ValueSetter> table = {
      {"--pka",
       [](Options& o, const std::string& v) {
         // "list" in any case becomes the set listing. Any other text is kept whole in pka_set,
         // which also marks that --pka was given, and is split at its commas into pka_sets.
         if (equal_ignoring_case(v, "list")) {
           o.list_sets = true;
         } else {
           o.pka_set = v;
           o.pka_sets = set_names_of(v);
         }
       }},
      {"--pka-dump", [](Options& o, const std::string& v) { o.dump_set = v; }},
      {"--nterm", chain_count(&ChainSettings::nterm, "--nterm")},
      {"--cterm", chain_count(&ChainSettings::cterm, "--cterm")},
      {"--disulfides", chain_count(&ChainSettings::disulfides, "--disulfides")},
      {"--modified-lys", chain_count(&ChainSettings::modified_lys, "--modified-lys")},
      {"--pka-file", file_name(&Options::pka_file, "--pka-file")},
      {"--ph",
       [](Options& o, const std::string& v) {
         // ph_point_of both checks the range and rounds to the grid, so for example "7.004" is
         // stored as point 701.
         const auto point = ph_point_of(v);
         if (!point) throw UsageError("--ph \"" + v + "\": give a pH from 0 to 14, as 7.00");
         o.ph_point = *point;
       }},
      {"--curve", file_name(&Options::curve_path, "--curve")},
      {"--figure", file_name(&Options::figure_path, "--figure")},
      {"--figure-size", set_figure_size},
      {"--dpi", set_dpi},
      {"--residue",
       [](Options& o, const std::string& v) {
         // The lookup result is stored first and then tested, so an unknown code throws before
         // anything reads the option.
         o.residue = residue_number_of(v);
         if (!o.residue) {
           throw UsageError("--residue \"" + v +
                            "\": give an amino acid's one-letter code or three-letter name");
         }
       }},
      {"--model",
       [](Options& o, const std::string& v) {
         if (equal_ignoring_case(v, "protein")) {
           o.model = PiModel::Protein;
         } else if (equal_ignoring_case(v, "peptide")) {
           o.model = PiModel::Peptide;
         } else {
           throw UsageError("--model \"" + v + "\": give protein or peptide");
         }
       }},
      {"--interval",
       [](Options& o, const std::string& v) {
         double share = 0;
         // The whole text must be a number. is_interval_share then applies the range that the
         // message names.
         const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), share);
         if (v.empty() || error != std::errc() || end != v.data() + v.size() ||
             !is_interval_share(share)) {
           throw UsageError("--interval \"" + v +
                            "\": give the share of measured pI the interval holds, above 0 and "
                            "at most 0.99, as 0.9");
         }
         o.interval = share;
       }},
      {"--digits",
       [](Options& o, const std::string& v) {
         // "all" in any case clears digits, which means every number is written in full.
         if (equal_ignoring_case(v, "all")) {
           o.digits = std::nullopt;
           return;
         }
         int digits = -1;
         const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), digits);
         // The number of decimals must be a whole number from 0 to kMostDigits, with nothing
         // trailing.
         if (v.empty() || error != std::errc() || end != v.data() + v.size() || digits < 0 ||
             digits > kMostDigits) {
           throw UsageError("--digits \"" + v + "\": give a number of decimals from 0 to " +
                            std::to_string(kMostDigits) + ", or all");
         }
         o.digits = digits;
       }},
      {"-o", file_name(&Options::output_path, "-o")},
      {"--output", file_name(&Options::output_path, "--output")},
  };
  return table;
}

// The name an option goes by in messages and in Options::given: its long form.
std::string canonical(const std::string& name) {
  // Only these three short forms exist. Any other name is already its own long form.
  static const std::map<std::string, std::string> short_forms = {
      {"-h", "--help"}, {"-q", "--quiet"}, {"-o", "--output"}};
  const auto found = short_forms.find(name);
  return found == short_forms.end() ? name : found->second;
}

// A repeated option would silently keep its last value: it is refused instead.
void note_given(Options& o, const std::string& name) {
  // Comparing long names means "-o a --output b" is also refused as a repeat. The message quotes
  // the name as it was typed.
  const std::string option = canonical(name);
  if (std::find(o.given.begin(), o.given.end(), option) != o.given.end()) {
    throw UsageError(name + " is given twice: give it once");
  }
  o.given.push_back(option);
}

// Takes one argument (and the value after it when the option needs one); returns how many
// arguments it used.
std::size_t take_option(Options& o, const std::vector<std::string>& args, std::size_t i) {
  std::string name = args[i];
  std::optional<std::string> value;
  // Only arguments starting with "--" are split, at the first "=". "--ph=7" gives the name "--ph"
  // and the value "7", while "-o=x" stays whole and is unknown. The value may be empty: "--curve="
  // gives "".
  if (const auto equals = name.find('='); name.rfind("--", 0) == 0 && equals != std::string::npos) {
    value = name.substr(equals + 1);
    name.resize(equals);
  }
  if (const auto flag = flags().find(name); flag != flags().end() && !value) {
    note_given(o, name);
    flag->second(o);
    return 1;
  }
  const auto setter = valued().find(name);
  // The message quotes the whole argument, "=value" included.
  if (setter == valued().end()) throw UsageError("unknown option " + args[i] + " (see --help)");
  note_given(o, name);
  if (value) {
    setter->second(o, *value);
    return 1;
  }
  // The next argument is always taken as the value, even when it begins with "-": "-o -q" names an
  // output file "-q".
  if (i + 1 >= args.size()) throw UsageError(name + " needs a value (see --help)");
  setter->second(o, args[i + 1]);
  return 2;
}

// --pka list and --pka-dump write a text of sets and titrate nothing: an option they would
// ignore is refused rather than left without effect.
void check_set_listing(const Options& o) {
  if (o.list_sets && o.dump_set) throw UsageError("give --pka list or --pka-dump, not both");
  const std::string what = o.list_sets ? "--pka list" : "--pka-dump";
  if (!o.inputs.empty() || o.residue) {
    throw UsageError(what + " titrates nothing: give no file or residue");
  }
  // Because given holds every option, including --pka for "--pka list", only these four options
  // can appear with a set listing.
  for (const std::string& option : o.given) {
    const bool used =
        option == "--pka" || option == "--pka-dump" || option == "--output" || option == "--quiet";
    if (!used) throw UsageError(what + " titrates nothing: " + option + " has no use with it");
  }
}

void check_together(const Options& o) {
  // --help and --version skip every other check, so they print even beside otherwise conflicting
  // options.
  if (o.help || o.version) return;
  if (o.list_sets || o.dump_set) return check_set_listing(o);
  // pka_set is set only for a --pka other than "list", so this catches --pka NAME together with
  // --pka-file.
  if (o.pka_file && o.pka_set) throw UsageError("give --pka or --pka-file, not both");
  check_figure(o);
  if (o.report && o.pka_sets.size() > 1) {
    throw UsageError("--report writes the report of one set: give a single set to --pka");
  }
  // When both options are given without --predicted, the message names --interval.
  if (!o.predicted && (o.interval || o.model)) {
    throw UsageError(std::string(o.interval ? "--interval" : "--model") +
                     " belongs to the predicted pI: give --predicted too");
  }
  // A residue run returns early, so the input-count checks below never apply to it.
  if (o.residue) {
    if (!o.inputs.empty()) throw UsageError("--residue titrates an amino acid: give no file");
    if (!o.chain.is_default()) {
      throw UsageError("--residue titrates a free amino acid: it takes no chain settings");
    }
    return;
  }
  if (o.inputs.empty()) {
    throw UsageError("no sequence file given; use - for standard input (see --help)");
  }
  // The booleans count as 0 or 1, and a --pka-file of "-" also reads standard input. For example,
  // "--pka-file - -" counts 2 and is refused.
  int standard_inputs = o.pka_file == "-";
  for (const std::string& input : o.inputs) standard_inputs += input == "-";
  if (standard_inputs > 1) throw UsageError("standard input (-) can be read only once");
  // Only the number of files is checked here. This check does not see how many records the file
  // holds.
  if ((o.report || o.curve_path) && o.inputs.size() != 1) {
    throw UsageError("--report and --curve take a single file holding a single record");
  }
  if (o.report && o.inputs[0] == "-") {
    throw UsageError("--report writes beside the file: give a file, not standard input");
  }
}

}  // namespace

std::optional<int> ph_point_of(const std::string& text) {
  double ph = 0;
  const char* end = text.data() + text.size();
  // NumberForm::fixed reading must use up the whole text.
  const auto [stop, error] = read_number(text.data(), end, ph, NumberForm::fixed);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  // The negated comparison also refuses a NaN, since every comparison with NaN is false.
  if (!(ph >= kLowestPh && ph <= kHighestPh)) return std::nullopt;
  // For example, "7.004" gives 700.4, which rounds to 700, plus 1 gives point 701. "14" gives
  // point 1401.
  return static_cast<int>(std::lround(ph * kPointsPerPh)) + 1;
}

std::optional<int> residue_number_of(const std::string& code) {
  // Residue numbers run from 1 to kResidueCount. The first row whose code or name matches in any
  // case wins.
  for (int number = 1; number <= kResidueCount; ++number) {
    const ResidueRow& row = residue_row(number);
    if (equal_ignoring_case(code, row.code) || equal_ignoring_case(code, row.name)) {
      return number;
    }
  }
  return std::nullopt;
}

Options parse_options(const std::vector<std::string>& args) {
  Options o;
  bool options_ended = false;
  for (std::size_t i = 0; i < args.size();) {
    const std::string& arg = args[i];
    // "-" and empty arguments are inputs, never options. After "--", even "--help" is read as an
    // input.
    if (options_ended || arg == "-" || arg.empty() || arg[0] != '-') {
      o.inputs.push_back(arg);
      ++i;
    } else if (arg == "--") {
      options_ended = true;
      ++i;
    } else {
      // take_option reports whether it used one argument or two, so an option's value is never
      // read again as an input.
      i += take_option(o, args, i);
    }
  }
  check_together(o);
  return o;
}

}  // namespace solvane::cli
