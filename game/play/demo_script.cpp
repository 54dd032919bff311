#include "game/play/demo_script.h"

#include <algorithm>
#include <string>

namespace game {

namespace {

// Seconds of the demo at a 60 Hz frame time. The first scene loads "Splash" after its 3 s
// bar; the splash's Play runs a 3 s bar and a 0.5 s wait; the menu shows its panel 3 s after
// it opens, and each of its scene changes fills a 3 s bar.
constexpr double kLevelStart = 16.0;  // the solution's time 0: the level is up by then

const char* kBeforeLevel =
    "1.5 shot 01-start\n"
    "3.8 shot 02-splash\n"
    "4.0 tap PlayButton\n"
    "5.5 shot 03-splash-loading\n"
    "11.0 shot 04-main-menu\n"
    "11.5 tap PlayButton\n"
    "15.5 shot 05-level\n";

// Offsets from the end of the solution.
const char* kAfterLevel =
    "3.0 shot 06-level-won\n"
    "3.5 tap CompleteMenuButton\n"
    "8.0 shot 07-main-menu-again\n"
    "8.5 tap LevelsButton\n"
    "12.5 shot 08-level-selection\n"
    "13.0 tap BackButton\n"
    "17.0 tap ShopButton\n"
    "21.0 shot 09-shop\n"
    "21.5 end\n";

void Append(Script& script, const char* text, double offset) {
  auto parsed = ParseScript(text, "demo");
  // The texts above are fixed and parse; a change that broke them shows in the demo's test.
  if (!parsed) return;
  for (auto c : parsed.value().commands) {
    c.at.seconds += offset;
    script.commands.push_back(std::move(c));
  }
}

}  // namespace

Script FrontEndDemoScript(const LevelSpec& firstLevel) {
  Script script;
  script.file = "the demo (" + firstLevel.file + ")";
  Append(script, kBeforeLevel, 0);
  Script solution = SolutionScript(firstLevel);
  double solutionEnd = 0;
  for (auto c : solution.commands) {
    c.at.seconds += kLevelStart;
    c.until.seconds += kLevelStart;
    solutionEnd = std::max(solutionEnd, std::max(c.at.seconds, c.until.seconds));
    script.commands.push_back(std::move(c));
  }
  Append(script, kAfterLevel, solutionEnd);
  return script;
}

}  // namespace game
