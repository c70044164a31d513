// What the engine asks of the windows. The desktop program implements it; the tests fake it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace solvane {

struct TitrationResult;

// How a message looks to the user: a plain box, or one with an error, warning or information
// icon. Every message is modal and answered with OK.
enum class Notice { Plain, Error, Warning, Information };

// The editor's selection: its text and where it begins in the sequence.
struct EditorSelection {
  std::string text;  // 8-bit, line ends included; empty when nothing is selected
  // How many characters of the sequence (the text after the title line, line ends left out)
  // come before the selection; nothing when the selection begins in the title line.
  std::optional<std::int64_t> offset = 0;
};

// Texts passed either way are UTF-8, except the editor's text and selection: those are the
// sequence file's own 8-bit (Windows-1252) bytes.
class Desktop {
 public:
  virtual ~Desktop() = default;

  // The main window, as the sequence loader fills it.
  virtual void set_editor_text(const std::string& cp1252) = 0;
  virtual void set_editor_caption(const std::string& caption) = 0;
  virtual void enable_titration() = 0;

  virtual EditorSelection editor_selection() = 0;
  // The editor's whole text as 8-bit text, line ends included, when the user has edited it since
  // it was loaded or saved; nothing otherwise.
  virtual std::optional<std::string> edited_text() = 0;
  // A modal message under the program's caption; returns once the user has pressed OK.
  virtual void tell(Notice kind, const std::string& text) = 0;
  // A modal question under the program's caption, answered Yes (true) or No.
  virtual bool ask(const std::string& question) = 0;
  // The chain settings in the workspace have changed: the main window shows them.
  virtual void chain_settings_changed() = 0;
  // Whether the pKa dialog is open, modeless or modal.
  virtual bool pka_dialog_open() = 0;
  // Shows the pKa dialog modally and returns when it is closed.
  virtual void show_pka_dialog_modal() = 0;
  // Replaces any open report viewer by a fresh one showing `path`.
  virtual void show_report(const std::string& path, const std::string& caption) = 0;
  virtual void unload_report_viewer() = 0;
  // Unloads the graph window if it is open, then creates and shows a new one, which draws
  // `titration` (nothing before the first run) with the workspace's cursor.
  virtual void show_graph_anew(std::shared_ptr<const TitrationResult> titration) = 0;
  // Asks which record of a file that holds several to load. `choices` name them, one line each;
  // the first is offered first. The index of the chosen one; nothing on Cancel.
  virtual std::optional<std::size_t> choose_record(const std::vector<std::string>& choices) = 0;
};

}  // namespace solvane
