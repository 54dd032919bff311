#include "app/headless_level.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/platform/data_dir.h"
#include "engine/services/atomic_file.h"
#include "game/content/game_content.h"
#include "game/play/level_run.h"
#include "game/play/script.h"

namespace app {

int RunHeadlessLevel(const Options& options) {
  // Everything is checked before anything is written.
  auto content = game::SharedGameContent();
  if (!content) {
    std::fprintf(stderr, "handline: %s\n", content.error().text().c_str());
    return 2;
  }
  const int count = static_cast<int>(content.value()->levels.size());
  const int level = options.level.value_or(1);
  if (level < 1 || level > count) {
    std::fprintf(stderr, "handline: --level %d: there are %d levels (1 to %d)\n", level, count,
                 count);
    return 2;
  }
  game::Script script;
  if (options.script) {
    auto loaded = game::LoadScriptFile(*options.script);
    if (!loaded) {
      std::fprintf(stderr, "handline: %s\n", loaded.error().text().c_str());
      return 2;
    }
    script = std::move(loaded.value());
  }

  engine::DataDirResult dir = engine::ResolveDataDir(options.dataDir);
  if (dir) dir = engine::EnsureDataDir(dir.path);
  if (!dir) {
    std::fprintf(stderr, "handline: %s\n", dir.error.c_str());
    return 1;
  }

  game::RunOptions run;
  if (options.dt) run.frameTime = *options.dt;
  if (options.seconds) run.seconds = *options.seconds;
  if (options.frames) run.seconds = *options.frames * run.frameTime;
  run.dataDir = dir.path;
  run.echoLog = true;
  auto report = game::RunLevel(content.value(), level - 1, script, run);
  if (!report) {
    std::fprintf(stderr, "handline: %s\n", report.error().text().c_str());
    return 2;
  }
  const auto& r = report.value();
  std::string json = r.ToJson().dump(2) + "\n";
  if (options.report) {
    std::string error;
    if (!engine::WriteFileAtomically(*options.report, json, &error)) {
      std::fprintf(stderr, "handline: %s: %s\n", options.report->c_str(), error.c_str());
      return 1;
    }
  } else {
    std::fputs(json.c_str(), stdout);
  }
  std::fprintf(stderr, "handline: level %d (%s) ran %d frames (%.3f s): %s\n", level,
               r.levelFile.c_str(), r.frames, r.seconds,
               r.won      ? "won"
               : r.failed ? "failed"
                          : "not ended");
  return 0;
}

}  // namespace app
