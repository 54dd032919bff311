// The animated front-end screens frame by frame without a window: the main menu (the Play
// button's jelly and bubbles) and level selection (the pulsing Unlock badges), each frame
// stepped and brought up to date in a 540 x 960 surface as the window does, what a frame
// costs before the picture is shown. Frames come at 60 Hz as in the window, idle between
// (not timed): a frame after a rest finds caches cold and costs about three times what one
// straight after another does, so back-to-back frames would flatter the window's figure.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/backend/draw/draw_frame.h"
#include "engine/core/engine.h"
#include "game/content/game_content.h"
#include "game/scenes/scenes.h"

namespace {

void FrontEndFrame(benchmark::State& state, const char* scene) {
  auto loaded = game::SharedGameContent();
  if (!loaded) {
    state.SkipWithError(loaded.error().text().c_str());
    return;
  }
  // A fresh player: every level past the first is locked and offers its Unlock badge.
  const auto dataDir = std::filesystem::temp_directory_path() / "handline_bench_front_end";
  std::filesystem::remove_all(dataDir);
  std::filesystem::create_directories(dataDir);
  setenv("HANDLINE_DATA_DIR", dataDir.c_str(), 1);
  {
    engine::Engine engine;
    engine.log().SetSink({});
    game::RegisterScenes(engine, loaded.value());
    game::BuildPersistentServices(engine);
    engine.LoadSceneNow(scene);
    engine::backend::Surface surface(540, 960);
    for (int i = 0; i < 120; ++i) {  // the screen fades in and settles
      engine.Step(1 / 60.0f);
      engine::backend::UpdateFrame(engine, surface);
    }
    int drawn = 0;
    auto due = std::chrono::steady_clock::now();
    for (auto _ : state) {
      state.PauseTiming();
      due += std::chrono::microseconds(16667);
      std::this_thread::sleep_until(due);
      state.ResumeTiming();
      engine.Step(1 / 60.0f);
      drawn += engine::backend::UpdateFrame(engine, surface).changed ? 1 : 0;
    }
    state.counters["drawn"] = benchmark::Counter(drawn, benchmark::Counter::kAvgIterations);
  }
  std::filesystem::remove_all(dataDir);
  unsetenv("HANDLINE_DATA_DIR");
}

void MainMenuFrame(benchmark::State& state) {
  FrontEndFrame(state, game::kMainMenuScene);
}
void LevelSelectionFrame(benchmark::State& state) {
  FrontEndFrame(state, game::kLevelSelectionScene);
}

BENCHMARK(MainMenuFrame)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(LevelSelectionFrame)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace
