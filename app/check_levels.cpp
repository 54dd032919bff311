#include "app/check_levels.h"

#include <cstdio>

#include "game/content/game_content.h"
#include "game/play/level_run.h"
#include "game/play/script.h"

namespace app {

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
      continue;
    }
    const auto& r = report.value();
    if (r.won) {
      std::printf("level %zu %s \"%s\": won after %.2f s\n", i + 1, level.file.c_str(),
                  level.title.c_str(), r.seconds);
      continue;
    }
    ++failures;
    std::printf("level %zu %s \"%s\": the solution %s\n", i + 1, level.file.c_str(),
                level.title.c_str(), r.failed ? "fails" : "does not end the level");
    for (const auto& line : r.log)
      if (line.level == engine::LogLevel::Error || line.text.find("FAIL") != std::string::npos)
        std::printf("  %s\n", line.text.c_str());
  }
  std::printf("%zu levels, %d %s\n", levels.size(), failures,
              failures == 1 ? "failure" : "failures");
  return failures == 0 ? 0 : 1;
}

}  // namespace app
