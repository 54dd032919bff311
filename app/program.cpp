#include "app/program.h"

#include <cstdio>
#include <cstdlib>

#include "app/check_levels.h"
#include "app/headless_level.h"
#include "app/window_game.h"
#include "engine/platform/data_dir.h"

namespace app {

namespace {

bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* v = std::getenv(name); v && *v) return true;
  return false;
}

// Without a window: a level from the command line, or the demo.
int RunHeadless(const Options& options) {
  if (options.level || options.script || options.report) return RunHeadlessLevel(options);
  return RunHeadlessDemo(options);
}

}  // namespace

int RunProgram(const Options& options) {
  if (options.checkLevels) return RunCheckLevels(options);
  // A script and a report belong to headless runs, with or without --headless.
  if (options.headless || options.script || options.report) return RunHeadless(options);
  if (!HasDisplay()) {
    std::printf(
        "handline: no display ($DISPLAY and $WAYLAND_DISPLAY are unset); "
        "running the headless demo\n");
    return RunHeadlessDemo(options);
  }

  engine::DataDirResult dir = engine::ResolveDataDir(options.dataDir);
  if (dir) dir = engine::EnsureDataDir(dir.path);
  if (!dir) {
    std::fprintf(stderr, "handline: %s\n", dir.error.c_str());
    return 1;
  }
  if (auto code = RunWindowGame(options, dir.path)) return *code;
  return RunHeadlessDemo(options);
}

}  // namespace app
