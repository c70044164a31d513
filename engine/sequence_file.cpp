#include "engine/sequence_file.h"

#include <optional>
#include <string>

#include "core/encoding.h"
#include "core/sequence_records.h"
#include "core/texts.h"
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

// The part of a file to load, and which record it is when the file holds several.
struct PartToLoad {
  FilePart part;
  std::string title;       // the record's title, 8-bit; empty for the whole file
  std::size_t number = 0;  // the record's place in the file, from 1; 0 for the whole file
};

// The part of the file to load: all of it, or the record the user picks when it holds several;
// nothing when the user cancels or the file cannot be read again.
std::optional<PartToLoad> part_to_load(Engine& e, const std::string& path) {
  if (!holds_several_records(path)) return PartToLoad{};
  const auto records = sequence_records(path);
  if (!records || records->empty()) return std::nullopt;
  std::vector<std::string> choices;
  choices.reserve(records->size());
  for (const SequenceRecord& record : *records) choices.push_back(choice_of(record));
  const std::optional<std::size_t> chosen = e.desktop.choose_record(choices);
  if (!chosen || *chosen >= records->size()) return std::nullopt;
  const SequenceRecord& record = (*records)[*chosen];
  return PartToLoad{record.part, record.title, *chosen + 1};
}

// Reads the title line of the file open as `number`, after any byte-order mark: false, after the
// format's message, when the file does not begin with ">"; false, after saying so, for a file of
// no bytes at all.
bool title_accepted(Engine& e, int number, const std::string& path) {
  const std::optional<std::string> line = e.files.read_line(number);
  if (!line) {
    tell(e, path + ": " + std::string(texts::kEmptyFile), Notice::Warning);
    return false;
  }
  const std::string_view title = without_byte_order_mark(*line);
  if (title.empty() || title.front() != '>') {
    tell(e, texts::kFormatMessage, Notice::Error);
    return false;
  }
  return true;
}

// The lines after the title of the file open as `number`, upper-cased and joined: the title
// line, when there is one, is read and returned.
std::string body_lines(Engine& e, int number, std::string* title = nullptr) {
  std::string body;
  if (!e.files.at_end(number)) {
    const std::optional<std::string> line = e.files.read_line(number);
    const std::string_view shown = line ? without_byte_order_mark(*line) : std::string_view();
    if (title && !shown.empty()) *title = shown.substr(1);
  }
  // The first read happens even at the end of the file; it fails there and ends the loop.
  do {
    const std::optional<std::string> line = e.files.read_line(number);
    if (!line) break;
    // Upper-cased as the editor shows it, so a lower-case file is counted and any selection
    // made in the editor is found.
    body += cp1252_upper(*line);
  } while (!e.files.at_end(number));
  return body;
}

}  // namespace

void open_sequence(Engine& e, const std::string& path) {
  constexpr int kCheck = OpenFiles::kFixed;
  e.files.close(kCheck);
  // A cancelled dialog gives no name, and nothing to say.
  if (path.empty()) return;
  if (!e.files.open_input(kCheck, path)) {
    tell(e, path + ": " + e.files.error(), Notice::Warning);
    return;
  }
  if (!title_accepted(e, kCheck, path)) {
    e.files.close(kCheck);
    return;
  }
  // A file of several records loads the one the user picks, exactly as a file of its own.
  const std::optional<PartToLoad> part = part_to_load(e, path);
  if (!part) {
    e.files.close(kCheck);
    return;
  }
  tell(e, texts::kFormatAccepted, Notice::Information);
  e.desktop.enable_titration();
  // From here on a protein run analyses this file (or this record of it), so its report is named
  // after it.
  e.ws.loaded_file = path;
  e.ws.loaded_record = part->title;
  e.ws.loaded_record_number = part->number;
  load_into_editor(e, path, part->part);
  read_sequence_body(e, path, part->part);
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
  e.desktop.set_editor_text(cp1252_upper(without_byte_order_mark(*text)));
  e.files.close(number);
  e.desktop.set_editor_caption(std::string(texts::kEditorCaption) + path);
}

void read_sequence_body(Engine& e, const std::string& path, const FilePart& part) {
  constexpr int kBody = OpenFiles::kFixed;
  e.files.close(kBody);
  e.ws.sequence.clear();
  if (e.files.open_input(kBody, path, part)) e.ws.sequence = body_lines(e, kBody);
  e.files.close(kBody);
}

std::string editor_sequence(std::string_view cp1252) {
  std::string sequence;
  sequence.reserve(cp1252.size());
  std::size_t at = 0;
  if (!cp1252.empty() && cp1252.front() == '>') {
    at = cp1252.find_first_of("\r\n");
    if (at == std::string_view::npos) return sequence;
  }
  for (; at < cp1252.size(); ++at) {
    if (cp1252[at] != '\r' && cp1252[at] != '\n') sequence.push_back(cp1252[at]);
  }
  return cp1252_upper(sequence);
}

std::optional<SequenceToCompare> sequence_to_compare(Engine& e, const std::string& path) {
  const int number = e.files.free_number();
  if (number == 0 || !e.files.open_input(number, path)) {
    tell(e, texts::kOpenFailed, Notice::Plain);
    return std::nullopt;
  }
  const bool accepted = title_accepted(e, number, path);
  e.files.close(number);
  if (!accepted) return std::nullopt;
  const std::optional<PartToLoad> part = part_to_load(e, path);
  if (!part || !e.files.open_input(number, path, part->part)) return std::nullopt;
  SequenceToCompare sequence;
  std::string title;
  sequence.body = body_lines(e, number, &title);
  e.files.close(number);
  // A record of several is known by its title, a file of one by the file's name.
  sequence.name = part->number == 0 ? path : cp1252_to_utf8(title);
  return sequence;
}

}  // namespace solvane
