#include "core/report_path.h"

#include <filesystem>
#include <string_view>

#include "core/texts.h"

namespace solvane {
namespace {

bool same_file(const std::string& a, const std::string& b) {
  if (a == b) return true;
  std::error_code error;
  return std::filesystem::equivalent(a, b, error) && !error;
}

}  // namespace

std::optional<std::string> derive_report_path(const std::string& source) {
  if (source.size() < 4) return std::nullopt;
  const std::string_view cut = std::string_view(source).substr(source.size() - 4);
  std::string path = source.substr(0, source.size() - 4);
  path.append(texts::kReportExtension);
  // Cutting into the folder part would put the report in another folder under another name.
  const bool into_folder = cut.find('/') != std::string_view::npos;
  if (into_folder || same_file(path, source)) path = source + std::string(texts::kReportExtension);
  return path;
}

}  // namespace solvane
