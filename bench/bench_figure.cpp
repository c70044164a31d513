// Drawing figures: twelve proteins in one PNG of 1600 x 1200 pixels (the most curves
// solvane-titrate draws), and one curve as SVG. Both are timed from the titration results, as the
// programs hold them, to the file's bytes: the description and the drawing.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "core/chain_content.h"
#include "core/figure.h"
#include "core/pka_table.h"
#include "core/titration.h"
#include "render/figure_file.h"

namespace solvane {
namespace {

constexpr int kProteins = 12;
constexpr std::size_t kLength = 300;
constexpr char kResidues[] = "ACDEFGHIKLMNPQRSTVWY";

// Proteins of random composition: curves that cross each other and the zero line everywhere.
std::vector<TitrationResult> proteins(int count) {
  std::mt19937_64 random(20);
  std::uniform_int_distribution<int> pick(0, 19);
  std::vector<TitrationResult> results;
  for (int i = 0; i < count; ++i) {
    std::string letters(kLength, 'A');
    for (char& c : letters) c = kResidues[pick(random)];
    TitrationRequest request;
    request.name = "protein" + std::to_string(i + 1);
    request.content = chain_content(letters);
    request.pka = startup_pka_set();
    results.push_back(run_titration(std::move(request)));
  }
  return results;
}

void draw(benchmark::State& state, int curves, render::FileFormat format) {
  const std::vector<TitrationResult> results = proteins(curves);
  const render::Canvas canvas{1600, 1200, 300};
  for (auto _ : state) {
    const Figure figure = describe_figure(results);
    std::string bytes = render::render_figure(figure, format, canvas);
    benchmark::DoNotOptimize(bytes.data());
  }
}

void TwelveProteinsPng(benchmark::State& state) {
  draw(state, kProteins, render::FileFormat::Png);
}
void OneCurveSvg(benchmark::State& state) {
  draw(state, 1, render::FileFormat::Svg);
}

BENCHMARK(TwelveProteinsPng)->Unit(benchmark::kMillisecond);
BENCHMARK(OneCurveSvg)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace solvane

BENCHMARK_MAIN();
