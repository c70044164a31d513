#include "engine/save_sequence.h"

#include <optional>
#include <string>

#include "core/atomic_file.h"
#include "core/encoding.h"
#include "core/sequence_records.h"
#include "engine/messages.h"
#include "engine/sequence_file.h"

namespace solvane {
namespace {

// The file's whole bytes, through a numbered file; nothing when it cannot be read.
std::optional<std::string> file_bytes(Engine& e, const std::string& path) {
  const int number = e.files.free_number();
  std::optional<std::string> bytes;
  if (number != 0 && e.files.open_input(number, path)) bytes = e.files.read_whole(number);
  e.files.close(number);
  return bytes;
}

// The line end the text uses first: CR LF, LF or CR; CR LF for a text of one line.
std::string_view line_end_of(std::string_view text) {
  const std::size_t at = text.find_first_of("\r\n");
  if (at == std::string_view::npos) return "\r\n";
  if (text[at] == '\n') return "\n";
  return text.compare(at, 2, "\r\n") == 0 ? "\r\n" : "\r";
}

// The text's lines as the editor ends them (CR LF, CR or LF), each ended by `line_end`; a last
// line without an end keeps none.
std::string with_line_ends(std::string_view text, std::string_view line_end) {
  std::string out;
  out.reserve(text.size() + text.size() / 32);
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '\r' && text[at] != '\n') {
      out.push_back(text[at]);
      continue;
    }
    if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
    out.append(line_end);
  }
  return out;
}

// The editor shows the title upper-cased: a title the user left as shown is written as the file
// had it.
std::string with_original_title(std::string text, std::string_view original) {
  const std::size_t shown_end = std::min(text.find_first_of("\r\n"), text.size());
  const std::size_t original_end = std::min(original.find_first_of("\r\n"), original.size());
  const std::string_view title = original.substr(0, original_end);
  if (cp1252_upper(title) == std::string_view(text).substr(0, shown_end)) {
    text.replace(0, shown_end, title);
  }
  return text;
}

void tell(Engine& e, std::string text) {
  e.desktop.tell(Notice::Warning, text);
}

// The file's new bytes: the record's part of them replaced by `record`, or all of them.
std::optional<std::string> new_file_bytes(Engine& e, const std::string& path,
                                          std::string_view edited) {
  const std::optional<std::string> old = file_bytes(e, path);
  const Workspace& ws = e.ws;
  if (!old) {
    tell(e, std::string(texts::kSaveUnreadable) + path + ".");
    return std::nullopt;
  }
  const std::string line_end(line_end_of(*old));
  if (ws.loaded_record_number == 0) {
    return with_original_title(with_line_ends(edited, line_end), *old);
  }
  // The record is looked for again: the file may have changed since it was loaded.
  const auto records = sequence_records(path);
  const std::size_t index = ws.loaded_record_number - 1;
  if (!records || index >= records->size() || (*records)[index].title != ws.loaded_record) {
    tell(e, std::string(texts::kSaveRecordGone) + path + ".");
    return std::nullopt;
  }
  const FilePart& part = (*records)[index].part;
  const auto begin = static_cast<std::size_t>(part.begin);
  const std::size_t length = std::min<std::size_t>(part.length, old->size() - begin);
  std::string record =
      with_original_title(with_line_ends(edited, line_end), old->substr(begin, length));
  // The next record's title must stay a line of its own.
  const bool followed = begin + length < old->size();
  if (followed && !record.empty() && record.back() != '\n' && record.back() != '\r') {
    record.append(line_end);
  }
  std::string bytes = *old;
  bytes.replace(begin, length, record);
  return bytes;
}

}  // namespace

bool save_edited_sequence(Engine& e, std::string_view editor_text) {
  const std::string path = e.ws.loaded_file;
  if (path.empty()) {
    tell(e, std::string(texts::kSaveNothingLoaded));
    return false;
  }
  const std::optional<std::string> bytes = new_file_bytes(e, path, editor_text);
  if (!bytes) return false;
  AtomicFile file(path, AtomicFile::Targets::FilesOnly);
  file.write(*bytes);
  if (!file.commit()) {
    tell(e, std::string(texts::kSaveFailed) + path + ": " + file.error() + ".");
    return false;
  }
  e.ws.sequence = editor_sequence(editor_text);
  return true;
}

}  // namespace solvane
