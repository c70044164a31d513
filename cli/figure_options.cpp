/*
 * Parses and checks the figure's command-line options: pixel size, resolution and the list of pKa
 * sets. Each bad value throws a UsageError that quotes the text given and shows an example.
 * check_figure runs once all options are read, because it needs the figure path, size, resolution
 * and the list of options given, all together.
 */
#include "cli/figure_options.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "cli/errors.h"
#include "core/figure_limits.h"
#include "core/pka_file.h"
#include "render/figure_file.h"

namespace solvane::cli {
namespace {

// A whole number written as digits alone, as sizes are given; nothing for any other text.
std::optional<int> whole_number(std::string_view text) {
  int n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  // Empty text, trailing characters such as "12a" and values too large for int are all refused.
  // from_chars accepts a leading minus, so n < 0 catches "-5".
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || n < 0) {
    return std::nullopt;
  }
  return n;
}

}  // namespace

// --figure-size WxH, in pixels: "1600x1200".
void set_figure_size(Options& o, const std::string& v) {
  // The first x or X splits the text: "1600x1200" gives "1600" and "1200". "1600x" leaves an empty
  // height, which whole_number refuses.
  const auto cross = v.find_first_of("xX");
  const auto width = cross == std::string::npos ? std::nullopt : whole_number(v.substr(0, cross));
  const auto height = cross == std::string::npos
                          ? std::nullopt
                          : whole_number(std::string_view(v).substr(cross + 1));
  // whole_number accepts zero, so a width or height of 0 is refused here.
  if (!width || !height || *width < 1 || *height < 1) {
    throw UsageError("--figure-size \"" + v +
                     "\": give the width and height in pixels, as 1600x1200");
  }
  o.figure_width = *width;
  o.figure_height = *height;
}

// --pka's names: one set, or several to compare, separated by commas ("tanford,bjellqvist").
std::vector<std::string> set_names_of(const std::string& v) {
  return pka_set_list(v, "--pka ");
}

// --dpi N: the figure's resolution.
void set_dpi(Options& o, const std::string& v) {
  const auto dpi = whole_number(v);
  // Both bounds are inclusive: kLeastDpi and kMostDpi themselves are accepted.
  if (!dpi || *dpi < kLeastDpi || *dpi > kMostDpi) {
    throw UsageError("--dpi \"" + v + "\": give a resolution from " + std::to_string(kLeastDpi) +
                     " to " + std::to_string(kMostDpi) + " dots per inch, as 300");
  }
  o.dpi = *dpi;
}

// The figure's own options need the figure, and its file name and size must make one.
void check_figure(const Options& o) {
  for (const char* option : {"--figure-size", "--dpi", "--band"}) {
    // o.given holds the options as written, so these three are refused when named without --figure
    // rather than being silently ignored.
    const bool given = std::find(o.given.begin(), o.given.end(), option) != o.given.end();
    if (given && !o.figure_path) {
      throw UsageError(std::string(option) + " belongs to the figure: give --figure FILE too");
    }
  }
  if (!o.figure_path) return;
  // The format comes from the file name's extension; an unknown extension gives nothing.
  const auto format = render::file_format_of(*o.figure_path);
  if (!format) {
    throw UsageError("--figure \"" + *o.figure_path +
                     "\": give a file name ending in .svg, .pdf or .png");
  }
  const render::Canvas canvas{o.figure_width, o.figure_height, o.dpi};
  // canvas_refusal gives a reason when the format cannot take this size at this resolution, and
  // that reason ends the message.
  if (const auto why = render::canvas_refusal(*format, canvas)) {
    throw UsageError("--figure-size " + std::to_string(o.figure_width) + "x" +
                     std::to_string(o.figure_height) + " at --dpi " + std::to_string(o.dpi) + ": " +
                     *why);
  }
  // Only the number of pKa sets is checked here; more sets than kMostFigureCurves can never fit in
  // one figure.
  if (o.pka_sets.size() > kMostFigureCurves) throw UsageError(too_many_curves());
}

// The same message is used wherever the curve limit is exceeded, so it names both remedies.
std::string too_many_curves() {
  return "--figure draws at most " + std::to_string(kMostFigureCurves) +
         " curves (records x sets, and a free amino acid's species), and this run has more: give "
         "fewer sets to --pka, or put the records to draw in a file of their own";
}

}  // namespace solvane::cli
