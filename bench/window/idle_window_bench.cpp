// The window's cost on screens that sit still or barely move, each in a real window (a
// private X server when there is no display) at 60 frames a second: a level where nothing
// moves, the main menu (its Play button's jelly and bubbles), level selection (the pulsing
// Unlock badges), "Night Watch" (a moving obstacle), then the idle level's window after it
// lost focus, as a minimised one does. Prints the share of one core the process used on each
// and the frames stepped and drawn; run it on the release build.
#include <benchmark/benchmark.h>
#include <time.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/backend/draw/surface.h"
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

struct Phase {
  double cpuPercent = 0, seconds = 0;
  int stepped = 0, drawn = 0;
};

Phase Between(const Mark& a, const Mark& b) {
  return {100.0 * (b.cpu - a.cpu) / (b.wall - a.wall), b.wall - a.wall, b.stepped - a.stepped,
          b.presented - a.presented};
}

// The place of the level of that title in the list (the first level when there is none).
int LevelIndex(const game::GameContent& content, const std::string& title) {
  for (size_t i = 0; i < content.levels.size(); ++i)
    if (content.levels[i]->title == title) return static_cast<int>(i);
  return 0;
}

// Opens a window on a fresh engine, lets `enter` choose the screen, waits for it to settle,
// then measures `seconds` of it; with `away`, also the same window after it lost focus.
// With `shot`, what the window shows at the end is written there as a PNG.
bool Measure(const game::GameContentRef& content, const std::function<void(engine::Engine&)>& enter,
             double seconds, Phase& shown, Phase* away, const std::string& shot,
             std::string& error) {
  engine::Engine engine;
  engine.log().SetSink({});
  std::atomic<int> presented{0}, stepped{0};
  engine::backend::Window* window = nullptr;
  engine::backend::WindowOptions options;
  options.audio = false;
  options.afterFrame = [&](engine::Engine&, int frame) {
    stepped = frame;
    if (window) presented = window->stats().presented;
  };
  auto opened = engine::backend::Window::Open(engine, options, &error);
  if (!opened) return false;
  window = opened.get();
  game::RegisterScenes(engine, content);
  game::BuildPersistentServices(engine);
  enter(engine);
  engine.clock().targetFrameRate = 60;

  Mark start, end, awayStart, awayEnd;
  auto mark = [&](Mark& m) { m = {CpuSeconds(), WallSeconds(), presented, stepped}; };
  std::thread driver([&] {
    using std::chrono::duration;
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));  // the screen appears and settles
    mark(start);
    std::this_thread::sleep_for(duration<double>(seconds));
    mark(end);
    if (away) {
      window->PushFocus(false);
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      mark(awayStart);
      std::this_thread::sleep_for(duration<double>(seconds));
      mark(awayEnd);
    }
    window->PushClose();
  });
  window->Run();
  driver.join();
  if (!shot.empty()) {
    engine::backend::Surface picture(1, 1);
    if (window->ReadPresented(picture)) picture.WritePng(shot);
  }
  shown = Between(start, end);
  if (away) *away = Between(awayStart, awayEnd);
  return true;
}

void Print(const char* what, const Phase& p) {
  std::printf("at 60 Hz, %-24s %6.2f %% of one core, %4d frames stepped, %4d drawn in %.1f s\n",
              what, p.cpuPercent, p.stepped, p.drawn, p.seconds);
}

enum Screen { kIdleLevel, kMainMenu, kLevelSelection, kNightWatch };

// One X server for the whole program: the video system, once started, stays connected to it.
fixture::XServer& Display() {
  static fixture::XServer x;
  return x;
}

void BM_Window(benchmark::State& state) {
  if (!Display().ok()) {
    state.SkipWithError("no X server");
    return;
  }
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  auto loaded = game::SharedGameContent();
  if (!loaded) {
    state.SkipWithError(loaded.error().text().c_str());
    return;
  }
  const game::GameContentRef content = loaded.value();
  // A fresh player: every level past the first is locked and offers its Unlock badge.
  const auto dataDir = std::filesystem::temp_directory_path() / "handline_bench_window";
  std::filesystem::remove_all(dataDir);
  std::filesystem::create_directories(dataDir);
  setenv("HANDLINE_DATA_DIR", dataDir.c_str(), 1);

  std::function<void(engine::Engine&)> enter;
  const char* name = "";
  auto level = [](int index) {
    return [index](engine::Engine& engine) {
      game::LevelSelection::LevelNo = index;
      engine.LoadSceneNow(game::kGameplayScene);
    };
  };
  auto scene = [](const char* sceneName) {
    return [sceneName](engine::Engine& engine) { engine.LoadSceneNow(sceneName); };
  };
  switch (state.range(0)) {
    case kIdleLevel:
      name = "idle level";  // the first level: nothing in it moves by itself
      enter = level(0);
      break;
    case kMainMenu:
      name = "main menu, idle";
      enter = scene(game::kMainMenuScene);
      break;
    case kLevelSelection:
      name = "level selection, idle";
      enter = scene(game::kLevelSelectionScene);
      break;
    default:
      name = "\"Night Watch\"";
      enter = level(LevelIndex(*content, "Night Watch"));
      break;
  }
  const double seconds = 5;
  for (auto _ : state) {
    Phase shown, away;
    const bool withAway = state.range(0) == kIdleLevel;
    std::string error;
    // HANDLINE_BENCH_SHOTS=DIR: what each screen showed at its end, to look at.
    std::string shot;
    if (const char* dir = std::getenv("HANDLINE_BENCH_SHOTS"))
      shot = (std::filesystem::path(dir) / ("screen-" + std::to_string(state.range(0)) + ".png"))
                 .string();
    if (!Measure(content, enter, seconds, shown, withAway ? &away : nullptr, shot, error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    Print(name, shown);
    state.counters["cpu_percent"] = shown.cpuPercent;
    state.counters["frames_drawn"] = shown.drawn;
    if (withAway) {
      Print("idle level, focus lost", away);
      state.counters["away_cpu_percent"] = away.cpuPercent;
      state.counters["away_frames_drawn"] = away.drawn;
    }
  }
  std::filesystem::remove_all(dataDir);
  unsetenv("HANDLINE_DATA_DIR");
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_VIDEODRIVER");
}
BENCHMARK(BM_Window)
    ->ArgName("screen")
    ->Arg(kIdleLevel)
    ->Arg(kMainMenu)
    ->Arg(kLevelSelection)
    ->Arg(kNightWatch)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
