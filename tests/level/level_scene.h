// A headless gameplay scene for the level controller's tests: a camera, one audio source,
// the end panels, the labels, a level parent, the controller and the coin manager, and a
// level list of small templates built in code.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/platform/settings_store.h"
#include "engine/render/camera.h"
#include "engine/services/analytics.h"
#include "engine/ui/text.h"
#include "game/ads/admob_ad_manager.h"
#include "game/controller/drag_hand_2d.h"
#include "game/level/game_manager.h"
#include "game/level/level_data_so.h"
#include "game/level/level_selection.h"
#include "game/level/reward_coins_manager.h"

namespace level_test {

// One frame at 60 frames a second. Tests work out expected values from it, so a change here shifts
// their frame counts.
inline constexpr float kDt = 1.0f / 60.0f;

// What a level template holds besides its playing state and hint object.
struct TemplateShape {
  // These flags also decide child indexes. Without the won object the failed one moves from child
  // 2 to child 1, so LevelChild numbers hold for the full shape only.
  bool wonState = true;
  bool failedState = true;
  bool hintObject = true;
  bool hand = false;  // a hand controller on a child of the level
};

inline engine::AudioClipRef Clip(std::string name) {
  // Long enough to be still sounding whenever a test looks.
  return std::make_shared<engine::AudioClip>(std::move(name), "", 600.0f);
}

struct SceneOptions {
  int levelCount = 3;
  std::vector<int> rewards;  // per level; 300 when not given
  std::vector<bool> hints;   // per level; false when not given
  TemplateShape shape;
  bool testing = false;
  int testingIndex = 0;
  bool secondController = false;
};

// Options with a few fields changed: With([](SceneOptions& o) { o.levelCount = 1; }).
template <class F>
SceneOptions With(F change) {
  // Starts from the defaults, so a test names only the fields it depends on.
  SceneOptions o;
  change(o);
  return o;
}

// Owns the engine and everything a test looks at. The scene builder captures `this`, so the object
// must stay at one address, and the state it resets is shared by the whole process, so use one at
// a time.
class LevelScene {
 public:
  explicit LevelScene(SceneOptions options = SceneOptions()) : options_(std::move(options)) {
    engine.log().SetSink({});
    // Set before any scene is built, so that the first playing event is recorded too.
    engine.Subsystem<engine::Analytics>().SetService(analytics);
    // The selection and the stored values outlive a scene, so each test starts from cleared ones.
    // A test must set its own after this constructor and, where the spawn depends on them, before
    // the first frame.
    game::LevelSelection::LevelNo = 0;
    engine::PlayerPrefs::DeleteAll();
    // Made once here and not in BuildGameplay, so a reload uses the same entries and clips, and a
    // test can edit the list before Open.
    MakeLevelList();
    engine.scenes().Register("Vorba", [this] { BuildGameplay(); });
    engine.scenes().Register("MainMenu", {});
    engine.scenes().Register("LevelSelection", {});
  }

  // Builds the gameplay scene now; the first Step is the controller's first frame.
  void Open() { engine.LoadSceneNow("Vorba"); }
  void Run(int frames, float dt = kDt) {
    for (int i = 0; i < frames; ++i) engine.Step(dt);
  }
  // Rounds to the nearest frame. As a float, 1/60 is slightly too large, so 3.0 / dt falls just
  // under 180 and plain truncation would lose a frame.
  void RunSeconds(double seconds, float dt = kDt) { Run(static_cast<int>(seconds / dt + 0.5), dt); }

  // Valid only after Open, while a controller is registered. It reads the static on each call, so
  // after a reload it gives the new controller; don't keep the reference across one.
  game::GameManager& gm() { return *game::GameManager::Instance; }
  // Needs a spawned level, so at least one frame after Open. With the full shape, 0 is playing, 1
  // won, 2 failed and 3 the hand.
  engine::GameObject& LevelChild(int i) {
    return gm().currentLevel->transform().GetChild(i)->gameObject();
  }
  // The hint object is the playing state's only child, so this needs a shape with hintObject set.
  engine::GameObject& Hint() {
    return gm().currentLevel->transform().GetChild(0)->GetChild(0)->gameObject();
  }
  std::vector<std::string> events() const { return analytics->names(); }
  // Whether some log line holds `part`.
  bool Logged(std::string_view part) {
    for (const auto& line : engine.log().lines())
      if (line.text.find(part) != std::string::npos) return true;
    return false;
  }
  const engine::AudioClipRef& GameplayClip(int i) const {
    return gameplayClips[static_cast<size_t>(i)];
  }

  // Declared first and so destroyed last, after the references and shared data below.
  engine::Engine engine;
  std::shared_ptr<engine::RecordingAnalyticsService> analytics =
      std::make_shared<engine::RecordingAnalyticsService>();
  std::shared_ptr<game::LevelDataSo> levels = std::make_shared<game::LevelDataSo>();
  // One clip per entry in list order, so index i here matches levels->levels[i].
  std::vector<engine::AudioClipRef> gameplayClips, completeClips, failClips;
  engine::AudioClipRef loadingClip = Clip("loading");

