#include "cli/engine_runs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include "cli/errors.h"
#include "engine/TEXEDIT.h"

namespace solvane::cli {
namespace {

// A desktop without windows: nothing is selected, no dialog opens, messages are kept.
class HeadlessDesktop : public Desktop {
 public:
  std::vector<std::string> messages;

  void set_editor_text(const std::string&) override {}
  void set_editor_caption(const std::string&) override {}
  void enable_titration() override {}
  std::string editor_selection() override { return {}; }
  int message_box(const std::string& text, int, const std::string&) override {
    messages.push_back(text);
    return 1;
  }
  bool pka_dialog_open() override { return false; }
  void show_pka_dialog_modal() override {}
  void show_report(const std::string&, const std::string&) override {}
  void unload_report_viewer() override {}
  void show_graph_anew() override {}
  std::string decimal_separator() override { return report_decimal_separator(); }
};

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
  HeadlessDesktop desktop;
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
  HeadlessDesktop desktop;
  OpenFiles files;
  Engine engine{ws, files, desktop};
  if (!titrate_residue(engine, static_cast<int16_t>(number))) {
    throw UsageError(desktop.messages.empty() ? "the residue could not be titrated"
                                              : desktop.messages.front());
  }
}

}  // namespace solvane::cli
