/*
 * Replays each level's stored solution in this process, counting those that do not win, then has
 * every level measured and prints the rows as a table, with the JSON file written last. The
 * replays alone decide between exit codes 0 and 1; the measure adds nothing to the failure count.
 * Content that does not load, a failed measure or a file that cannot be written ends the run with
 * 2, whatever the replays said. Both halves use the same loaded content and the same --dt.
 */
#include "app/check_levels.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/measure_levels.h"
#include "app/output_files.h"
#include "game/content/game_content.h"
#include "game/play/difficulty.h"
#include "game/play/level_run.h"
#include "game/play/script.h"

namespace app {

namespace {

// One row per level, for a designer to read the curve.
void PrintDifficultyTable(const std::vector<game::LevelDifficulty>& rows) {
  std::printf("\n%5s  %-24s %7s %6s %5s %4s %4s %6s %7s %7s %6s\n", "level", "title", "anchors",
              "path", "time", "pegs", "obst", "margin", "random", "near", "score");
  for (const auto& d : rows) {
    // A title of 25 characters is cut to 23 plus "~", which fills the 24-wide column; one of
    // exactly 24 is shown whole.
    std::string title = d.title.size() > 24 ? d.title.substr(0, 23) + "~" : d.title;
    // std::to_string writes six decimals, so the first four characters turn 0.123456 into 0.12. A
    // level without a margin shows "-".
    std::string margin = d.margin ? std::to_string(*d.margin).substr(0, 4) : "-";
    std::string random = std::to_string(d.randomWins) + "/" + std::to_string(d.randomDrags);
    std::string near = std::to_string(d.nearWins) + "/" + std::to_string(d.nearSolutions);
    std::printf("%5d  %-24s %7d %6.1f %5.1f %4d %4d %6s %7s %7s %6.1f%s\n", d.levelIndex + 1,
                title.c_str(), d.maxAnchors, d.pathLength, d.time, d.pegs, d.obstacles,
                margin.c_str(), random.c_str(), near.c_str(), d.score,
                d.solutionWins ? "" : "  (solution loses)");
  }
}

}  // namespace

int RunCheckLevels(const Options& options) {
  auto content = game::SharedGameContent();
  if (!content) {
    std::fprintf(stderr, "handline: %s\n", content.error().text().c_str());
    return 2;
  }
  const auto& levels = content.value()->levels;
  int failures = 0;
  for (size_t i = 0; i < levels.size(); ++i) {
    const auto& level = *levels[i];
    game::RunOptions run;
    if (options.dt) run.frameTime = *options.dt;
    run.stopWhenEnded = true;
    auto report =
        game::RunLevel(content.value(), static_cast<int>(i), game::SolutionScript(level), run);
    if (!report) {
      std::printf("level %zu %s: %s\n", i + 1, level.file.c_str(), report.error().text().c_str());
      ++failures;
      // A level whose run gives no report counts as a failure but does not stop the loop, so one
      // pass names every bad level.
      continue;
    }
    const auto& r = report.value();
    if (r.won) {
      std::printf("level %zu %s \"%s\": won after %.2f s\n", i + 1, level.file.c_str(),
                  level.title.c_str(), r.seconds);
      continue;
    }
    ++failures;
    // A run that neither won nor failed ran to its end with the level still undecided.
    std::printf("level %zu %s \"%s\": the solution %s\n", i + 1, level.file.c_str(),
                level.title.c_str(), r.failed ? "fails" : "does not end the level");
    for (const auto& line : r.log)
      if (line.level == engine::LogLevel::Error || line.text.find("FAIL") != std::string::npos)
        std::printf("  %s\n", line.text.c_str());
  }
  std::printf("%zu levels, %d %s\n", levels.size(), failures,
              failures == 1 ? "failure" : "failures");
  // Puts the replay results out before the measure, whose table follows only when every row is in.
  std::fflush(stdout);

  game::DifficultyOptions measure =
      options.quickMeasure ? game::QuickDifficultyOptions() : game::DifficultyOptions{};
  if (options.dt) measure.frameTime = *options.dt;
  auto measured = MeasureLevels(content.value(), measure, MeasureWorkers());
  if (!measured) {
    std::fprintf(stderr, "handline: %s\n", measured.error().text().c_str());
    return 2;
  }
  const auto& rows = measured.value();
  PrintDifficultyTable(rows);

  if (options.json) {
    nlohmann::json table;
    auto& list = table["levels"] = nlohmann::json::array();
    for (const auto& d : rows) list.push_back(d.ToJson());
    // The replace handler swaps invalid UTF-8 for a substitute character; with the default one,
    // dump would throw on such a title.
    if (!WriteOutputFile(
            "--json", *options.json,
            table.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n"))
      return 2;
  }
  return failures == 0 ? 0 : 1;
}

}  // namespace app
