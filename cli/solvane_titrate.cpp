// solvane-titrate: the desktop program's titration for many sequences, from a terminal.
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "cli/errors.h"
#include "cli/help_text.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/run.h"
#include "core/atomic_file.h"
#include "core/line_records.h"

namespace {

// Prints the message after the program's name on standard error and returns the status, so each
// catch below ends in one line.
int fail(const std::string& message, int status) {
  std::cerr << solvane::cli::kProgramName << ": " << message << '\n';
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace solvane::cli;
  try {
    // The arguments after the program's own name are parsed; a bad option throws UsageError, which
    // becomes kExitUsageError below.
    const Options options = parse_options(std::vector<std::string>(argv + 1, argv + argc));
    if (options.help) {
      std::cout << help_text();
      return 0;
    }
    if (options.version) {
      std::cout << kProgramName << ' ' << SOLVANE_VERSION << '\n';
      return 0;
    }
    // The signal handlers are set only for a real run, after help and version have already
    // returned.
    solvane::remove_temporaries_on_signals();
    return run(options);
  } catch (const UsageError& error) {
    return fail(error.what(), kExitUsageError);
  } catch (const solvane::TitleMissing& error) {
    // A list of sequences without titles is what --lines reads.
    const std::string hint = error.holds_no_title ? solvane::list_hint(kLinesOption) : "";
    // The hint about --lines is added only when the error holds no title; otherwise nothing is
    // appended.
    return fail(error.what() + hint, kExitFileError);
  } catch (const FileError& error) {
    return fail(error.what(), kExitFileError);
  } catch (const std::bad_alloc&) {
    // This comes before std::exception, which bad_alloc derives from, so running out of memory
    // gets this fixed message.
    return fail("out of memory", kExitFileError);
  } catch (const std::exception& error) {
    return fail(error.what(), kExitFileError);
  }
}
