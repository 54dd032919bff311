// One frame of a play scene and of a busy one (65 sprites, 400 particles, the full UI) at
// 540 x 960, the busy one at twice that too for HiDPI: the renderer's cost.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/backend/draw/draw_frame.h"
#include "tests/backend/scene_fixture.h"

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
BENCHMARK(DrawPlay)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK(DrawBusy)
    ->Arg(1)
    ->Arg(2)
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

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintMedian(false);
  PrintMedian(true);
  return 0;
}
