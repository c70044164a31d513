// File > Open... on a file made of the input, as the desktop program loads it, then a run on what
// was read: once without a selection, once with a stretch of the editor's text selected.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/encoding.h"
#include "core/letters.h"
#include "core/pka_table.h"
#include "core/region.h"
#include "core/residues.h"
#include "core/text_format.h"
#include "core/texts.h"
#include "core/titration.h"
#include "engine/TEXEDIT.h"
#include "engine/desktop.h"
#include "engine/engine.h"
#include "engine/messages.h"
#include "engine/open_files.h"
#include "engine/report.h"
#include "engine/sequence_file.h"
#include "engine/titrate.h"
#include "engine/titrate_residue.h"
#include "engine/workspace.h"
#include "property.h"

namespace solvane::fuzz {
namespace {

namespace fs = std::filesystem;

struct Shown {
  Notice kind;
  std::string text;
  bool operator==(const Shown&) const = default;
};

// Answers the engine as a user who selects `selection` would, and keeps what it was shown.
class ScriptedDesktop : public Desktop {
 public:
  EditorSelection selection;
  std::vector<Shown> messages;
  std::optional<std::string> editor_text;
  std::string editor_caption;
  bool titration_enabled = false;
  std::vector<std::string> reports_shown;

  void set_editor_text(const std::string& cp1252) override { editor_text = cp1252; }
  void set_editor_caption(const std::string& caption) override { editor_caption = caption; }
  void enable_titration() override { titration_enabled = true; }
  EditorSelection editor_selection() override { return selection; }
  std::optional<std::string> edited_text() override { return std::nullopt; }
  void tell(Notice kind, const std::string& text) override { messages.push_back({kind, text}); }
  // The start-up chain settings fit every chain, so nothing is ever asked.
  bool ask(const std::string&) override { fail("the default chain settings need no question"); }
  void chain_settings_changed() override { fail("the chain settings are never reset here"); }
  // The start-up Cys pKa is not 0, so the engine never asks for the dialog.
  bool pka_dialog_open() override { return false; }
  void show_pka_dialog_modal() override { fail("the pKa dialog is asked for only when Cys is 0"); }
  void show_report(const std::string& path, const std::string&) override {
    reports_shown.push_back(path);
  }
  void unload_report_viewer() override { fail("a protein run never unloads the report viewer"); }
  void show_graph_anew(std::shared_ptr<const TitrationResult>) override {}
  // A file of several records: the one picked by the input, and how many were offered.
  std::size_t pick = 0;
  std::size_t offered = 0;
  std::optional<std::size_t> choose_record(const std::vector<std::string>& choices) override {
    offered = choices.size();
    return pick % choices.size();
  }
};

// Where each record of a file begins: at every ">" that starts the file or follows a CR or a LF.
std::vector<std::size_t> record_starts(const std::string& file) {
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < file.size(); ++i) {
    if (file[i] == '>' && (i == 0 || file[i - 1] == '\r' || file[i - 1] == '\n')) {
      starts.push_back(i);
    }
  }
  return starts;
}

// Each fuzzing process works in a folder of its own.
const fs::path& scratch_folder() {
  static const fs::path folder =
      fs::temp_directory_path() / ("solvane-fuzz-sequence-" + std::to_string(::getpid()));
  return folder;
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The lines of a file, each without its line end; a line ends at CR LF, CR or LF, and text after
// the last line end is a line of its own.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t stop = start;
    while (stop < text.size() && text[stop] != '\r' && text[stop] != '\n') ++stop;
    lines.push_back(text.substr(start, stop - start));
    start = stop + (text.compare(stop, 2, "\r\n") == 0 ? 2 : 1);
  }
  return lines;
}

Composition letters_of(std::string_view text) {
  Composition counts{};
  for (char c : text) {
    if (const int letter = letter_index(c)) ++counts[letter];
  }
  return counts;
}

// What every finished protein run leaves, whatever it analysed. A run that finds no pHi keeps
// the one before it.
void check_run(const Workspace& ws, const ScriptedDesktop& desktop, const fs::path& report,
               std::optional<double> earlier_phi) {
  require(ws.npoints == kCurvePoints, "a run gives 1401 points");
  for (int n = 1; n <= kCurvePoints; ++n) {
    require(ws.ph[n] == grid_ph(n), "the curve's pH values are the grid's");
  }
  // The last change of sign: between two points, or through an exact zero at one.
  std::optional<double> last;
  const CurveValues& q = ws.charge;
  for (int i = 1; i < kCurvePoints; ++i) {
    if (q[i] > 0 && q[i + 1] < 0) last = (grid_ph(i) + grid_ph(i + 1)) / 2;
    if (i + 2 <= kCurvePoints && q[i] > 0 && q[i + 1] == 0 && q[i + 2] < 0) last = grid_ph(i + 1);
  }
  if (!last) {
    require(ws.phi == earlier_phi, "a run whose charge never changes sign keeps the earlier pHi");
  } else if (ws.phi != last) {
    fail("the pHi is where the charge last changes sign",
         "pHi " + (ws.phi ? std::to_string(*ws.phi) : "none") + " for " + std::to_string(*last));
  }
  require(desktop.reports_shown.size() == 1 && desktop.reports_shown[0] == ws.report_path,
          "a protein run shows its report");
  if (fs::exists(report)) {
    const std::string written = read_file(report);
    if (written.rfind(texts::kReportSource, 0) != 0) {
      fail("a report starts with \"Selection in protein \"", printable(written, 60));
    }
  }
}

