// Replays every shipped level's solution headless, the way the level check does, and
// reports how much faster than real time the game runs ("x_realtime": game seconds played
// per wall-clock second; the goal is 500 or more).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "game/content/game_content.h"
#include "game/play/level_run.h"
#include "game/play/script.h"

namespace {

void BM_ReplayAllSolutions(benchmark::State& state) {
  auto content = game::SharedGameContent();
  if (!content) {
    state.SkipWithError(content.error().text().c_str());
    return;
  }
  double played = 0, wall = 0;
  int frames = 0, wins = 0, runs = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < content.value()->levels.size(); ++i) {
      game::RunOptions run;
      run.stopWhenEnded = true;
      auto start = std::chrono::steady_clock::now();
      auto report = game::RunLevel(content.value(), static_cast<int>(i),
                                   game::SolutionScript(*content.value()->levels[i]), run);
      wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      if (!report) continue;
      played += report->seconds;
      frames += report->frames;
      wins += report->won;
      ++runs;
    }
  }
  state.counters["x_realtime"] = wall > 0 ? played / wall : 0;
  state.counters["frames_per_s"] = wall > 0 ? frames / wall : 0;
  state.counters["wins"] = runs > 0 ? static_cast<double>(wins) / runs * 100 : 0;
  std::printf("replayed %d level runs: %.1f s of play in %.3f s: %.0fx real time\n", runs, played,
              wall, wall > 0 ? played / wall : 0);
}
BENCHMARK(BM_ReplayAllSolutions)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
