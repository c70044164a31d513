// solvane-titrate's command line, the input split into arguments at its NUL bytes: a line is
// either refused with a usage error that names an option given, or gives options that can run
// and that the same line written anew gives again.
#include <algorithm>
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

std::string describe(const Args& args) {
  std::string text;
  for (const std::string& arg : args) text += (text.empty() ? "" : " ") + printable(arg, 40);
  return text;
}

bool same(const Options& a, const Options& b) {
  return a.inputs == b.inputs && a.pka_set == b.pka_set && a.pka_file == b.pka_file &&
         a.ph_point == b.ph_point && a.exact == b.exact && a.predicted == b.predicted &&
         a.curve_path == b.curve_path && a.report == b.report && a.residue == b.residue &&
         a.output_path == b.output_path && a.chain == b.chain && a.list_sets == b.list_sets &&
         a.dump_set == b.dump_set && a.help == b.help && a.version == b.version &&
         a.quiet == b.quiet;
}

// The options written back as a command line, each option given once in its "--name=value"
// form, the files after "--" so that none is taken for an option.
Args written_anew(const Options& o) {
  const auto given = [&o](const char* name) {
    return std::find(o.given.begin(), o.given.end(), name) != o.given.end();
  };
  Args args;
  if (o.list_sets) args.push_back("--pka=list");
  if (o.pka_set) args.push_back("--pka=" + *o.pka_set);
  if (o.pka_file) args.push_back("--pka-file=" + *o.pka_file);
  if (o.dump_set) args.push_back("--pka-dump=" + *o.dump_set);
  if (given("--ph")) args.push_back("--ph=" + grid_label(o.ph_point));
  if (o.exact) args.push_back("--exact");
  if (o.predicted) args.push_back("--predicted");
  if (o.curve_path) args.push_back("--curve=" + *o.curve_path);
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
  args.push_back("--");
  args.insert(args.end(), o.inputs.begin(), o.inputs.end());
  return args;
}

void check_accepted(const Options& o, const Args& args) {
  const std::string shown = describe(args);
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
  for (std::size_t i = 0; i < o.given.size(); ++i) {
    if (std::count(o.given.begin(), o.given.end(), o.given[i]) > 1) {
      fail("no option is taken twice", shown);
    }
  }
  const bool lists = o.list_sets || o.dump_set.has_value();
  if (!o.help && !o.version && lists && (!o.inputs.empty() || o.residue)) {
    fail("--pka list and --pka-dump take no file and no residue", shown);
  }
  if (!o.help && !o.version && lists) {
    for (const std::string& option : o.given) {
      if (option != "--pka" && option != "--pka-dump" && option != "--output" &&
          option != "--quiet") {
        fail("--pka list and --pka-dump take no option they would ignore", shown);
      }
    }
  }
  if (!o.help && !o.version && !lists) {
    std::size_t standard_inputs = o.pka_file == "-";
    for (const std::string& input : o.inputs) standard_inputs += input == "-";
    if (o.pka_set && o.pka_file) fail("--pka and --pka-file are not both taken", shown);
    if (o.residue && !o.inputs.empty()) fail("a residue run takes no file", shown);
    if (o.residue && !o.chain.is_default()) fail("a residue run takes no chain settings", shown);
    if (!o.residue && o.inputs.empty()) fail("a run without a residue takes a file", shown);
    if (standard_inputs > 1) fail("standard input is read once at most", shown);
    if (!o.residue && o.report && o.inputs.size() != 1) {
      fail("--report takes a single file", shown);
    }
    if (!o.residue && o.curve_path && o.inputs.size() != 1)
      fail("--curve takes a single file", shown);
    if (!o.residue && o.report && o.inputs[0] == "-") {
      fail("--report is not written beside standard input", shown);
    }
  }
  for (const std::string& input : o.inputs) {
    if (std::find(args.begin(), args.end(), input) == args.end()) {
      fail("every file is an argument of the line", shown);
    }
  }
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
  return arg.rfind("--", 0) == 0 ? arg.substr(0, arg.find('=')) : arg;
}

void check_refused(const std::string& message, const Args& args) {
  bool names_one = false;
  for (const std::string& arg : args) {
    if (arg.size() < 2 || arg[0] != '-') continue;
    names_one = names_one || message.find(option_name(arg)) != std::string::npos;
  }
  // Two uses of standard input are named by the "-" they share.
  const auto reads_standard_input = [](const std::string& arg) {
    return arg == "-" || (arg.rfind("--", 0) == 0 && arg.ends_with("=-"));
  };
  const bool twice_standard_input =
      message.find("(-)") != std::string::npos &&
      std::count_if(args.begin(), args.end(), reads_standard_input) > 1;
  if (names_one || twice_standard_input) return;
  // The one refusal that names no option: no file at all. One more file must lift it.
  Args with_file = args;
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
  if (const std::optional<int> point = cli::ph_point_of(arg)) {
    char* end = nullptr;
    const double ph = std::strtod(arg.c_str(), &end);
    const bool read_whole = end == arg.c_str() + arg.size();
    if (!read_whole || !(ph >= 0 && ph <= 14) ||
        std::fabs((*point - 1) / 100.0 - ph) > 0.005 + 1e-9) {
      fail("a pH is read as the nearest point of the 0.01 grid, from 0 to 14", printable(arg));
    }
  }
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
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t stop = std::min(text.find('\0', start), text.size());
    args.emplace_back(text.substr(start, stop - start));
    start = stop + 1;
  }
  for (const std::string& arg : args) check_values(arg);
  Options options;
  try {
    options = cli::parse_options(args);
  } catch (const cli::UsageError& error) {
    check_refused(error.what(), args);
    return 0;
  }
  check_accepted(options, args);
  return 0;
}
