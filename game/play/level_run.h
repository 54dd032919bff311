// One headless play of a level: an engine set up like the program's, the gameplay scene at
// the chosen level, a script played into it frame by frame, and a report of what happened.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/math.h"

namespace engine {
class Engine;
}
#include "game/content/content_error.h"
#include "game/content/game_content.h"
#include "game/play/script.h"

namespace game {

// Seconds a run goes on after the script's last command, so the ending plays out.
inline constexpr double kSettleSeconds = 5.0;

struct RunOptions {
  double frameTime = 1.0 / 60.0;
  // The run's length; without it the run ends 5 s after the script's last command (or at
  // the script's "end").
  std::optional<double> seconds;
  // Settings and the services' files live here; without it the settings are in memory only
  // and analytics events are only recorded for the report.
  std::optional<std::filesystem::path> dataDir;
  // Stop a little after the level has ended (the level check and the benchmark).
  bool stopWhenEnded = false;
  // The program's --ads-* flags, applied over ads.json (they need a data directory).
  std::vector<std::string> adsFlags;
  // The network as the run sees it: reachable unless this says otherwise (or the script's
  // "network off"); the machine's own network is never looked at.
  bool offline = false;
  // Echo log lines to standard error while running.
  bool echoLog = false;
  // Called after every frame (screenshots, probes).
  std::function<void(engine::Engine&, int frame)> afterFrame;
  // Start at the first scene, as the game does, instead of the gameplay scene at a level.
  bool frontEnd = false;
  // Called after a frame for each of its "shot" commands, with the picture's name.
  std::function<void(engine::Engine&, int frame, const std::string& name)> shot;
};

struct RunEvent {
  std::string name;
  std::optional<std::vector<std::pair<std::string, std::string>>> parameters;
};

struct RunReport {
  int levelIndex = 0;  // LevelNo of the run (0-based); from the front end, LevelNo at the end
  std::string scene;   // the scene running when the run stopped
  std::string levelFile;
  std::string title;
  double frameTime = 0;
  int frames = 0;
  double seconds = 0;
  bool ended = false;
  bool won = false;
  bool failed = false;
  std::vector<engine::Vector3> anchors;  // the arm's anchors when the run stopped
  std::vector<RunEvent> events;          // analytics events in the order sent
  std::vector<engine::LogLine> log;
  std::map<std::string, int> settings;

  nlohmann::json ToJson() const;
  // The report as indented JSON text. It never throws: bytes that are not UTF-8 (a file name,
  // anything quoted from outside) are replaced by U+FFFD.
  std::string ToText() const;
};

// `levelIndex` is LevelNo (0-based); an index outside the list plays the first level, as the
// level controller does. With `frontEnd` the run starts at the first scene and LevelNo at 0. A
// script that is wrong for play (a finger lifted that is not down) is an error naming its line.
// An address the game would open (the privacy policy) is named in the log; no program starts.
Result<RunReport> RunLevel(const GameContentRef& content, int levelIndex, const Script& script,
                           const RunOptions& options);

}  // namespace game
