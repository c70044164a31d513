// A desktop without windows, for tests that run the engine as the desktop program does and only
// need its results: nothing is selected, no dialog opens, no window is shown, and the texts of
// messages are kept.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/desktop.h"

namespace solvane::testing {

class QuietDesktop : public Desktop {
 public:
  std::vector<std::string> messages;

  void set_editor_text(const std::string&) override {}
  void set_editor_caption(const std::string&) override {}
  void enable_titration() override {}
  EditorSelection editor_selection() override { return {}; }
  std::optional<std::string> edited_text() override { return std::nullopt; }
  void tell(Notice, const std::string& text) override { messages.push_back(text); }
  bool ask(const std::string& question) override {
    messages.push_back(question);
    return false;
  }
  void chain_settings_changed() override {}
  bool pka_dialog_open() override { return false; }
  void show_pka_dialog_modal() override {}
  void show_report(const std::string&, const std::string&) override {}
  void unload_report_viewer() override {}
  void show_graph_anew(std::shared_ptr<const TitrationResult>) override {}
  std::optional<std::size_t> choose_record(const std::vector<std::string>&) override { return 0; }
};

}  // namespace solvane::testing
