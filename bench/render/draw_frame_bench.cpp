// One frame of a play scene and of a busy one (65 sprites, 400 particles, the full UI) at
// 540 x 960, the busy one at twice that too for HiDPI, and "Lighthouse" (two soft lights) at
// twice that: the renderer's cost.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/backend/draw/draw_frame.h"
#include "engine/backend/sdl/window.h"
#include "game/content/game_content.h"
#include "game/play/level_run.h"
#include "game/play/script.h"
#include "tests/backend/scene_fixture.h"
#include "tests/backend/xvfb.h"

using namespace engine;

namespace {

void DrawBusy(benchmark::State& state) {
  Engine engine;
  engine.log().SetSink({});
  fixture::BuildPlayScene(engine, /*busy=*/true);
  for (int i = 0; i < 3; ++i) engine.Step(0.05f);
  int scale = static_cast<int>(state.range(0));
  backend::Surface surface(540 * scale, 960 * scale);
  for (auto _ : state) {
    backend::DrawFrame(engine, surface);
    benchmark::DoNotOptimize(surface.data());
  }
}
void DrawPlay(benchmark::State& state) {
  Engine engine;
  engine.log().SetSink({});
  fixture::BuildPlayScene(engine);
  for (int i = 0; i < 3; ++i) engine.Step(0.05f);
  backend::Surface surface(540, 960);
  for (auto _ : state) {
    backend::DrawFrame(engine, surface);
    benchmark::DoNotOptimize(surface.data());
  }
}
// "Lighthouse" with its two soft lights faded in, drawn at the scale given.
void DrawLighthouse(benchmark::State& state) {
  auto content = game::LoadGameContent(game::DefaultContentRoot());
  if (!content) {
    state.SkipWithError("content did not load");
    return;
  }
  int index = -1;
  for (size_t i = 0; i < content.value()->levels.size(); ++i)
    if (content.value()->levels[i]->title == "Lighthouse") index = static_cast<int>(i);
  if (index < 0) {
    state.SkipWithError("no level Lighthouse");
    return;
  }
  int scale = static_cast<int>(state.range(0));
  backend::Surface surface(540 * scale, 960 * scale);
  bool measured = false;
  game::RunOptions options;
  options.seconds = 4.5;  // the slower light takes 4 s to come up
  options.afterFrame = [&](Engine& engine, int frame) {
    if (measured || frame < 260) return;
    measured = true;
    for (auto _ : state) {
      backend::DrawFrame(engine, surface);
      benchmark::DoNotOptimize(surface.data());
    }
  };
  game::RunLevel(content.value(), index, game::Script{}, options);
  if (!measured) state.SkipWithError("the run ended before the lights were up");
}

BENCHMARK(DrawPlay)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK(DrawBusy)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK(DrawLighthouse)
    ->Arg(2)
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The plain median of 100 frames, printed as one line for the record.
void PrintMedian(bool busy) {
  Engine engine;
  engine.log().SetSink({});
  fixture::BuildPlayScene(engine, busy);
  for (int i = 0; i < 3; ++i) engine.Step(0.05f);
  backend::Surface surface(540, 960);
  std::vector<double> ms;
  for (int i = 0; i < 100; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    backend::DrawFrame(engine, surface);
    ms.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  std::printf("%s frame at 540x960: median %.2f ms over %zu frames\n", busy ? "busy" : "play",
              ms[ms.size() / 2], ms.size());
}

// Every shipped level played through its solution, each frame drawn and timed: the median
// frame of each level, and the busiest level's.
void PrintLevels() {
  auto content = game::LoadGameContent(game::DefaultContentRoot());
  if (!content) {
    std::printf("levels: content did not load, not measured\n");
    return;
  }
  double worst = 0;
  std::string worstName;
  backend::Surface surface(540, 960);
  for (size_t i = 0; i < content.value()->levels.size(); ++i) {
    std::vector<double> ms;
    game::RunOptions options;
    options.stopWhenEnded = true;
    options.afterFrame = [&](Engine& engine, int) {
      auto t0 = std::chrono::steady_clock::now();
      backend::DrawFrame(engine, surface);
      ms.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    };
    auto run = game::RunLevel(content.value(), static_cast<int>(i),
                              game::SolutionScript(*content.value()->levels[i]), options);
    if (!run || ms.empty()) continue;
    std::sort(ms.begin(), ms.end());
    double median = ms[ms.size() / 2];
    if (median > worst) {
      worst = median;
      worstName = std::filesystem::path(run->levelFile).filename().string();
    }
  }
  std::printf("levels: busiest level %s, median frame %.2f ms at 540x960\n", worstName.c_str(),
              worst);
}

long ResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string key;
  long kb = -1;
  while (status >> key)
    if (key == "VmRSS:" && status >> kb) break;
  return kb;
}

// The window: time from opening to the first presented frame, and memory after a second of
// play (under a private X server when there is no display).
void PrintWindow() {
  fixture::XServer x;
  if (!x.ok()) {
    std::printf("window: no X server, not measured\n");
    return;
  }
  Engine engine;
  engine.log().SetSink({});
  auto t0 = std::chrono::steady_clock::now();
  fixture::BuildPlayScene(engine);
  std::string error;
  backend::WindowOptions options;
  options.audio = false;
  auto window = backend::Window::Open(engine, options, &error);
  if (!window) {
    std::printf("window: %s\n", error.c_str());
    return;
  }
  window->Frame(1 / 60.0f);
  double first =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  for (int i = 0; i < 60; ++i) window->Frame(1 / 60.0f);
  std::printf(
      "window: first frame presented %.1f ms after start; resident memory %.1f MB after 61 "
      "frames\n",
      first, static_cast<double>(ResidentKb()) / 1024);
}

}  // namespace

int main(int argc, char** argv) {
  // The printed lines are for the whole run; a run of chosen benchmarks (a filter, as when
  // profiling one of them) measures only those.
  bool all = true;
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]).starts_with("--benchmark_filter")) all = false;
  if (all) PrintWindow();  // first, so its memory figure is the program's own
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (all) {
    PrintMedian(false);
    PrintMedian(true);
    PrintLevels();
  }
  return 0;
}
