/*
 * Inserts a pHYs chunk into PNG bytes right after the header chunk, giving the resolution in
 * pixels per metre. It checks the signature and that the first chunk's type is IHDR, builds the
 * chunk with a big-endian length and zlib's CRC-32 over type and data, and splices it in where the
 * header chunk ends.
 */
#include "render/png_resolution.h"

#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <string_view>

#include "render/figure_file.h"

namespace solvane::render {
namespace {

constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
constexpr std::string_view kHeaderType = "IHDR";
constexpr std::size_t kHeaderDataBytes = 13;
// The signature, then the header chunk: its length, type, data and check.
constexpr std::size_t kHeaderEnd = 8 + 4 + 4 + kHeaderDataBytes + 4;
constexpr double kMetresPerInch = 0.0254;
constexpr char kUnitMetre = 1;

void append_u32(std::string& out, std::uint32_t value) {
  // Most significant byte first, as PNG stores every integer.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(value >> shift));
}

// A chunk: its data's length, its type, the data, and the CRC of type and data.
std::string chunk(std::string_view type, const std::string& data) {
  std::string bytes;
  append_u32(bytes, static_cast<std::uint32_t>(data.size()));
  const std::string checked = std::string(type) + data;
  bytes += checked;
  const auto* start = reinterpret_cast<const Bytef*>(checked.data());
  append_u32(bytes, static_cast<std::uint32_t>(
                        crc32(crc32(0, nullptr, 0), start, static_cast<uInt>(checked.size()))));
  return bytes;
}

}  // namespace

void add_png_resolution(std::string& png, int dpi) {
  const bool is_png = png.size() > kHeaderEnd && std::string_view(png).starts_with(kSignature) &&
                      std::string_view(png).substr(12, 4) == kHeaderType;
  if (!is_png) throw RenderError("the PNG written has no header to follow");
  // 300 dpi gives 300 / 0.0254 = 11811.02, rounded to 11811 pixels per metre, the same across and
  // down.
  const auto per_metre = static_cast<std::uint32_t>(std::lround(dpi / kMetresPerInch));
  std::string data;
  append_u32(data, per_metre);
  append_u32(data, per_metre);
  data.push_back(kUnitMetre);
  png.insert(kHeaderEnd, chunk("pHYs", data));
}

}  // namespace solvane::render
