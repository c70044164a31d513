// A desktop without windows, for programs and tests that run the engine alone: nothing is
// selected, no dialog opens, no window is shown, and the texts of messages are kept.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/desktop.h"

namespace solvane {

class HeadlessDesktop : public Desktop {
 public:
  explicit HeadlessDesktop(std::string decimal_separator = ".")
      : separator_(std::move(decimal_separator)) {}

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
  std::string decimal_separator() override { return separator_; }

 private:
  std::string separator_;
};

}  // namespace solvane
