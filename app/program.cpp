#include "app/program.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/check_levels.h"
#include "app/headless_level.h"
#include "engine/backend/headless/headless_runner.h"
#include "engine/core/engine.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/device_services.h"
#include "engine/platform/settings_store.h"
#include "engine/services/services.h"

namespace app {

namespace {

// Headless runs without --frames or --seconds stop after this long.
constexpr double kDefaultHeadlessSeconds = 3.0;
constexpr float kDefaultFrameTime = 1.0f / 60.0f;
constexpr const char* kEmptyScene = "Empty";

volatile std::sig_atomic_t g_stopSignal = 0;
void OnStopSignal(int) {
  g_stopSignal = 1;
}

bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* v = std::getenv(name); v && *v) return true;
  return false;
}

// Until the game's scenes are registered here, the program runs one empty scene.
void RegisterScenes(engine::Engine& engine) {
  engine.scenes().Register(kEmptyScene, [] {});
}

}  // namespace

int RunProgram(const Options& options) {
  if (options.screenshotDir) {
    std::fprintf(stderr, "handline: --screenshot is not built yet\n");
    return 2;
  }
  if (options.checkLevels) return RunCheckLevels(options);
  if (options.level || options.script || options.report) return RunHeadlessLevel(options);

  engine::DataDirResult dir = engine::ResolveDataDir(options.dataDir);
  if (dir) dir = engine::EnsureDataDir(dir.path);
  if (!dir) {
    std::fprintf(stderr, "handline: %s\n", dir.error.c_str());
    return 1;
  }

  bool headless = options.headless;
  if (!headless) {
    if (!HasDisplay()) {
      std::printf(
          "handline: no display ($DISPLAY and $WAYLAND_DISPLAY are unset); "
          "running the headless demo\n");
    } else {
      std::printf("handline: the window is not built yet; running the headless demo\n");
    }
    headless = true;
  }

  engine::Engine engine;
  engine::SettingsStore::Install(engine, dir.path);
  // Ads, consent and analytics answer locally from the data directory; a bad ads.json is
  // an error line and the defaults.
  engine::ConfigureServices(engine, dir.path, options.adsFlags);
  auto& device = engine::DeviceServices::Of(engine);
  if (options.offline) device.forcedReachability = engine::NetworkReachability::NotReachable;
  if (headless) {
    // A headless run never starts a browser; OpenURL still logs what it would open.
    device.urlOpener = [](const std::string&) { return std::string(); };
  }

  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
  engine.AddStageHook(engine::FrameStage::Input, [&engine] {
    if (g_stopSignal) engine.RequestQuit();
  });

  RegisterScenes(engine);
  if (!engine.LoadSceneNow(kEmptyScene)) return 1;

  engine::HeadlessRunner::Options run;
  run.frameTime = options.dt.value_or(kDefaultFrameTime);
  run.maxFrames = options.frames;
  run.maxSeconds = options.seconds;
  if (!run.maxFrames && !run.maxSeconds) run.maxSeconds = kDefaultHeadlessSeconds;
  engine::HeadlessRunner runner(engine, run);
  engine::RunResult result = runner.Run();
  std::printf("handline: ran %d frames (%.3f s) headless, scene \"%s\"; stopped by %s\n",
              result.frames, result.seconds, engine.activeScene().name.c_str(),
              engine::ToString(result.reason));
  return 0;
}

}  // namespace app
