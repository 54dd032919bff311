// The command line of the `handline` executable.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool help = false;
  bool headless = false;
  bool offline = false;       // pretend no network interface is up
  bool online = false;        // the window: pretend the network is reachable, whatever it is
  bool checkLevels = false;   // load every level and replay its solution
  bool quickMeasure = false;  // --check-levels: a lighter difficulty measure (the test suite's)
  std::optional<std::string> dataDir;
  std::optional<double> seconds;  // stop after this much time (frames x frame time)
  std::optional<int> frames;      // stop after this many frames
  std::optional<float> dt;        // fixed frame time of headless runs, seconds
  std::optional<int> level;       // start at this level (1 is the first)
  std::optional<std::string> script;
  std::optional<std::string> report;
  std::optional<std::string> screenshotDir;
  std::optional<int> screenshotEvery;  // write every Nth frame (and the last)
  std::optional<std::string> json;     // --check-levels: the difficulty table as JSON
  std::vector<std::string> adsFlags;   // --ads-*: the test ad network and consent settings
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line is good
  explicit operator bool() const { return error.empty(); }
};

// Parses the arguments after the program name. Flags take their value as the next argument
// or after '=' (--frames=10). Each flag may be given once (an --ads-* flag once per name);
// flags that contradict each other, or that the chosen run would ignore, are refused.
ParseResult ParseOptions(const std::vector<std::string>& args);

std::string UsageText();

// Whether --level's index names one of `count` levels; when not, says so on stderr.
bool LevelIndexInRange(int level, int count);

}  // namespace app
