#include "engine/sequence_file.h"

#include "engine/encoding.h"
#include "engine/texts.h"

namespace solvane {
namespace {

void tell(Engine& e, std::string_view text, Notice kind) {
  e.desktop.tell(kind, std::string(text));
}

}  // namespace

void open_sequence(Engine& e, const std::string& path) {
  constexpr int kCheck = OpenFiles::kFixed;
  e.files.close(kCheck);
  if (!e.files.open_input(kCheck, path)) return;
  const std::optional<std::string> title = e.files.read_line(kCheck);
  if (!title) {  // an empty file
    e.files.close(kCheck);
    return;
  }
  if (title->empty() || title->front() != '>') {
    tell(e, texts::kFormatMessage, Notice::Error);
    e.files.close(kCheck);
    return;
  }
  tell(e, texts::kFormatAccepted, Notice::Information);
  e.desktop.enable_titration();
  // From here on a protein run analyses this file, so its report is named after it.
  e.ws.loaded_file = path;
  load_into_editor(e, path);
  read_sequence_body(e);
  e.files.close(kCheck);
}

void load_into_editor(Engine& e, const std::string& path) {
  const int number = e.files.free_number();
  std::optional<std::string> text;
  if (e.files.open_input(number, path)) text = e.files.read_whole(number);
  if (!text) {
    tell(e, texts::kOpenFailed, Notice::Plain);
    e.files.close(number);
    return;
  }
  e.desktop.set_editor_text(cp1252_upper(*text));
  e.files.close(number);
  e.desktop.set_editor_caption(std::string(texts::kEditorCaption) + path);
}

void read_sequence_body(Engine& e) {
  constexpr int kBody = OpenFiles::kFixed;
  Workspace& ws = e.ws;
  e.files.close(kBody);
  ws.sequence.clear();
  if (e.files.open_input(kBody, ws.seq_path)) {
    if (!e.files.at_end(kBody)) e.files.read_line(kBody);  // the title
    // The first read happens even at the end of the file; it fails there and ends the loop.
    do {
      const std::optional<std::string> line = e.files.read_line(kBody);
      if (!line) break;
      // Upper-cased as the editor shows it, so a lower-case file is counted and any selection
      // made in the editor is found.
      ws.sequence += cp1252_upper(*line);
    } while (!e.files.at_end(kBody));
  }
  e.files.close(kBody);
}

}  // namespace solvane
