/*
 * Refuses any output path that names the same file as an input or another output. same_file asks
 * the file system first, then compares normalized absolute places; check_distinct tests every pair
 * with it.
 */
#include "cli/distinct_files.h"

#include <filesystem>

#include "cli/errors.h"

namespace solvane::cli {
namespace {

// Option and path for messages: "-o" with "a.csv" gives "-o a.csv".
std::string named(const NamedFile& file) {
  return file.option + " " + file.path;
}

}  // namespace

bool same_file(const std::string& a, const std::string& b) {
  namespace fs = std::filesystem;
  std::error_code error;
  if (fs::equivalent(a, b, error) && !error) return true;
  const fs::path place_a = fs::weakly_canonical(fs::absolute(a, error), error);
  // A path that cannot be resolved counts as a different file.
  if (error) return false;
  const fs::path place_b = fs::weakly_canonical(fs::absolute(b, error), error);
  return !error && place_a == place_b;
}

void check_distinct(const std::vector<NamedFile>& files) {
  for (std::size_t i = 0; i < files.size(); ++i) {
    for (std::size_t j = i + 1; j < files.size(); ++j) {
      const NamedFile& a = files[i];
      const NamedFile& b = files[j];
      if (!(a.output || b.output) || !same_file(a.path, b.path)) continue;
      // Pairs of two inputs were skipped above, so at least one of a and b is an output here.
      const NamedFile& input = a.output ? b : a;
      if (!a.output || !b.output) {
        const NamedFile& output = a.output ? a : b;
        throw UsageError(named(output) + ": would replace the " + input.option + " file " +
                         input.path + "; write the result elsewhere");
      }
      throw UsageError(named(a) + " and " + named(b) +
                       " are the same file: one result would replace the other");
    }
  }
}

}  // namespace solvane::cli
