// The desktop the engine talks to: its requests carried to the program's windows.
#pragma once

#include "engine/desktop.h"

namespace solvane {

class QtDesktop : public Desktop {
 public:
  void set_editor_text(const std::string& cp1252) override;
  void set_editor_caption(const std::string& caption) override;
  void enable_titration() override;
  EditorSelection editor_selection() override;
  std::optional<std::string> edited_text() override;
  void tell(Notice kind, const std::string& text) override;
  bool ask(const std::string& question) override;
  void chain_settings_changed() override;
  bool pka_dialog_open() override;
  void show_pka_dialog_modal() override;
  void show_report(const std::string& path, const std::string& caption) override;
  void unload_report_viewer() override;
  void show_graph_anew(std::shared_ptr<const TitrationResult> titration) override;
  std::optional<std::size_t> choose_record(const std::vector<std::string>& choices) override;
};

// Installs the desktop and registers how windows open one another; called once at start-up.
void connect_windows();

// A write to a pipe whose reader has gone is a failed write like any other, told to the user,
// not a signal that ends the program: called once at start-up.
void ignore_broken_pipes();

}  // namespace solvane
