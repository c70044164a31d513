// What the tests of solvane-titrate share: a scratch folder, the built program run as a user
// runs it, its output read back, and the desktop's own run of the engine as the reference.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/encoding.h"
#include "core/letters.h"
#include "core/pka_table.h"
#include "core/region.h"
#include "core/residues.h"
#include "core/text_format.h"
#include "core/texts.h"
#include "core/titration.h"
#include "engine/TEXEDIT.h"
#include "engine/desktop.h"
#include "engine/engine.h"
#include "engine/messages.h"
#include "engine/open_files.h"
#include "engine/report.h"
#include "engine/sequence_file.h"
#include "engine/titrate.h"
#include "engine/titrate_residue.h"
#include "engine/workspace.h"
#include "quiet_desktop.h"
#include "scratch_folder.h"
#include "test_locales.h"
#include "unprivileged.h"

namespace solvane::cli::testing {

namespace fs = std::filesystem;
using solvane::testing::locale_environment;
using solvane::testing::names_in;
using solvane::testing::unprivileged_prefix;

inline const fs::path kProgram = SOLVANE_TITRATE;
inline const fs::path kTestData = SOLVANE_TEST_DATA;
inline const fs::path kExamples = SOLVANE_EXAMPLES;

inline std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void write_file(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A double read back from the program's text; nothing for an empty field.
inline std::optional<double> number(const std::string& field) {
  if (field.empty()) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  EXPECT_TRUE(error == std::errc() && end == field.data() + field.size()) << field;
  return value;
}

inline std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  return parts;
}

// The program's output as rows of fields, header first.
inline std::vector<std::vector<std::string>> rows_of(const std::string& output) {
  std::vector<std::vector<std::string>> rows;
  for (const std::string& line : split(output, '\n')) {
    std::vector<std::string> fields = split(line, '\t');
    if (!line.empty() && line.back() == '\t') fields.emplace_back();
    rows.push_back(fields);
  }
  return rows;
}

struct ProgramRun {
  int status = -1;
  std::string out;
  std::string err;
};

// A record as written: title line and body.
struct Sequence {
  std::string title;
  std::string body;
};

// Records as a sequence file, each line ended by `line_end`, bodies cut into lines of `width`.
inline std::string fasta(const std::vector<Sequence>& records, const std::string& line_end = "\n",
                         std::size_t width = 60) {
  std::string text;
  for (const Sequence& r : records) {
    text += ">" + r.title + line_end;
    for (std::size_t i = 0; i < r.body.size(); i += width) {
      text += r.body.substr(i, width) + line_end;
    }
  }
  return text;
}

// Residues drawn with the amino-acid frequencies of natural proteins.
inline std::string protein(std::mt19937_64& random, std::size_t length) {
  static const std::string letters = "ACDEFGHIKLMNPQRSTVWY";
  static const double percent[] = {8.3, 1.4, 5.5, 6.7, 3.9, 7.1, 2.3, 5.9, 5.8, 9.7,
                                   2.4, 4.1, 4.7, 3.9, 5.5, 6.6, 5.3, 6.9, 1.1, 2.9};
  std::discrete_distribution<int> pick(std::begin(percent), std::end(percent));
  std::string text(length, ' ');
  for (char& c : text) c = letters[pick(random)];
  return text;
}

// The engine's own run as the desktop makes it, with its workspace kept for the results.
struct Reference {
  std::unique_ptr<Workspace> ws = std::make_unique<Workspace>();
  OpenFiles files;
  solvane::testing::QuietDesktop desktop;
  Engine engine{*ws, files, desktop};

  explicit Reference(const std::function<void(Workspace&)>& pka = install_default_pka) { pka(*ws); }
  // A loaded sequence titrated without a selection; the report goes beside `file`.
  void titrate_body(const std::string& body, const fs::path& file) {
    ws->seq_path = ws->loaded_file = file.string();
    ws->sequence = cp1252_upper(body);
    // A run that finds no sign change keeps the earlier pHi: each record starts without one.
    ws->phi.reset();
    ws->mode = MODE_PROTEIN;
    titrate(engine);
  }
  // File > Open... then the titration, as a user does it.
  void open_and_titrate(const fs::path& file) {
    ws->seq_path = file.string();
    open_sequence(engine, ws->seq_path);
    ws->mode = MODE_PROTEIN;
    titrate(engine);
  }
};

class CliTest : public ::testing::Test {
 protected:
  fs::path dir;

  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "solvane-cli-" + std::to_string(::getpid()) + "-" + info->test_suite_name() +
                       "-" + info->name();
    for (char& c : name) {
      if (c == '/' || c == '<' || c == '>' || c == ',' || c == ' ') c = '_';
    }
    dir = fs::temp_directory_path() / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(dir, ignored);
  }

  static std::string quoted(const std::string& arg) {
    std::string out = "'";
    for (char c : arg) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
  }

  // Runs the program in the scratch folder with `args`, standard input from `input`, in the
  // C locale unless `environment` says otherwise.
  ProgramRun run(const std::vector<std::string>& args, const std::string& input = "",
                 const std::string& environment = "LC_ALL=C") {
    write_file(dir / ".stdin", input);
    std::string command =
        "cd " + quoted(dir.string()) + " && " + environment + " " + quoted(kProgram.string());
    for (const std::string& arg : args) command += " " + quoted(arg);
    command += " < .stdin > .stdout 2> .stderr";
    const int raw = std::system(command.c_str());
    ProgramRun result;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = read_file(dir / ".stdout");
    result.err = read_file(dir / ".stderr");
    for (const char* name : {".stdin", ".stdout", ".stderr"}) fs::remove(dir / name);
    return result;
  }

  // A run whose numbers are written in full (--digits all), to compare them to the last bit.
  ProgramRun run_in_full(std::vector<std::string> args, const std::string& input = "",
                         const std::string& environment = "LC_ALL=C") {
    args.insert(args.begin(), "--digits=all");
    return run(args, input, environment);
  }

  fs::path write(const std::string& name, const std::string& text) {
    write_file(dir / name, text);
    return dir / name;
  }

  // Every file the scratch folder holds, by name.
  std::vector<std::string> listing() const { return names_in(dir); }
};

// Two doubles equal to the last bit (both absent counts as equal).
inline ::testing::AssertionResult same_bits(const std::optional<double>& a,
                                            const std::optional<double>& b) {
  if (a.has_value() != b.has_value()) {
    return ::testing::AssertionFailure()
           << (a ? "a value" : "nothing") << " against " << (b ? "a value" : "nothing");
  }
  if (!a || std::memcmp(&*a, &*b, sizeof(double)) == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << std::hexfloat << *a << " against " << *b;
}

}  // namespace solvane::cli::testing