bool is_line_end(char c) {
  return c == '\r' || c == '\n';
}

bool holds_a_letter(std::string_view text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

// A run on text without any residue letter is refused with this warning, after the file's
// message, and changes nothing.
void check_no_letter_refused(const Workspace& ws, const ScriptedDesktop& desktop,
                             const fs::path& report, const CurveValues& charge_before) {
  require(desktop.messages.size() == 2 &&
              desktop.messages[1] == Shown{Notice::Warning,
                                           "The sequence holds no residue letter: nothing to "
                                           "titrate."},
          "a stretch without a residue letter is not titrated, and the user is told");
  require(ws.charge == charge_before && desktop.reports_shown.empty() && !fs::exists(report),
          "a stretch without a residue letter runs nothing");
}

// A stretch of the editor's text after the title line, chosen by the input's last bytes: its
// text, and how many characters of the body other than line ends come before it.
EditorSelection selection_from(const std::string& editor, const std::string& file) {
  const std::size_t body = std::min(editor.find_first_of("\r\n"), editor.size());
  const std::size_t room = editor.size() - body;
  if (room == 0 || file.size() < 2) return {};
  const auto byte = [&](std::size_t from_end) {
    return static_cast<unsigned char>(file[file.size() - from_end]);
  };
  const std::size_t start = body + byte(2) % room;
  const auto before = std::count_if(editor.begin() + static_cast<std::ptrdiff_t>(body),
                                    editor.begin() + static_cast<std::ptrdiff_t>(start),
                                    [](char c) { return !is_line_end(c); });
  return {editor.substr(start, 1 + byte(1) % (editor.size() - start)), before};
}

// Where a run on `selection` starts in the sequence, 1-based, and the letters it analyses: the
// selected characters without line ends, once the signs the filter drops at either end are cut
// off; nothing when one is dropped between two kept ones, or none is kept.
struct Stretch {
  std::int64_t start = 0;
  std::string letters;
};
std::optional<Stretch> selected_stretch(const EditorSelection& selection) {
  std::string chars;
  for (char c : selection.text) {
    if (!is_line_end(c)) chars.push_back(c);
  }
  const auto kept = [](char c) {
    const auto k = static_cast<unsigned char>(c);
    return k >= 65 && k <= 154;
  };
  const auto first = std::find_if(chars.begin(), chars.end(), kept);
  const auto last = std::find_if(chars.rbegin(), chars.rend(), kept).base();
  if (first >= last || !std::all_of(first, last, kept)) return std::nullopt;
  return Stretch{*selection.offset + (first - chars.begin()) + 1, std::string(first, last)};
}

}  // namespace
}  // namespace solvane::fuzz

