/*
 * Turns a sequence file's path and a record's title into the report's file name and into the name
 * the report's first line shows. derive_report_path drops the extension, inserts the tag
 * record_tag builds from the title's first blank-delimited word, and then asks the filesystem
 * whether the result is the source itself.
 */
#include "core/report_path.h"

#include <filesystem>

#include "core/texts.h"

namespace solvane {
namespace {

bool same_file(const std::string& a, const std::string& b) {
  if (a == b) return true;
  std::error_code error;
  // When either file is missing the call returns false, so a report not yet written is never taken
  // for its source.
  return std::filesystem::equivalent(a, b, error) && !error;
}

bool safe_in_file_name(char c) {
  const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  const bool digit = c >= '0' && c <= '9';
  return letter || digit || c == '.' || c == '-' || c == '_';
}

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view first_word(std::string_view title) {
  while (!title.empty() && is_blank(title.front())) title.remove_prefix(1);
  std::size_t end = 0;
  while (end < title.size() && !is_blank(title[end])) ++end;
  return title.substr(0, end);
}

}  // namespace

std::optional<std::string> derive_report_path(const std::string& source, std::string_view record) {
  const std::size_t slash = source.rfind('/');
  const std::size_t name_at = slash == std::string::npos ? 0 : slash + 1;
  // An empty path or one ending in "/" has no file name: "dir/" gives nothing.
  if (name_at >= source.size()) return std::nullopt;
  const std::size_t dot = source.rfind('.');
  // A dot at name_at starts a hidden name, and one before it lies in a folder name, so
  // "dir.v2/lyso" gives "dir.v2/lyso.TIT".
  const bool has_extension = dot != std::string::npos && dot > name_at;
  std::string path = source.substr(0, has_extension ? dot : source.size());
  if (!record.empty()) path.append(".").append(record);
  path.append(texts::kReportExtension);
  if (same_file(path, source)) path = source + std::string(texts::kReportExtension);
  return path;
}

std::string record_tag(std::string_view title, std::size_t number) {
  constexpr std::size_t kLongest = 64;
  // The cut to 64 comes first, and the replacement keeps the length. An empty title gives an empty
  // tag, which the dot test also turns into record-N.
  std::string tag(first_word(title).substr(0, kLongest));
  for (char& c : tag) {
    if (!safe_in_file_name(c)) c = '_';
  }
  // A tag of dots alone would name the folder or its parent.
  if (tag.find_first_not_of('.') == std::string::npos) tag = "record-" + std::to_string(number);
  return tag;
}

std::string report_source(std::string_view path, std::string_view title) {
  std::string source(path);
  if (!title.empty()) source.append(texts::kReportRecord).append(first_word(title));
  return source;
}

}  // namespace solvane
