// Speed of one protein run, of the sweep alone and of the region search.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "core/curve.h"
#include "core/pka_table.h"
#include "engine/engine.h"
#include "engine/titrate.h"
#include "quiet_desktop.h"

namespace solvane {
namespace {

// Residues drawn with the amino-acid frequencies of natural proteins.
std::string protein(std::size_t length, unsigned seed) {
  // Each weight in percent belongs to the letter at the same position, so both lists must keep the
  // same order and twenty entries.
  const std::string letters = "ACDEFGHIKLMNPQRSTVWY";
  const double percent[] = {8.3, 1.4, 5.5, 6.7, 3.9, 7.1, 2.3, 5.9, 5.8, 9.7,
                            2.4, 4.1, 4.7, 3.9, 5.5, 6.6, 5.3, 6.9, 1.1, 2.9};
  // discrete_distribution scales the weights to probabilities, so they need not add up to exactly
  // 100; each draw gives an index into letters.
  std::discrete_distribution<int> pick(std::begin(percent), std::end(percent));
  // A fixed seed gives the same sequence for a given length and seed on every run, so timings
  // compare like with like.
  std::mt19937 random(seed);
  std::string text(length, ' ');
  for (char& c : text) c = letters[pick(random)];
  return text;
}

void BM_ProteinRun(benchmark::State& state) {
  auto ws = std::make_unique<Workspace>();
  OpenFiles files;
  testing::QuietDesktop desktop;
  Engine engine{*ws, files, desktop};
  // The pKa values are installed once, before the timed loop, so every pass titrates with the same
  // set.
  install_default_pka(*ws);
  const auto dir = std::filesystem::temp_directory_path() / "solvane-bench";
  std::filesystem::create_directories(dir);
  // state.range(0) is the length passed by Arg below, here 34350 residues.
  ws->sequence = protein(static_cast<std::size_t>(state.range(0)), 1);
  // The path points into the temporary folder made above, which is removed with everything in it
  // after the loop.
  ws->seq_path = ws->loaded_file = (dir / "titin.SEQ").string();
  for (auto _ : state) {
    // Set again on each pass, so every timed run starts in protein mode.
    ws->mode = MODE_PROTEIN;
    titrate(engine);
    // Treating phi as observed keeps the titration from being optimized away.
    benchmark::DoNotOptimize(ws->phi);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ProteinRun)->Arg(34350)->Unit(benchmark::kMicrosecond);

void BM_Sweep(benchmark::State& state) {
  const std::string text = protein(34350, 2);
  // Counting the composition stays outside the loop, so only the charge terms and the curve sweep
  // are timed.
  const Composition counts = composition_of(text, Region{1, text});
  for (auto _ : state) {
    // The pKa set and the group counts are rebuilt on every pass, so their cost is part of the
    // measure.
    const ChargeTerms terms = charge_terms(startup_pka_set(), group_counts(counts));
    const TitrationCurve curve = titration_curve(terms);
    benchmark::DoNotOptimize(curve.charge.data());
  }
}
BENCHMARK(BM_Sweep)->Unit(benchmark::kMicrosecond);

void BM_SweepResidue(benchmark::State& state) {
  const Composition counts = composition_of("D", Region{1, "D"});
  // The three constants are given as powers of ten: 10^-2.2 is about 0.0063 and 10^-9.69 about
  // 2.0e-10.
  const SpeciesConstants species{4, std::pow(10.0, -2.2), std::pow(10.0, -3.8),
                                 std::pow(10.0, -9.69)};
  for (auto _ : state) {
    const ChargeTerms terms = charge_terms(startup_pka_set(), group_counts(counts));
    const TitrationCurve curve = titration_curve(terms, species);
    // Reading fractions[3] relies on this call giving at least four species rows.
    benchmark::DoNotOptimize(curve.fractions[3].data());
  }
}
BENCHMARK(BM_SweepResidue)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace solvane