using namespace solvane;
using namespace solvane::fuzz;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fs::create_directories(scratch_folder());
  // Registered once the folder's name exists, so it runs before that name is destroyed.
  std::atexit([] { fs::remove_all(scratch_folder()); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string file(reinterpret_cast<const char*>(data), size);
  const fs::path path = scratch_folder() / "fuzz.SEQ";
  const fs::path report = scratch_folder() / "fuzz.TIT";
  std::ofstream(path, std::ios::binary | std::ios::trunc) << file;
  fs::remove(report);

  // A workspace that already holds an earlier file, to see that a refused one changes nothing.
  auto workspace = std::make_unique<Workspace>();
  Workspace& ws = *workspace;
  install_default_pka(ws);
  const std::string earlier = (scratch_folder() / "earlier.SEQ").string();
  ws.sequence = "GDKHY";
  ws.loaded_file = earlier;
  ws.seq_path = path.string();
  OpenFiles files;
  ScriptedDesktop desktop;
  desktop.pick = file.empty() ? 0 : static_cast<unsigned char>(file.back());
  Engine engine{ws, files, desktop};

  open_sequence(engine, ws.seq_path);
  require(!files.is_open(OpenFiles::kFixed) && files.free_number() == OpenFiles::kFixed,
          "file number 1 is free after loading");

  // A byte-order mark first is passed over, as every reader of the programs does.
  const std::string unmarked(without_byte_order_mark(file));
  if (unmarked.empty() || unmarked[0] != '>') {
    const std::vector<Shown> expected =
        file.empty() ? std::vector<Shown>{{Notice::Warning,
                                           ws.seq_path + ": " + std::string(texts::kEmptyFile)}}
                     : std::vector<Shown>{{Notice::Error, std::string(texts::kFormatMessage)}};
    require(desktop.messages == expected,
            "a file not beginning with \">\" shows the format message, an empty one says so");
    require(!desktop.editor_text && !desktop.titration_enabled,
            "a refused file leaves the editor and the menu as they were");
    require(ws.sequence == "GDKHY" && ws.loaded_file == earlier,
            "a refused file leaves the workspace as it was");
    return 0;
  }

  // A file of several records loads the one chosen as if it were the whole file.
  const std::vector<std::size_t> starts = record_starts(unmarked);
  require(desktop.offered == (starts.size() > 1 ? starts.size() : 0),
          "a file of several records offers each of them, a file of one asks nothing");
  const std::size_t chosen = starts.size() > 1 ? desktop.pick % starts.size() : 0;
  const std::size_t end = chosen + 1 < starts.size() ? starts[chosen + 1] : unmarked.size();
  const std::string record = unmarked.substr(starts[chosen], end - starts[chosen]);
  require(desktop.messages ==
              std::vector<Shown>{{Notice::Information, std::string(texts::kFormatAccepted)}},
          "an accepted file says so, and nothing else");
  require(desktop.titration_enabled, "an accepted file enables the titration");
  require(desktop.editor_text.has_value(), "an accepted file is shown in the editor");
  if (desktop.editor_text->size() != record.size()) {
    fail("the editor text has as many bytes as the record loaded",
         std::to_string(desktop.editor_text->size()) + " bytes for " +
             std::to_string(record.size()));
  }
  require(*desktop.editor_text == cp1252_upper(record),
          "the editor shows the record loaded upper-cased");
  require(desktop.editor_caption == std::string(texts::kEditorCaption) + ws.seq_path,
          "the editor's caption names the file");
  require(ws.loaded_file == ws.seq_path, "an accepted file is the one a report is named after");
  std::string body;
  const std::vector<std::string> lines = lines_of(record);
  for (std::size_t i = 1; i < lines.size(); ++i) body += lines[i];
  if (ws.sequence != cp1252_upper(body)) {
    fail("the sequence is the lines after the title, joined and upper-cased",
         printable(ws.sequence) + " for the record " + printable(record));
  }

  ws.mode = MODE_PROTEIN;
  const auto charge_loaded = ws.charge;
  titrate(engine);
  if (!holds_a_letter(ws.sequence)) {
    check_no_letter_refused(ws, desktop, report, charge_loaded);
    return 0;
  }
  require(desktop.messages.size() == 1, "a run of the whole sequence warns of nothing");
  require(ws.composition == letters_of(ws.sequence),
          "a run without a selection counts the letters of the whole sequence");
  check_run(ws, desktop, report, std::nullopt);
  require(!files.is_open(OpenFiles::kFixed), "file number 1 is free after a run");

  require(editor_sequence(*desktop.editor_text) == ws.sequence,
          "the sequence of the editor's text is the sequence loaded");
  desktop.selection = selection_from(*desktop.editor_text, record);
  if (desktop.selection.text.empty()) return 0;
  desktop.reports_shown.clear();
  fs::remove(report);
  const auto charge_before = ws.charge;
  const std::optional<double> phi_before = ws.phi;
  titrate(engine);
  const std::optional<Stretch> stretch = selected_stretch(desktop.selection);
  if (!stretch) {
    const bool nothing_kept = filter_selection(desktop.selection.text).empty();
    const std::string_view warning =
        nothing_kept && !ws.sequence.empty() ? texts::kSelectWarning : texts::kTitleWarning;
    require(desktop.messages.size() == 2 &&
                desktop.messages[1] == Shown{Notice::Warning, std::string(warning)},
            "a selection across a blank or a digit of the sequence, or of line ends, blanks and "
            "digits only, is warned of");
    require(ws.charge == charge_before && ws.phi == phi_before && desktop.reports_shown.empty(),
            "a warned selection runs nothing");
    return 0;
  }
  if (!holds_a_letter(stretch->letters)) {
    check_no_letter_refused(ws, desktop, report, charge_before);
    require(ws.phi == phi_before, "a stretch without a residue letter keeps the pHi");
    return 0;
  }
  require(desktop.messages.size() == 1, "a selection of one stretch warns of nothing");
  require(ws.composition == letters_of(cp1252_upper(stretch->letters)),
          "a run on a selection counts the selection's letters");
  const std::string line2 =
      std::string(texts::kReportFrom) + print_form(stretch->start) + std::string(texts::kReportTo) +
      print_form(stretch->start - 1 + static_cast<std::int64_t>(stretch->letters.size()));
  require(
      !fs::exists(report) || read_file(report).find("\r\n" + line2 + "\r\n") != std::string::npos,
      "the report names the stretch where it was selected");
  check_run(ws, desktop, report, phi_before);
  return 0;
}
