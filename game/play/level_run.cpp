/*
 * Plays one level without a player and gathers what happened into a report that can be written as
 * JSON. The script becomes a ScriptPlayer before any engine exists, so a script that cannot be
 * played fails early. Each loop pass then hands that frame's touches to the engine, steps it and
 * offers the caller its callbacks. Winning and failing are not asked of the game: they are read
 * afterwards from the names of the recorded analytics events. LevelSelection::LevelNo and
 * GameManager::Instance are shared static state, so LevelNo is set before the scene loads and both
 * are read before the engine goes away.
 */
#include "game/play/level_run.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/platform/device_services.h"
#include "engine/platform/input.h"
#include "engine/platform/settings_store.h"
#include "engine/render/line_renderer.h"
#include "engine/services/analytics.h"
#include "engine/services/analytics_file.h"
#include "engine/services/services.h"
#include "game/controller/drag_hand_2d.h"
#include "game/level/game_manager.h"
#include "game/level/level_selection.h"
#include "game/play/script_player.h"
#include "game/scenes/scenes.h"

namespace game {

namespace {

// Records every event for the report and passes it on to the file service, when there is one.
class ReportingAnalytics : public engine::AnalyticsService {
 public:
  // Keeps only a reference to `events`, so that vector has to outlive the service.
  ReportingAnalytics(std::vector<RunEvent>& events, std::shared_ptr<engine::AnalyticsService> next)
      : events_(events), next_(std::move(next)) {}
  void LogEvent(std::string_view name) override {
    // nullopt marks an event sent without parameters, which ToJson tells apart from one sent with
    // an empty list.
    events_.push_back({std::string(name), std::nullopt});
    if (next_) next_->LogEvent(name);
  }
  void LogEvent(std::string_view name, std::vector<Parameter> parameters) override {
    // Copied first, because the original vector is moved on to the next service below.
    std::vector<std::pair<std::string, std::string>> copy;
    for (const auto& p : parameters) copy.emplace_back(p.name, p.value);
    events_.push_back({std::string(name), std::move(copy)});
    if (next_) next_->LogEvent(name, std::move(parameters));
  }

