// solvane-titrate over a proteome-sized file: the pHi of every record of a generated 200 MB
// sequence file, against the least any program must do with it, reading it and counting its
// letters once, on the same file in the same run.
//
//   cli_bench [benchmark options]     runs the measures
//   cli_bench --write-fasta FILE      only writes the generated file (for the RSS measure)
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "cli/output.h"
#include "cli/progress.h"
#include "cli/record_line.h"
#include "cli/titrate_stream.h"
#include "core/byte_counts.h"
#include "core/pka_table.h"

namespace solvane::cli {
namespace {

constexpr std::size_t kFileBytes = 200'000'000;
constexpr std::size_t kReadChunk = 256 * 1024;
constexpr int kPh7 = 701;

// Residue frequencies of natural proteins (percent), and protein lengths spread as a proteome's
// are: log-normal around a median of 280 residues, none shorter than 20.
constexpr char kResidues[] = "ACDEFGHIKLMNPQRSTVWY";
constexpr double kPercent[] = {8.3, 1.4, 5.5, 6.7, 3.9, 7.1, 2.3, 5.9, 5.8, 9.7,
                               2.4, 4.1, 4.7, 3.9, 5.5, 6.6, 5.3, 6.9, 1.1, 2.9};
constexpr double kMedianLength = 280;
constexpr double kLengthSpread = 0.6;
constexpr std::size_t kShortest = 20;
constexpr std::size_t kLineWidth = 60;
// Bodies are cut from a long random text, which is much faster than drawing every letter.
constexpr std::size_t kPoolLetters = 8'000'000;

std::string residue_pool(std::mt19937_64& random) {
  std::discrete_distribution<int> pick(std::begin(kPercent), std::end(kPercent));
  std::string pool(kPoolLetters, ' ');
  for (char& c : pool) c = kResidues[pick(random)];
  return pool;
}

// One UniProt-like record: title, then the body in 60-letter lines.
void append_record(std::string& out, std::size_t number, std::string_view body) {
  const std::string id = std::to_string(100000 + number);
  out += ">sp|Q" + id + "|GEN" + id + "_ECOLI Generated protein " + id +
         " OS=Escherichia coli (strain K12) OX=83333 GN=gen" + id + " PE=1 SV=1\n";
  for (std::size_t i = 0; i < body.size(); i += kLineWidth) {
    out.append(body.substr(i, kLineWidth)).push_back('\n');
  }
}

void write_fasta(const std::string& path) {
  std::mt19937_64 random(2024);
  const std::string pool = residue_pool(random);
  std::lognormal_distribution<double> length(std::log(kMedianLength), kLengthSpread);
  std::ofstream file(path, std::ios::binary);
  std::string block;
  std::size_t written = 0;
  for (std::size_t number = 0; written < kFileBytes; ++number) {
    const auto residues = std::max(kShortest, static_cast<std::size_t>(length(random)));
    const std::size_t start = random() % (pool.size() - residues);
    append_record(block, number, std::string_view(pool).substr(start, residues));
    if (block.size() > (1 << 20)) {
      file << block;
      written += block.size();
      block.clear();
    }
  }
  file << block;
}

// The generated file, made once for every measure and removed at the end.
class GeneratedFile {
 public:
  GeneratedFile() : path_(std::filesystem::temp_directory_path() / "solvane-bench-200MB.fasta") {
    write_fasta(path_.string());
    bytes_ = std::filesystem::file_size(path_);
  }
  ~GeneratedFile() { std::filesystem::remove(path_); }
  const std::filesystem::path& path() const { return path_; }
  std::size_t bytes() const { return bytes_; }

 private:
  std::filesystem::path path_;
  std::size_t bytes_ = 0;
};

const GeneratedFile& generated() {
  static const GeneratedFile file;
  return file;
}

// The limit: read the file in large reads and count every byte once.
void BM_ReadAndCountLetters(benchmark::State& state) {
  const GeneratedFile& file = generated();
  std::vector<char> buffer(kReadChunk);
  for (auto _ : state) {
    const int fd = ::open(file.path().c_str(), O_RDONLY);
    auto counts = std::make_unique<ByteCounts>();
    for (ssize_t got; (got = ::read(fd, buffer.data(), buffer.size())) > 0;) {
      counts->add(buffer.data(), buffer.data() + got);
    }
    ::close(fd);
    benchmark::DoNotOptimize(counts->of('K'));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.bytes()));
}
BENCHMARK(BM_ReadAndCountLetters)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the program does with the file: every record's line, written to nowhere.
void BM_TitrateEveryRecord(benchmark::State& state) {
  const GeneratedFile& file = generated();
  LineSettings settings;
  settings.pka = startup_pka_set();
  settings.ph_point = kPh7;
  RecordLines lines(settings, 3);
  for (auto _ : state) {
    const int fd = ::open(file.path().c_str(), O_RDONLY);
    Output out("/dev/null");
    Progress progress(false, file.bytes());
    titrate_stream({{fd, "generated"}}, lines, out, progress);
    out.commit();
    ::close(fd);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.bytes()));
}
BENCHMARK(BM_TitrateEveryRecord)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace solvane::cli

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--write-fasta") == 0) {
    solvane::cli::write_fasta(argv[2]);
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
