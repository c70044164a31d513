// A workspace with the start-up pKa set, an open-file table, a scripted desktop and a scratch
// folder that is also the working directory while a test runs.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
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
#include "scratch_folder.h"
#include "whole_files.h"

namespace solvane::testing {

struct Message {
  std::string text;
  Notice kind;
};

// Records what the engine asks of the windows and answers as the test scripts it.
class FakeDesktop : public Desktop {
 public:
  std::string selection;
  // Characters of the sequence before the selection; nothing when it begins in the title line.
  std::optional<std::int64_t> selection_offset = 0;
  // The editor's text as the user edited it; nothing while it is as loaded.
  std::optional<std::string> edited;
  bool dialog_open = false;
  std::function<void()> while_modal;  // what the user does inside the modal pKa dialog
  std::vector<Message> messages;
  std::vector<std::string> calls;  // every request, in order
  std::vector<std::pair<std::string, std::string>> reports_shown;
  std::string editor_text;
  std::string editor_caption;
  bool titration_enabled = false;

  void set_editor_text(const std::string& cp1252) override {
    calls.push_back("editor text");
    editor_text = cp1252;
  }
  void set_editor_caption(const std::string& caption) override {
    calls.push_back("editor caption");
    editor_caption = caption;
  }
  void enable_titration() override {
    calls.push_back("enable titration");
    titration_enabled = true;
  }

  EditorSelection editor_selection() override {
    calls.push_back("selection");
    return {selection, selection_offset};
  }
  std::optional<std::string> edited_text() override { return edited; }
  void tell(Notice kind, const std::string& text) override {
    calls.push_back("message");
    messages.push_back({text, kind});
  }
  // Questions asked, and the answers to give: No when none is left.
  std::vector<std::string> questions;
  std::deque<bool> answers;
  bool ask(const std::string& question) override {
    calls.push_back("question");
    questions.push_back(question);
    if (answers.empty()) return false;
    const bool yes = answers.front();
    answers.pop_front();
    return yes;
  }
  void chain_settings_changed() override { calls.push_back("chain settings"); }
  bool pka_dialog_open() override { return dialog_open; }
  void show_pka_dialog_modal() override {
    calls.push_back("pka modal");
    dialog_open = true;
    if (while_modal) while_modal();
    dialog_open = false;
    calls.push_back("pka closed");
  }
  void show_report(const std::string& path, const std::string& caption) override {
    calls.push_back("show report");
    reports_shown.emplace_back(path, caption);
  }
  void unload_report_viewer() override { calls.push_back("unload report"); }
  // The run each graph shown anew was given.
  std::vector<std::shared_ptr<const TitrationResult>> graphs;
  void show_graph_anew(std::shared_ptr<const TitrationResult> titration) override {
    calls.push_back("graph");
    graphs.push_back(std::move(titration));
  }
  // The record a file of several loads: as scripted, or the first; nothing for Cancel.
  std::optional<std::optional<std::size_t>> record_choice;
  std::vector<std::vector<std::string>> records_offered;
  std::optional<std::size_t> choose_record(const std::vector<std::string>& choices) override {
    calls.push_back("choose record");
    records_offered.push_back(choices);
    return record_choice ? *record_choice : std::optional<std::size_t>(0);
  }

  int count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
  }
};

class EngineTest : public ::testing::Test {
 protected:
  std::unique_ptr<Workspace> workspace = std::make_unique<Workspace>();
  Workspace& ws = *workspace;
  OpenFiles files;
  FakeDesktop desktop;
  Engine engine{ws, files, desktop};
  std::unique_ptr<ScratchFolder> scratch;
  std::filesystem::path dir;

  void SetUp() override {
    install_default_pka(ws);
    scratch = std::make_unique<ScratchFolder>();
    dir = scratch->path();
  }
  void TearDown() override { scratch.reset(); }

  // As an accepted File > Open... leaves the workspace.
  void load(const std::string& body, const std::string& name = "prot.SEQ") {
    ws.seq_path = (dir / name).string();
    ws.loaded_file = ws.seq_path;
    ws.sequence = body;
  }
  void titrate_protein() {
    ws.mode = MODE_PROTEIN;
    titrate(engine);
  }
};

}  // namespace solvane::testing
