#include "render/svg_ids.h"

#include <array>
#include <cctype>
#include <map>
#include <string_view>

namespace solvane::render {
namespace {

// What cairo 1.16 names with a counter of the whole program rather than of the document.
constexpr std::array<std::string_view, 6> kCountedNames = {"surface", "clip",   "mask",
                                                           "pattern", "source", "image"};

bool is_digit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Renumbers `name` followed by digits, where an id or a reference begins: after a quote or a #.
void renumber(std::string& svg, std::string_view name) {
  std::map<std::string, std::string> numbers;
  std::string out;
  out.reserve(svg.size());
  std::size_t copied = 0;
  for (std::size_t at = svg.find(name); at != std::string::npos; at = svg.find(name, at + 1)) {
    const bool starts_id = at > 0 && (svg[at - 1] == '"' || svg[at - 1] == '#');
    std::size_t end = at + name.size();
    while (end < svg.size() && is_digit(svg[end])) ++end;
    if (!starts_id || end == at + name.size()) continue;
    const std::string old_number = svg.substr(at + name.size(), end - at - name.size());
    const auto [entry, added] = numbers.try_emplace(old_number, std::to_string(numbers.size() + 1));
    out.append(svg, copied, at + name.size() - copied).append(entry->second);
    copied = end;
    at = end - 1;
  }
  out.append(svg, copied);
  svg = std::move(out);
}

}  // namespace

void number_ids_in_order(std::string& svg) {
  for (std::string_view name : kCountedNames) renumber(svg, name);
}

}  // namespace solvane::render
