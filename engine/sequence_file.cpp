#include "engine/sequence_file.h"

#include "core/encoding.h"
#include "core/sequence_records.h"
#include "engine/messages.h"

namespace solvane {
namespace {

void tell(Engine& e, std::string_view text, Notice kind) {
  e.desktop.tell(kind, std::string(text));
}

// "TITLE (147 residues)": how a record is offered.
std::string choice_of(const SequenceRecord& record) {
  std::string choice = cp1252_to_utf8(record.title) + " (" + std::to_string(record.residues);
  return choice.append(record.residues == 1 ? texts::kResidue : texts::kResidues);
}

// The part of the file to load: all of it, or the record the user picks when it holds several;
// nothing when the user cancels or the file cannot be read again.
std::optional<FilePart> part_to_load(Engine& e, const std::string& path) {
  if (!holds_several_records(path)) return FilePart{};
  const auto records = sequence_records(path);
  if (!records || records->empty()) return std::nullopt;
  std::vector<std::string> choices;
  choices.reserve(records->size());
  for (const SequenceRecord& record : *records) choices.push_back(choice_of(record));
  const std::optional<std::size_t> chosen = e.desktop.choose_record(choices);
  if (!chosen || *chosen >= records->size()) return std::nullopt;
  return (*records)[*chosen].part;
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
  // A file of several records loads the one the user picks, exactly as a file of its own.
  const std::optional<FilePart> part = part_to_load(e, path);
  if (!part) {
    e.files.close(kCheck);
    return;
  }
  tell(e, texts::kFormatAccepted, Notice::Information);
  e.desktop.enable_titration();
  // From here on a protein run analyses this file, so its report is named after it.
  e.ws.loaded_file = path;
  load_into_editor(e, path, *part);
  read_sequence_body(e, path, *part);
  e.files.close(kCheck);
}

void load_into_editor(Engine& e, const std::string& path, const FilePart& part) {
  const int number = e.files.free_number();
  std::optional<std::string> text;
  if (e.files.open_input(number, path, part)) text = e.files.read_whole(number);
  if (!text) {
    tell(e, texts::kOpenFailed, Notice::Plain);
    e.files.close(number);
    return;
  }
  e.desktop.set_editor_text(cp1252_upper(*text));
  e.files.close(number);
  e.desktop.set_editor_caption(std::string(texts::kEditorCaption) + path);
}

void read_sequence_body(Engine& e, const std::string& path, const FilePart& part) {
  constexpr int kBody = OpenFiles::kFixed;
  Workspace& ws = e.ws;
  e.files.close(kBody);
  ws.sequence.clear();
  if (e.files.open_input(kBody, path, part)) {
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