  // The scene's objects, set again by every build of the scene.
  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::AudioSource> audio;
  engine::Ref<engine::GameObject> completeLoading, failLoading, ui, hintButton, shieldButton,
      completePanel, failPanel, levelParent;
  engine::Ref<engine::Text> levelLabel, coinsLabel;
  engine::Ref<game::GameManager> controller;
  // Goes up with each build of the gameplay scene; 2 means that it was loaded again.
  int builds = 0;

 private:
  void MakeLevelList() {
    for (int i = 0; i < options_.levelCount; ++i) {
      game::LevelData data;
      std::string name = "Level" + std::to_string(i);
      // The template runs long after this loop has ended, so it captures its own copies of the
      // name and the shape.
      TemplateShape shape = options_.shape;
      data.level = std::make_shared<engine::Template>(
          name, [name, shape](engine::Transform* parent) -> engine::GameObject& {
            engine::GameObject& root = engine::NewGameObject(name, parent);
            // A template stored at another scale; the spawn brings it to 1.
            root.transform().SetLocalScale({2, 2, 2});
            engine::GameObject& playing = engine::NewGameObject("Playing", &root.transform());
            // The order of creation fixes the child indexes that LevelChild and Hint rely on.
            if (shape.hintObject) engine::NewGameObject("Hint", &playing.transform());
            if (shape.wonState) engine::NewGameObject("Won", &root.transform());
            if (shape.failedState) engine::NewGameObject("Failed", &root.transform());
            if (shape.hand)
              engine::NewGameObject("Hand", &root.transform()).AddComponent<game::DragHand2D>();
            return root;
          });
      gameplayClips.push_back(Clip(name + " gameplay"));
      completeClips.push_back(Clip(name + " complete"));
      failClips.push_back(Clip(name + " fail"));
      data.gameplaySound = gameplayClips.back();
      data.completeSound = completeClips.back();
      data.failSound = failClips.back();
      // A list shorter than levelCount is allowed; the remaining entries keep LevelData's own
      // value.
      if (static_cast<size_t>(i) < options_.rewards.size())
        data.FinishrewardCoins = options_.rewards[static_cast<size_t>(i)];
      if (static_cast<size_t>(i) < options_.hints.size())
        data.isHint = options_.hints[static_cast<size_t>(i)];
      levels->levels.push_back(std::move(data));
    }
  }

  engine::GameObject& Panel(const char* name, bool active) {
    engine::GameObject& o = engine::NewGameObject(name);
    o.SetActive(active);
    return o;
  }

  // Runs on every load of the scene and points the members at the new objects, so a test that
  // reads them after a reload sees the current scene.
  void BuildGameplay() {
    ++builds;
    engine::GameObject& cam = engine::NewGameObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 0, -10});
    camera = &cam.AddComponent<engine::Camera>();
    audio = &engine::NewGameObject("Audio").AddComponent<engine::AudioSource>();
    completeLoading = &Panel("CompleteLoadingPanel", false);
    failLoading = &Panel("FailLoadingPanel", false);
    ui = &Panel("UI", true);
    hintButton = &Panel("HintButton", true);
    shieldButton = &Panel("ShieldButton", true);
    completePanel = &Panel("CompletePanel", false);
    failPanel = &Panel("FailPanel", false);
    levelParent = &engine::NewGameObject("Levels");
    // Off the origin on purpose, so a level at local zero differs from one at world zero.
    levelParent->transform().SetPosition({0, -0.5f, 0});
    levelLabel = &engine::NewGameObject("LevelNumber").AddComponent<engine::Text>();
    coinsLabel = &engine::NewGameObject("TotalCoins").AddComponent<engine::Text>();
    // A text no count-up can produce, so a test can tell that the label has not been touched.
    coinsLabel->text = "editor text";

    auto& coins = engine::NewGameObject("RewardCoins").AddComponent<game::RewardCoinsManager>();
    coins.TotalCoins = coinsLabel;

    // Both controllers get the same wiring, so only the order of creation tells them apart.
    int controllers = options_.secondController ? 2 : 1;
    for (int i = 0; i < controllers; ++i) {
      auto& g = engine::NewGameObject("GameManager").AddComponent<game::GameManager>();
      g.levelDataSO = levels;
      g.audioSource = audio;
      g.LoadingSound = loadingClip;
      g.LevelParentFolder = levelParent;
      g.CompleteLoadingPanel = completeLoading;
      g.FailLoadingPanel = failLoading;
      g.UI = ui;
      g.HintButton = hintButton;
      g.ShieldButton = shieldButton;
      g.CompletePanel = completePanel;
      g.FailPanel = failPanel;
      g.levelNumber = levelLabel;
      g.mainCamera = camera;
      g.SetTestingMode(options_.testing, options_.testingIndex);
      // Keeps the first one, which is expected to stay registered.
      if (i == 0) controller = &g;
    }
  }

  SceneOptions options_;
};

}  // namespace level_test