 private:
  std::vector<RunEvent>& events_;
  std::shared_ptr<engine::AnalyticsService> next_;
};

// With stopWhenEnded, frames run after the level ended (the ending's first steps).
constexpr int kFramesAfterEnd = 2;

}  // namespace

Result<RunReport> RunLevel(const GameContentRef& content, int levelIndex, const Script& script,
                           const RunOptions& options) {
  double dt = options.frameTime;
  // Written as !(dt > 0) so that NaN is caught along with zero and negative values; infinity needs
  // the second test.
  if (!(dt > 0) || !std::isfinite(dt)) dt = 1.0 / 60.0;
  auto player = ScriptPlayer::Make(script, dt);
  if (!player) return player.error();

  // Declared before the engine and so destroyed after it: the analytics service inside the engine
  // writes into report.events.
  RunReport report;
  report.levelIndex = levelIndex;
  report.frameTime = dt;
  const auto& levels = content->levels;
  // An index outside the list falls back to level 0, so the list must not be empty. The report
  // still keeps the index that was asked for: with 10 levels, index 12 reports levelIndex 12 with
  // the file and title of level 0.
  size_t played = levelIndex >= 0 && static_cast<size_t>(levelIndex) < levels.size()
                      ? static_cast<size_t>(levelIndex)
                      : 0;
  report.levelFile = levels[played]->file;
  report.title = levels[played]->title;

  engine::Engine engine;
  if (!options.echoLog) engine.log().SetSink(nullptr);
  std::shared_ptr<engine::AnalyticsService> file;
  if (options.dataDir) {
    engine::SettingsStore::Install(engine, *options.dataDir);
    file = engine::ConfigureServices(engine, *options.dataDir, options.adsFlags).analytics;
  }
  // Nothing outside the run is started: an address the game opens is only named.
  engine::DeviceServices::Of(engine).urlOpener = [&engine](const std::string& url) {
    engine.log().Info("Headless run: would open URL " + url + "; nothing is started");
    return std::string();
  };
  engine::DeviceServices::Of(engine).forcedReachability =
      options.offline ? engine::NetworkReachability::NotReachable
                      : engine::NetworkReachability::ReachableViaLocalAreaNetwork;
  // Comes after ConfigureServices because it wraps the service returned there. Without a data
  // directory `file` is null and events reach only the report.
  engine.Subsystem<engine::Analytics>().SetService(
      std::make_shared<ReportingAnalytics>(report.events, file));
  RegisterScenes(engine, content);
  if (options.frontEnd) {
    // LevelNo is static, so a value left by an earlier run in the same process would carry over if
    // it were not set here.
    LevelSelection::LevelNo = 0;
    if (!engine.LoadSceneNow(kStartScene))
      return ContentError{content->root.string(), "", "the first scene could not be loaded"};
  } else {
    BuildPersistentServices(engine, content);
    LevelSelection::LevelNo = levelIndex;
    if (!engine.LoadSceneNow(kGameplayScene))
      return ContentError{report.levelFile, "", "the gameplay scene could not be loaded"};
  }

  // Frame counts are worked out in double and kept inside int (the command line refuses
  // times that would not fit; a caller here gets the longest run instead).
  auto frames = [](double n) { return static_cast<int>(std::clamp(n, 1.0, double{INT_MAX})); };
  // An "end" command fixes the length exactly, with no settling time. Otherwise, at 1/60 s a
  // script whose last frame is 120 runs to 120 + 300 = 420.
  int lastFrame = player->endFrame() > 0
                      ? player->endFrame()
                      : frames(player->lastFrame() + std::ceil(kSettleSeconds / dt));
  // An explicit length overrides both the script's "end" and the settling time. The 1e-4 keeps a
  // quotient that rounds to just above a whole number from costing one more frame; zero seconds
  // still gives one frame.
  if (options.seconds) lastFrame = frames(std::ceil(*options.seconds / dt - 1e-4));
  int endedAt = 0;
  auto& input = engine::InputState::Of(engine);
  int frame = 0;
  while (frame < lastFrame && !engine.quitRequested()) {
    ++frame;
    // Touches go in before the step so the game sees them in this same frame. Taps are therefore
    // aimed at the buttons as the previous frame left them.
    input.SetTouches(player->Frame(engine, frame));
    engine.Step(static_cast<float>(dt));
    if (options.afterFrame) options.afterFrame(engine, frame);
    // The names are taken even when there is no callback, so they do not pile up in the player.
    for (const auto& name : player->TakeShots())
      if (options.shot) options.shot(engine, frame, name);
    // Zero can mean "not ended yet" because frames count from 1. A level that ends in frame 200
    // stops the run after frame 202 when stopWhenEnded is set.
    if (!endedAt && GameManager::Instance && GameManager::Instance->IsLevelEnded()) endedAt = frame;
    if (options.stopWhenEnded && endedAt && frame >= endedAt + kFramesAfterEnd) break;
  }
  // Done before the report is filled in, so events and log lines produced by quitting are
  // included.
  engine.NotifyQuit();

  report.frames = frame;
  report.scene = engine.activeScene().name;
  if (options.frontEnd) {
    // The level that was played (or would be next), as LevelNo stands now.
    report.levelIndex = LevelSelection::LevelNo;
    size_t now = report.levelIndex >= 0 && static_cast<size_t>(report.levelIndex) < levels.size()
                     ? static_cast<size_t>(report.levelIndex)
                     : 0;
    report.levelFile = levels[now]->file;
    report.title = levels[now]->title;
  }
  report.seconds = frame * dt;
  // The first ending event says how the level ended; later ones are ignored by the controller.
  for (const auto& e : report.events) {
    // The loop stops at the first match, so `won` and `failed` are never both true.
    // "Level_Num_3_Complete" counts as a win.
    if (e.name.ends_with("_Complete") && e.name.starts_with("Level_Num_")) {
      report.won = true;
      break;
    }
    if (e.name.ends_with("Fail") && e.name.starts_with("Level_Num_")) {
      report.failed = true;
      break;
    }
  }
  // Without a GameManager, as in a scene other than gameplay, the ending events decide.
  report.ended =
      GameManager::Instance ? GameManager::Instance->IsLevelEnded() : (report.won || report.failed);
  if (GameManager::Instance && GameManager::Instance->dragHand2D) {
    // The arm's line runs from the arm start through the anchors to the hand.
    if (auto* line = GameManager::Instance->dragHand2D->GetComponent<engine::LineRenderer>()) {
      const auto& points = line->positions();
      // Skips the first and last point, so 5 points give 3 anchors. Comparing i + 1 with the size
      // avoids the wrap-around of size() - 1 on an empty list.
      for (size_t i = 1; i + 1 < points.size(); ++i) report.anchors.push_back(points[i]);
    }
  }
  report.log = engine.log().lines();
  for (const auto& [key, value] : engine::SettingsStore::Of(engine).values())
    report.settings[key] = value;
  return report;
}

nlohmann::json RunReport::ToJson() const {
  nlohmann::json j;
  j["level"] = LevelNumber(levelIndex);  // as the level label counts
  j["levelNo"] = levelIndex;
  j["levelFile"] = levelFile;
  j["scene"] = scene;
  j["title"] = title;
  j["frameTime"] = frameTime;
  j["frames"] = frames;
  j["seconds"] = seconds;
  j["ended"] = ended;
  j["won"] = won;
  j["failed"] = failed;
  // Set to an array up front so that a run without anchors writes [] and not null; the events, log
  // and settings below do likewise.
  auto& a = j["anchors"] = nlohmann::json::array();
  for (auto p : anchors) a.push_back({p.x, p.y});
  auto& ev = j["events"] = nlohmann::json::array();
  for (const auto& e : events) {
    nlohmann::json item{{"name", e.name}};
    if (e.parameters) {
      auto& params = item["parameters"] = nlohmann::json::array();
      for (const auto& [k, v] : *e.parameters) params.push_back({{"name", k}, {"value", v}});
    }
    ev.push_back(item);
  }
  auto& lines = j["log"] = nlohmann::json::array();
  for (const auto& line : log)
    lines.push_back(
        {{"level", line.level == engine::LogLevel::Error ? "error" : "info"}, {"text", line.text}});
  j["settings"] = nlohmann::json::object();
  for (const auto& [k, v] : settings) j["settings"][k] = v;
  return j;
}

std::string RunReport::ToText() const {
  return ToJson().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace game
