/*
 * Plays the game in a window until the player, a limit or a stop signal ends it. The content and
 * the level index are checked before the engine is made, and the window is opened before scenes
 * are registered, so a missing display costs no scene loading. The frame callback counts time and
 * asks the engine to quit, while the signal handler sets a flag that the window polls.
 */
#include "app/window_game.h"

#include <csignal>
#include <cstdio>
#include <string>

#include "engine/backend/sdl/window.h"
#include "engine/core/engine.h"
#include "engine/platform/device_services.h"
#include "engine/platform/settings_store.h"
#include "engine/services/services.h"
#include "game/content/game_content.h"
#include "game/level/level_selection.h"
#include "game/scenes/scenes.h"

namespace app {

namespace {

// A signal handler may do very little, so it sets this flag and leaves the quitting to the
// window's loop.
volatile std::sig_atomic_t g_stopSignal = 0;
void OnStopSignal(int) {
  g_stopSignal = 1;
}

}  // namespace

std::optional<int> RunWindowGame(const Options& options, const std::filesystem::path& dataDir,
                                 const WindowHooks& hooks) {
  auto content = game::SharedGameContent();
  if (!content) {
    std::fprintf(stderr, "handline: %s\n", content.error().text().c_str());
    return 2;
  }
  const int count = static_cast<int>(content.value()->levels.size());
  if (options.level && !LevelIndexInRange(*options.level, count)) return 2;

  engine::Engine engine;
  engine::SettingsStore::Install(engine, dataDir);
  engine::ConfigureServices(engine, dataDir, options.adsFlags);
  auto& device = engine::DeviceServices::Of(engine);
  if (options.offline) device.forcedReachability = engine::NetworkReachability::NotReachable;
  // Assigned last, so it would win over the offline setting if both flags were set.
  if (options.online)
    device.forcedReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;

  engine::backend::WindowOptions windowOptions;
  // The callback is set up before the window exists, so it reaches the window through this
  // pointer, which stays null until Open has succeeded.
  engine::backend::Window* shown = nullptr;
  // Zero means no limit, here and for the seconds below; when both are given, the one reached
  // first ends the run.
  int frameLimit = options.frames.value_or(0);
  double secondsLimit = options.seconds.value_or(0);
  double played = 0;
  windowOptions.afterFrame = [&](engine::Engine& e, int frame) {
    // Unscaled time is summed, so a change of the game's time scale does not stretch a --seconds
    // limit.
    played += e.clock().unscaledDeltaTime;
    if (hooks.afterFrame && shown) hooks.afterFrame(*shown, e, frame);
    if ((frameLimit > 0 && frame >= frameLimit) || (secondsLimit > 0 && played >= secondsLimit))
      e.RequestQuit();
  };
  // Polled by the window on every turn, also while a minimised window suspends the game.
  windowOptions.stopRequested = [] { return g_stopSignal != 0; };
  std::string error;
  auto window = engine::backend::Window::Open(engine, windowOptions, &error);
  if (!window) {
    std::printf("handline: cannot open a window (%s); running the headless demo\n", error.c_str());
    return std::nullopt;
  }
  shown = window.get();

  // Clears a signal left from an earlier run in the same process, which would otherwise end this
  // one at once.
  g_stopSignal = 0;
  auto previousInt = std::signal(SIGINT, OnStopSignal);
  auto previousTerm = std::signal(SIGTERM, OnStopSignal);

  game::RegisterScenes(engine, content.value());
  if (options.level) {
    // A level from the command line: straight into the gameplay scene.
    game::BuildPersistentServices(engine, content.value());
    // The index counts from 0: index 4 is announced below as level 5.
    game::LevelSelection::LevelNo = *options.level;
    if (!engine.LoadSceneNow(game::kGameplayScene)) {
      std::fprintf(stderr, "handline: the gameplay scene could not be loaded\n");
      return 1;
    }
    std::printf("handline: playing level %d of %d in a window; close it to quit\n",
                *options.level + 1, count);
  } else {
    // As on a phone: the first scene, the splash, the menu.
    game::LevelSelection::LevelNo = 0;
    if (!engine.LoadSceneNow(game::kStartScene)) {
      std::fprintf(stderr, "handline: the first scene could not be loaded\n");
      return 1;
    }
    std::printf("handline: the game is open in a window (%d levels); close it to quit\n", count);
  }
  std::fflush(stdout);

  engine::backend::RunStats stats = window->Run();
  // Puts the earlier handlers back once the loop is over, so a later signal no longer just sets
  // the flag.
  std::signal(SIGINT, previousInt);
  std::signal(SIGTERM, previousTerm);
  std::printf("handline: ran %d frames in the window, scene \"%s\"; settings kept in %s\n",
              stats.frames, engine.activeScene().name.c_str(), dataDir.c_str());
  return 0;
}

}  // namespace app
