/*
 * Plays one level, or the game from its first scene, without a window, and says how it went. The
 * scripted run and the demo share one path, and a flag picks the script and the stream for the
 * summary. Content, level number, script and schedule are checked first and refused with 2; only
 * then are the data and screenshot folders prepared, where a failure gives 1. RunLevel then plays
 * the script, calling back into the screenshot writer, and its report feeds both the JSON and the
 * summary line.
 */
#include "app/headless_level.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "app/output_files.h"
#include "app/screenshots.h"
#include "engine/platform/data_dir.h"
#include "game/content/game_content.h"
#include "game/level/game_manager.h"
#include "game/play/demo_script.h"
#include "game/play/level_run.h"
#include "game/play/script.h"
#include "game/play/script_schedule.h"

namespace app {

namespace {

// Won is tested before failed, and a run with neither set stopped before the level was decided.
const char* Outcome(const game::RunReport& r) {
  return r.won ? "won" : r.failed ? "failed" : "not ended";
}

// The demo chooses its own script and does not look at options.script; a scripted run without
// --script goes ahead with an empty one.
int Run(const Options& options, bool demo) {
  // The demo keeps no files unless given a folder, and the services' flags need one; a flag
  // it would drop without a word is refused instead.
  if (demo && !options.dataDir && !options.adsFlags.empty()) {
    std::fprintf(stderr,
                 "handline: %s: the headless demo takes --ads-* flags only with --data-dir\n",
                 options.adsFlags.front().c_str());
    return 2;
  }
  // Everything is checked before anything is written (the --report target in main.cpp).
  auto content = game::SharedGameContent();
  if (!content) {
    std::fprintf(stderr, "handline: %s\n", content.error().text().c_str());
    return 2;
  }
  const int count = static_cast<int>(content.value()->levels.size());
  const int level = options.level.value_or(0);
  // Prints its own message, so nothing is added here. It also guards the indexing of the level
  // list below: with no levels at all, even the default index 0 is refused.
  if (!LevelIndexInRange(level, count)) return 2;
  // Without --level the run starts at the first scene, as the game does.
  const bool frontEnd = !options.level;
  game::Script script;
  if (demo) {
    const auto& first = *content.value()->levels[static_cast<size_t>(level)];
    // With frontEnd set there was no --level, so the index is 0 and this is the first level of the
    // list.
    script = frontEnd ? game::FrontEndDemoScript(first) : game::SolutionScript(first);
  } else if (options.script) {
    auto loaded = game::LoadScriptFile(*options.script);
    if (!loaded) {
      std::fprintf(stderr, "handline: %s\n", loaded.error().text().c_str());
      return 2;
    }
    script = std::move(loaded.value());
  }
  if (!demo && !options.screenshotDir) {
    for (const auto& c : script.commands) {
      // Refused at the first "shot", by its line in the script: without a folder run.shot stays
      // unset, and the picture would have nowhere to go.
      if (c.kind != game::ScriptCommand::Kind::Shot) continue;
      std::fprintf(stderr, "handline: %s: line %d: \"shot\" needs --screenshot DIR\n",
                   script.file.c_str(), c.line);
      return 2;
    }
  }
  // Scheduling finds what parsing cannot (a move before its down, touches out of order); it
  // runs here too so that a bad script leaves the data directory untouched.
  if (auto scheduled = game::ScriptSchedule::Make(
          script, options.dt ? *options.dt : game::RunOptions{}.frameTime);
      !scheduled) {
    std::fprintf(stderr, "handline: %s\n", scheduled.error().text().c_str());
    return 2;
  }

  // The demo leaves the player's own files alone unless it is given a folder.
  std::optional<std::filesystem::path> dataDir;
  if (!demo || options.dataDir) {
    engine::DataDirResult dir = engine::ResolveDataDir(options.dataDir);
    // The folder is made only if its path was resolved; either step leaves its error in the same
    // result, so one test below covers both.
    if (dir) dir = engine::EnsureDataDir(dir.path);
    if (!dir) {
      std::fprintf(stderr, "handline: %s\n", dir.error.c_str());
      return 1;
    }
    dataDir = dir.path;
  }
  std::optional<ScreenshotWriter> shots;
  if (options.screenshotDir) {
    std::string error;
    shots = ScreenshotWriter::Make(
        *options.screenshotDir, options.screenshotEvery.value_or(kDefaultScreenshotEvery), &error);
    if (!shots) {
      std::fprintf(stderr, "handline: %s\n", error.c_str());
      return 1;
    }
  }

  game::RunOptions run;
  // Must come before the --frames conversion, which multiplies by this frame time.
  if (options.dt) run.frameTime = *options.dt;
  if (options.seconds) run.seconds = *options.seconds;
  // The run is limited in seconds, so a frame count is turned into time: 120 frames at 1/60 s are
  // 2 s. The command line refuses --seconds together with --frames, so this does not override a
  // given time.
  if (options.frames) run.seconds = *options.frames * run.frameTime;
  // Stays empty for a demo without --data-dir, which is how the run learns to keep no files.
  run.dataDir = dataDir;
  run.echoLog = true;
  run.adsFlags = options.adsFlags;
  run.offline = options.offline;
  run.frontEnd = frontEnd;
  if (shots) {
    // Both callbacks hold the writer by reference. It is a local of this function and RunLevel is
    // done before the function returns, so the reference stays valid for every frame.
    run.afterFrame = [&shots](engine::Engine& e, int frame) { shots->AfterFrame(e, frame); };
    run.shot = [&shots](engine::Engine& e, int, const std::string& name) {
      shots->WriteNamed(e, name);
    };
  }
  auto report = game::RunLevel(content.value(), level, script, run);
  if (!report) {
    std::fprintf(stderr, "handline: %s\n", report.error().text().c_str());
    return 2;
  }
  const auto& r = report.value();
  int code = 0;
  std::string json = r.ToText();
  if (options.report) {
    // A report that cannot be written sets the code but does not return, so the summary and the
    // screenshot count are still printed.
    if (!WriteOutputFile("--report", *options.report, json)) code = 1;
  } else if (!demo) {
    std::fputs(json.c_str(), stdout);
  }
  // A run from the first scene reaches its level through the game, so the index printed is the one
  // in the report. With --level the requested index is printed, next to its label, which is one
  // higher: index 0 is "Level :1".
  if (demo && frontEnd) {
    std::printf(
        "handline: demo: from the first scene through the menu to level %d, \"Level :%lld\" "
        "(%s), played by its stored solution, then the menu, level selection and the shop; ran "
        "%d frames (%.3f s) headless: %s, ending in scene \"%s\"\n",
        r.levelIndex, static_cast<long long>(game::LevelNumber(r.levelIndex)), r.levelFile.c_str(),
        r.frames, r.seconds, Outcome(r), r.scene.c_str());
  } else if (demo) {
    std::printf(
        "handline: demo: level %d, \"Level :%d\" (%s) played by its stored solution, ran %d "
        "frames (%.3f s) headless: %s\n",
        level, level + 1, r.levelFile.c_str(), r.frames, r.seconds, Outcome(r));
  } else if (frontEnd) {
    std::fprintf(stderr,
                 "handline: from the first scene, ran %d frames (%.3f s), scene \"%s\", level %d "
                 "(%s): %s\n",
                 r.frames, r.seconds, r.scene.c_str(), r.levelIndex, r.levelFile.c_str(),
                 Outcome(r));
  } else {
    std::fprintf(stderr, "handline: level %d, \"Level :%d\" (%s) ran %d frames (%.3f s): %s\n",
                 level, level + 1, r.levelFile.c_str(), r.frames, r.seconds, Outcome(r));
  }
  if (shots) {
    // The callbacks return nothing to the run, so a picture that failed to write is noticed only
    // here, after the last frame. The count of those written is still printed.
    if (!shots->error().empty()) {
      std::fprintf(stderr, "handline: %s\n", shots->error().c_str());
      code = 1;
    }
    // A demo's summary goes where the player looks; a scripted run keeps stdout for JSON.
    std::FILE* out = demo ? stdout : stderr;
    std::fprintf(out, "handline: wrote %d screenshots to %s", shots->written(),
                 options.screenshotDir->c_str());
    // With no picture written there is no last file to name.
    if (shots->written() > 0) std::fprintf(out, " (last: %s)", shots->lastFile().c_str());
    std::fputc('\n', out);
  }
  return code;
}

}  // namespace

int RunHeadlessLevel(const Options& options) {
  return Run(options, false);
}

int RunHeadlessDemo(const Options& options) {
  return Run(options, true);
}

}  // namespace app
