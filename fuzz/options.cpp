// solvane-titrate's command line, the input split into arguments at its NUL bytes: a line is
// either refused with a usage error that names an option given, or gives options that can run
// and that the same line written anew gives again.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/errors.h"
#include "cli/options.h"
#include "core/chain.h"
#include "core/curve.h"
#include "core/curve_table.h"
#include "core/residues.h"
#include "property.h"

namespace solvane::fuzz {
namespace {

using cli::Options;
using Args = std::vector<std::string>;

// Joins the arguments with blanks into one line for failure messages, each argument made printable
// and cut to 40 characters.
std::string describe(const Args& args) {
  std::string text;
  for (const std::string& arg : args) text += (text.empty() ? "" : " ") + printable(arg, 40);
  return text;
}

// The options' given list is left out of the comparison, so a line written anew in its own order
// can still match.
bool same(const Options& a, const Options& b) {
  return a.inputs == b.inputs && a.pka_set == b.pka_set && a.pka_file == b.pka_file &&
         a.ph_point == b.ph_point && a.exact == b.exact && a.predicted == b.predicted &&
         a.curve_path == b.curve_path && a.report == b.report && a.residue == b.residue &&
         a.output_path == b.output_path && a.chain == b.chain && a.list_sets == b.list_sets &&
         a.dump_set == b.dump_set && a.help == b.help && a.version == b.version &&
         a.quiet == b.quiet && a.pka_sets == b.pka_sets && a.model == b.model &&
         a.interval == b.interval && a.figure_path == b.figure_path &&
         a.figure_width == b.figure_width && a.figure_height == b.figure_height && a.dpi == b.dpi &&
         a.band == b.band && a.digits == b.digits && a.lines == b.lines;
}

// The shortest text that reads back as exactly `value`.
std::string exact_text(double value) {
  char text[32];
  // Gives the shortest text that round-trips. On error it gives "?", which cannot read back as the
  // same value.
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return error == std::errc() ? std::string(text, end) : std::string("?");
}

// The options written back as a command line, each option given once in its "--name=value"
// form, the files after "--" so that none is taken for an option.
Args written_anew(const Options& o) {
  // Tells whether the line named an option at all. This is for options whose stored value alone
  // cannot show it, such as --ph or --dpi, which always hold some number.
  const auto given = [&o](const char* name) {
    return std::find(o.given.begin(), o.given.end(), name) != o.given.end();
  };
  Args args;
  if (o.list_sets) args.push_back("--pka=list");
  if (o.pka_set) args.push_back("--pka=" + *o.pka_set);
  if (o.pka_file) args.push_back("--pka-file=" + *o.pka_file);
  if (o.dump_set) args.push_back("--pka-dump=" + *o.dump_set);
  // The grid point is written back as its label, and that label must parse to the same point for
  // same() to hold.
  if (given("--ph")) args.push_back("--ph=" + grid_label(o.ph_point));
  if (o.exact) args.push_back("--exact");
  if (o.predicted) args.push_back("--predicted");
  if (o.model) args.push_back(*o.model == PiModel::Protein ? "--model=protein" : "--model=peptide");
  if (o.interval) args.push_back("--interval=" + exact_text(*o.interval));
  if (o.curve_path) args.push_back("--curve=" + *o.curve_path);
  if (o.figure_path) args.push_back("--figure=" + *o.figure_path);
  if (given("--figure-size")) {
    args.push_back("--figure-size=" + std::to_string(o.figure_width) + "x" +
                   std::to_string(o.figure_height));
  }
  if (given("--dpi")) args.push_back("--dpi=" + std::to_string(o.dpi));
  if (o.band) args.push_back("--band");
  if (o.report) args.push_back("--report");
  if (o.residue) args.push_back("--residue=" + std::string(residue_row(*o.residue).code));
  if (o.output_path) args.push_back("--output=" + *o.output_path);
  if (given("--nterm")) args.push_back("--nterm=" + std::to_string(o.chain.nterm));
  if (given("--cterm")) args.push_back("--cterm=" + std::to_string(o.chain.cterm));
  if (given("--disulfides")) args.push_back("--disulfides=" + std::to_string(o.chain.disulfides));
  if (given("--modified-lys")) {
    args.push_back("--modified-lys=" + std::to_string(o.chain.modified_lys));
  }
  if (o.help) args.push_back("--help");
  if (o.version) args.push_back("--version");
  if (o.quiet) args.push_back("--quiet");
  if (given("--digits"))
    args.push_back("--digits=" + (o.digits ? std::to_string(*o.digits) : "all"));
  if (o.lines) args.push_back("--lines");
  // Files come after "--", so a file named "--help" reads back as a file and not as an option.
  args.push_back("--");
  args.insert(args.end(), o.inputs.begin(), o.inputs.end());
  return args;
}

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// The limits --help gives the digits, the predicted pI's interval and the figure's resolution
// and size, whatever else the line holds.
void check_values_taken(const Options& o, const std::string& shown) {
  if (o.digits && (*o.digits < 0 || *o.digits > 17)) fail("--digits is 0 to 17, or all", shown);
  // At most 0.99, allowing for a decimal text's rounding.
  if (o.interval && !(*o.interval > 0 && *o.interval < 0.99 + 1e-9)) {
    fail("--interval is above 0 and at most 0.99", shown);
  }
  if (o.dpi < 10 || o.dpi > 4800) fail("--dpi is 10 to 4800", shown);
  if (o.figure_width < 1 || o.figure_height < 1) fail("a figure has at least one pixel", shown);
}

// What a run that titrates needs of --pka's sets, the predicted pI's options and the figure's.
void check_run_options(const Options& o, const std::string& shown) {
  const auto given = [&o](const char* name) {
    return std::find(o.given.begin(), o.given.end(), name) != o.given.end();
  };
  if ((o.model || o.interval) && !o.predicted) {
    fail("--model and --interval come with --predicted", shown);
  }
  if (!o.figure_path && (given("--figure-size") || given("--dpi") || o.band)) {
    fail("--figure-size, --dpi and --band come with --figure", shown);
  }
  if (o.figure_path) {
    // Takes the last four characters, or the whole name when it is shorter: "fig.SVG" gives ".svg"
    // and is accepted, while "a.s" stays "a.s" and is refused.
    const std::string ending =
        lower(o.figure_path->substr(std::max<std::size_t>(o.figure_path->size(), 4) - 4));
    if (ending != ".svg" && ending != ".pdf" && ending != ".png") {
      fail("a figure's name ends in .svg, .pdf or .png", shown);
    }
    if (o.pka_sets.size() > 12) fail("a figure draws the curves of 12 sets at most", shown);
  }
  if (o.pka_set) {
    std::string joined;
    for (const std::string& name : o.pka_sets) {
      if (name.empty()) fail("--pka names no empty set", shown);
      // Names are compared after lower-casing, so "Foo" and "foo" together count as the same set
      // given twice.
      if (std::count_if(o.pka_sets.begin(), o.pka_sets.end(), [&](const std::string& other) {
            return lower(other) == lower(name);
          }) > 1) {
        fail("--pka names each set once", shown);
      }
      joined += (joined.empty() ? "" : ",") + name;
    }
    // The names joined by commas must rebuild the --pka text exactly: "a,b" must come from the
    // names a and b, and blanks around a name would break the match.
    if (joined != *o.pka_set) fail("--pka's sets are its names between commas", shown);
  }
  if (o.report && o.pka_sets.size() > 1) fail("--report writes the report of one set", shown);
}

void check_accepted(const Options& o, const Args& args) {
  const std::string shown = describe(args);
  check_values_taken(o, shown);
  // ph_point is a 1-based grid index, so point 741 is pH 7.40.
  if (o.ph_point < 1 || o.ph_point > kCurvePoints) {
    fail("the pH is a point of the grid, 1 to 1401", shown);
  }
  if (o.residue && (*o.residue < 1 || *o.residue > kResidueCount)) {
    fail("a residue is numbered 1 to 20", shown);
  }
  for (const int64_t count :
       {o.chain.nterm, o.chain.cterm, o.chain.disulfides, o.chain.modified_lys}) {
    if (count < 0 || count > kMostInChain) fail("a chain setting counts 0 to 2^40", shown);
  }
  for (const auto& name : {o.pka_file, o.curve_path, o.output_path}) {
    if (name && name->empty()) fail("a file's name is not empty", shown);
  }
  // Each name in given is counted, so an accepted line with "--ph=7" and "--ph=8" fails here.
  for (std::size_t i = 0; i < o.given.size(); ++i) {
    if (std::count(o.given.begin(), o.given.end(), o.given[i]) > 1) {
      fail("no option is taken twice", shown);
    }
  }
  const bool lists = o.list_sets || o.dump_set.has_value();
  // help or version turns off the rules for list and dump below, and the run rules after them.
  if (!o.help && !o.version && lists && (!o.inputs.empty() || o.residue)) {
    fail("--pka list and --pka-dump take no file and no residue", shown);
  }
  if (!o.help && !o.version && lists) {
    for (const std::string& option : o.given) {
      // Alongside a list or a dump, only these four options may be named.
      if (option != "--pka" && option != "--pka-dump" && option != "--output" &&
          option != "--quiet") {
        fail("--pka list and --pka-dump take no option they would ignore", shown);
      }
    }
  }
  if (!o.help && !o.version && !lists) {
    // The file list and --pka-file are both counted, so "-" as a file together with "--pka-file=-"
    // counts twice.
    std::size_t standard_inputs = o.pka_file == "-";
    for (const std::string& input : o.inputs) standard_inputs += input == "-";
    if (o.pka_set && o.pka_file) fail("--pka and --pka-file are not both taken", shown);
    check_run_options(o, shown);
    if (o.residue && !o.inputs.empty()) fail("a residue run takes no file", shown);
    if (o.residue && !o.chain.is_default()) fail("a residue run takes no chain settings", shown);
    if (!o.residue && o.inputs.empty()) fail("a run without a residue takes a file", shown);
    if (standard_inputs > 1) fail("standard input is read once at most", shown);
    if (!o.residue && (o.report || o.curve_path) && o.inputs.size() != 1) {
      fail("--report and --curve take a single file", shown);
    }
    if (!o.residue && o.report && o.inputs[0] == "-") {
      fail("--report is not written beside standard input", shown);
    }
  }
  // Each file must be one of the arguments word for word, so parsing may not build, split or alter
  // a file name.
  for (const std::string& input : o.inputs) {
    if (std::find(args.begin(), args.end(), input) == args.end()) {
      fail("every file is an argument of the line", shown);
    }
  }
  // The round trip: the rewritten line must parse again and give the same fields. A UsageError
  // from it is reported as a failure of its own.
  const Args again = written_anew(o);
  try {
    if (!same(cli::parse_options(again), o)) {
      fail("the options written anew give the same options", describe(again));
    }
  } catch (const cli::UsageError& error) {
    fail("the options written anew are accepted", describe(again) + ": " + error.what());
  }
}

// The option an argument names: "--ph" for "--ph=7", the argument itself otherwise.
std::string option_name(const std::string& arg) {
  // "--ph=7" gives "--ph", "--help" gives itself because find returns npos, and a text not
  // starting with "--" is returned whole.
  return arg.rfind("--", 0) == 0 ? arg.substr(0, arg.find('=')) : arg;
}

void check_refused(const std::string& message, const Args& args) {
  bool names_one = false;
  for (const std::string& arg : args) {
    // Plain file names and a lone "-" are skipped and never count as naming an option. "-x" is
    // still checked.
    if (arg.size() < 2 || arg[0] != '-') continue;
    names_one = names_one || message.find(option_name(arg)) != std::string::npos;
  }
  // Two uses of standard input are named by the "-" they share.
  const auto reads_standard_input = [](const std::string& arg) {
    return arg == "-" || (arg.rfind("--", 0) == 0 && arg.ends_with("=-"));
  };
  // When the message contains "(-)", it counts as naming the fault if more than one argument reads
  // standard input, for example "-" with "--pka-file=-".
  const bool twice_standard_input =
      message.find("(-)") != std::string::npos &&
      std::count_if(args.begin(), args.end(), reads_standard_input) > 1;
  if (names_one || twice_standard_input) return;
  // The one refusal that names no option: no file at all. One more file must lift it.
  Args with_file = args;
  // Appending "-" as a file tests whether the refusal was the missing-file one. If parsing then
  // succeeds or gives another message, that was the fault; the same message again means an unnamed
  // refusal.
  with_file.push_back("-");
  bool lifted = true;
  try {
    cli::parse_options(with_file);
  } catch (const cli::UsageError& error) {
    lifted = error.what() != message;
  }
  if (!lifted) {
    fail("a refused command line names the option at fault", describe(args) + ": " + message);
  }
}

// The pH and residue texts the options take, checked on every argument.
void check_values(const std::string& arg) {
  // Each argument is checked on its own. When ph_point_of accepts a text, strtod must read all of
  // it, and the result must lie within 0 to 14. The point must also lie within half a step of that
  // pH: "7.4" must give point 741, since (741 - 1) / 100 = 7.40. The 1e-9 margin covers texts
  // exactly halfway between points.
  if (const std::optional<int> point = cli::ph_point_of(arg)) {
    char* end = nullptr;
    const double ph = std::strtod(arg.c_str(), &end);
    const bool read_whole = end == arg.c_str() + arg.size();
    if (!read_whole || !(ph >= 0 && ph <= 14) ||
        std::fabs((*point - 1) / 100.0 - ph) > 0.005 + 1e-9) {
      fail("a pH is read as the nearest point of the 0.01 grid, from 0 to 14", printable(arg));
    }
  }
  // Any text residue_number_of accepts must number one of the 20 residues.
  if (const std::optional<int> residue = cli::residue_number_of(arg)) {
    if (*residue < 1 || *residue > kResidueCount)
      fail("a residue is numbered 1 to 20", printable(arg));
  }
}

}  // namespace
}  // namespace solvane::fuzz

using namespace solvane;
using namespace solvane::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Args args;
  // Splits the input at each NUL byte: "a\0b" gives {"a", "b"}, "\0a" gives {"", "a"}, and a
  // trailing NUL adds no empty argument, so "a\0" gives {"a"}.
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t stop = std::min(text.find('\0', start), text.size());
    args.emplace_back(text.substr(start, stop - start));
    start = stop + 1;
  }
  // Runs on every argument, whatever the parse below does with the line.
  for (const std::string& arg : args) check_values(arg);
  Options options;
  try {
    // A refused line only has to name its fault. An accepted one goes through every check in
    // check_accepted, including the round trip.
    options = cli::parse_options(args);
  } catch (const cli::UsageError& error) {
    check_refused(error.what(), args);
    return 0;
  }
  check_accepted(options, args);
  return 0;
}
