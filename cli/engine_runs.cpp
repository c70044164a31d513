#include "cli/engine_runs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "cli/errors.h"
#include "engine/TEXEDIT.h"
#include "engine/headless_desktop.h"

namespace solvane::cli {
namespace {

// The engine opens its report itself and says nothing when it cannot; finding out first lets
// the run fail with a message instead.
void check_writable(const std::string& report) {
  const int fd = ::open(report.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) throw FileError(report + ": cannot write the report: " + system_error_text(errno));
  ::close(fd);
}

// The working folder of the run for as long as it lives: a fresh folder of its own, removed
// with everything in it afterwards.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "solvane-titrate-XXXXXX");
    if (::mkdtemp(pattern.data()) == nullptr) fail();
    path_ = pattern;
    previous_ = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (previous_ < 0 || ::chdir(path_.c_str()) != 0) fail();
  }
  ~ScratchFolder() {
    if (previous_ >= 0) {
      (void)!::fchdir(previous_);
      ::close(previous_);
    }
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

 private:
  void fail() { throw FileError("cannot make a scratch folder: " + system_error_text(errno)); }
  std::string path_;
  int previous_ = -1;
};

}  // namespace

std::string report_decimal_separator() {
  // Read from the user's settings, then back to the C locale at once: every other number the
  // program prints must not depend on them.
  std::setlocale(LC_NUMERIC, "");
  const std::string separator = regional_decimal_separator();
  std::setlocale(LC_NUMERIC, "C");
  return separator;
}

void write_protein_report(Workspace& ws, const std::string& path) {
  HeadlessDesktop desktop(report_decimal_separator());
  OpenFiles files;
  Engine engine{ws, files, desktop};
  ws.seq_path = std::filesystem::absolute(path).lexically_normal().string();
  ws.sequence_path = ws.seq_path;
  if (const auto report = derive_report_path(ws.sequence_path)) check_writable(*report);
  read_sequence_body(engine);
  ws.mode = MODE_PROTEIN;
  titrate(engine);
}

void titrate_picked_residue(Workspace& ws, int number, bool keep_report) {
  std::optional<ScratchFolder> scratch;
  if (keep_report) {
    const std::string source(residue_row(number).label_file);
    if (const auto report = derive_report_path(source)) check_writable(*report);
  } else {
    scratch.emplace();
  }
  HeadlessDesktop desktop(report_decimal_separator());
  OpenFiles files;
  Engine engine{ws, files, desktop};
  if (!titrate_residue(engine, static_cast<int16_t>(number))) {
    throw UsageError(desktop.messages.empty() ? "the residue could not be titrated"
                                              : desktop.messages.front());
  }
}

}  // namespace solvane::cli
