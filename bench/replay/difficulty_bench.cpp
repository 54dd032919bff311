// The difficulty measure of one level in this process: the full measure (what the level
// check prints for the README's table) and the quick one (the test suite's check, which runs
// in a debug build with the sanitizers). Arg: the level's LevelNo.
#include <benchmark/benchmark.h>

#include <chrono>

#include "game/content/game_content.h"
#include "game/play/difficulty.h"

namespace {

void Measure(benchmark::State& state, const game::DifficultyOptions& options) {
  auto content = game::SharedGameContent();
  if (!content) {
    state.SkipWithError(content.error().text().c_str());
    return;
  }
  const int level = static_cast<int>(state.range(0));
  if (level >= static_cast<int>(content.value()->levels.size())) {
    state.SkipWithError("no such level");
    return;
  }
  int runs = 0;
  double wall = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    auto d = game::MeasureDifficulty(content.value(), level, options);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!d) {
      state.SkipWithError(d.error().text().c_str());
      return;
    }
    runs += 1 + d->randomDrags + d->nearSolutions;
    benchmark::DoNotOptimize(d->score);
  }
  state.counters["runs_per_s"] = wall > 0 ? runs / wall : 0;
}

void BM_MeasureDifficultyFull(benchmark::State& state) {
  Measure(state, game::DifficultyOptions{});
}
void BM_MeasureDifficultyQuick(benchmark::State& state) {
  Measure(state, game::QuickDifficultyOptions());
}
BENCHMARK(BM_MeasureDifficultyFull)->Arg(0)->Arg(18)->Arg(36)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeasureDifficultyQuick)->Arg(0)->Arg(18)->Arg(36)->Unit(benchmark::kMillisecond);

}  // namespace
