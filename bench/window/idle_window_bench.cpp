// The window's cost when nothing moves: a level where nothing moves, in a real window (a
// private X server when there is no display) at 60 frames a second, then the same window
// after it lost focus, as a minimised one does. Prints the share of one core the process
// used in each phase and the frames drawn; run it on the release build.
#include <benchmark/benchmark.h>
#include <time.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

#include "engine/backend/sdl/window.h"
#include "engine/core/engine.h"
#include "game/content/game_content.h"
#include "game/level/level_selection.h"
#include "game/scenes/scenes.h"
#include "tests/backend/xvfb.h"

namespace {

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Mark {
  double cpu = 0, wall = 0;
  int presented = 0, stepped = 0;
};

void BM_IdleWindow(benchmark::State& state) {
  fixture::XServer x;
  if (!x.ok()) {
    state.SkipWithError("no X server");
    return;
  }
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  auto content = game::SharedGameContent();
  if (!content) {
    state.SkipWithError(content.error().text().c_str());
    return;
  }
  for (auto _ : state) {
    engine::Engine engine;
    engine.log().SetSink({});
    std::atomic<int> presented{0}, stepped{0};
    engine::backend::Window* shown = nullptr;
    engine::backend::WindowOptions options;
    options.audio = false;
    options.afterFrame = [&](engine::Engine&, int frame) {
      stepped = frame;
      if (shown) presented = shown->stats().presented;
    };
    std::string error;
    auto window = engine::backend::Window::Open(engine, options, &error);
    if (!window) {
      state.SkipWithError(error.c_str());
      return;
    }
    shown = window.get();
    game::RegisterScenes(engine, content.value());
    game::BuildPersistentServices(engine);
    game::LevelSelection::LevelNo = 0;  // the first level: nothing in it moves by itself
    engine.LoadSceneNow(game::kGameplayScene);
    engine.clock().targetFrameRate = 60;

    Mark idleStart, idleEnd, awayStart, awayEnd;
    auto mark = [&](Mark& m) { m = {CpuSeconds(), WallSeconds(), presented, stepped}; };
    std::thread driver([&] {
      using std::chrono::milliseconds;
      std::this_thread::sleep_for(milliseconds(1500));  // the level appears and settles
      mark(idleStart);
      std::this_thread::sleep_for(milliseconds(3000));
      mark(idleEnd);
      window->PushFocus(false);
      std::this_thread::sleep_for(milliseconds(300));
      mark(awayStart);
      std::this_thread::sleep_for(milliseconds(3000));
      mark(awayEnd);
      window->PushClose();
    });
    window->Run();
    driver.join();

    auto share = [](const Mark& a, const Mark& b) {
      return 100.0 * (b.cpu - a.cpu) / (b.wall - a.wall);
    };
    const double idle = share(idleStart, idleEnd), away = share(awayStart, awayEnd);
    state.counters["idle_cpu_percent"] = idle;
    state.counters["idle_frames_stepped"] = idleEnd.stepped - idleStart.stepped;
    state.counters["idle_frames_drawn"] = idleEnd.presented - idleStart.presented;
    state.counters["away_cpu_percent"] = away;
    state.counters["away_frames_drawn"] = awayEnd.presented - awayStart.presented;
    std::printf(
        "idle level at 60 Hz: %.2f %% of one core, %d frames stepped, %d drawn in %.1f s\n"
        "focus lost: %.2f %% of one core, %d frames stepped, %d drawn in %.1f s\n",
        idle, idleEnd.stepped - idleStart.stepped, idleEnd.presented - idleStart.presented,
        idleEnd.wall - idleStart.wall, away, awayEnd.stepped - awayStart.stepped,
        awayEnd.presented - awayStart.presented, awayEnd.wall - awayStart.wall);
  }
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_VIDEODRIVER");
}
BENCHMARK(BM_IdleWindow)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
