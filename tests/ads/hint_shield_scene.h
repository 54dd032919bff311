// A headless gameplay scene for hint and shield: a persistent first ad manager answered by
// the test ad network, and a level controller whose level holds a hand, a hint object and
// an obstacle wall.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/platform/input.h"
#include "engine/platform/settings_store.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/screen.h"
#include "engine/services/analytics.h"
#include "engine/services/test_ad_network.h"
#include "game/ads/admob_ad_manager.h"
#include "game/controller/drag_hand_2d.h"
#include "game/level/game_manager.h"
#include "game/level/level_data_so.h"
#include "game/level/level_selection.h"
#include "tests/ads/ad_manager_fixture.h"

namespace adstest {

// A dyadic frame time keeps sums of steps exact.
inline constexpr float kSceneDt = 1.0f / 64;
// Used in two forms that must agree: as an index on the wall and as the bit 1 << 9 in the hand's
// obstacle mask.
inline constexpr int kObstacleLayer = 9;

// Construction prepares the settings, levels and ad manager; Open then loads the scene, which
// fills in the camera and panel references. Network settings and preferences are changed between
// the two, and gm, Hint and the touch helpers need Open to have run first.
class HintShieldScene {
 public:
  explicit HintShieldScene(bool withAdManager = true) {
    engine.log().SetSink({});
    engine.Subsystem<engine::Analytics>().SetService(analytics);
    // Preferences and LevelNo below outlive a single scene object, so both are reset here to keep
    // one test from affecting the next.
    engine::PlayerPrefs::DeleteAll();
    engine::LayerMask::DefineLayer(kObstacleLayer, "Obstacle");
    engine::Screen::SetResolution(512, 1024);
    config->obstacleLayer = engine::LayerMask(1u << kObstacleLayer);
    game::LevelSelection::LevelNo = 0;
    network().SetSettings(InstantAds());
    MakeLevels();
    // The builder captures this, so the object must stay at its address while the engine can load
    // the scene. It runs on each load, and a reload points the references at the new objects.
    engine.scenes().Register("Vorba", [this] { BuildGameplay(); });
    if (withAdManager) {
      engine::Engine::BuildScope build(engine);
      auto& m = engine.CreateGameObject("AdmobAdManager").AddComponent<game::AdmobAdManager>();
      m.wantToShowVideoAd = true;
      m.wantToShowRewardedInterstitialAd = true;
      manager = &m;
    }
  }

  // Lets the ad manager start and load, then opens the gameplay scene and spawns the level.
  void Open() {
    // Six frames of 1/64 s, about 0.09 s, for the manager's start and loads. A test that wants no
    // fill has to set that before this call.
    Run(6);
    engine.LoadSceneNow("Vorba");
    Run(1);
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine.Step(kSceneDt);
  }
  // Adding 0.5 rounds to the nearest frame: 4.2 s is 268.8 frames and runs 269, where truncation
  // would run 268.
  void RunSeconds(double seconds) { Run(static_cast<int>(seconds / kSceneDt + 0.5)); }

  engine::ads::TestAdNetwork& network() { return engine.Subsystem<engine::ads::TestAdNetwork>(); }
  // Looked up on each call, so after a reload it gives the new scene's controller.
  game::GameManager& gm() { return *game::GameManager::Instance; }
  engine::GameObject& Hint() {
    // Goes by position: the level root's first child is Playing, and the first child of that is
    // Hint. MakeLevels must keep creating them in that order.
    return gm().currentLevel->transform().GetChild(0)->GetChild(0)->gameObject();
  }
  std::vector<std::string> events() const { return analytics->names(); }
  // Counts the rewarded requests recorded so far, including any made before a button press, so
  // tests compare with a count taken earlier.
  int RewardedRequests() {
    int n = 0;
    for (const auto& r : network().requests()) n += r.kind == engine::ads::AdKind::Rewarded;
    return n;
  }

  // A drag of the hand from (1, 0) across the wall at x = 2.
  void DragAcrossTheWall() {
    Touch(engine::TouchPhase::Began, {1, 0});
    // A single jump over the 0.1 wide wall at x = 2: neither touch point lies in it, only the path
    // between them crosses it.
    Touch(engine::TouchPhase::Moved, {3, 0});
    Run(3);
  }
  // Takes world coordinates and converts them through the scene's camera. The touch is present for
  // exactly one frame and then removed, so the frames run afterwards see no finger.
  void Touch(engine::TouchPhase phase, engine::Vector2 world) {
    engine::Vector3 screen = camera->WorldToScreenPoint({world.x, world.y, 0});
    engine::Touch t{};
    t.position = {screen.x, screen.y};
    t.phase = phase;
    engine::InputState::Of(engine).SetTouches({t});
    engine.Step(kSceneDt);
    engine::InputState::Of(engine).SetTouches({});
  }

  // Declared first, so it is destroyed last, after the references below to objects living in it.
  engine::Engine engine;
  std::shared_ptr<engine::RecordingAnalyticsService> analytics =
      std::make_shared<engine::RecordingAnalyticsService>();
  // Shared by the hands of both levels and by the test, which reads failOnObstacle from it to see
  // the shield's effect. Each scene object makes a new one, so a shield used in one does not
  // disarm obstacles in another.
  game::DragHandConfigRef config = std::make_shared<game::DragHandConfigSO>();
  std::shared_ptr<game::LevelDataSo> levels = std::make_shared<game::LevelDataSo>();
  engine::Ref<game::AdmobAdManager> manager;
  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::GameObject> hintButton, shieldButton, adLoadingPanel, rewardPanel,
      noRewardPanel;

 private:
  void MakeLevels() {
    // Two levels, so that indexes 0 and 1 both exist when a test changes LevelNo.
    for (int i = 0; i < 2; ++i) {
      game::LevelData data;
      std::string name = "Level" + std::to_string(i);
      // The template's function captures this copy of the pointer and not the scene object, so the
      // config lives as long as the template does.
      game::DragHandConfigRef shared = config;
      data.level = std::make_shared<engine::Template>(
          name, [name, shared](engine::Transform* parent) -> engine::GameObject& {
            using engine::NewGameObject;
            engine::GameObject& root = NewGameObject(name, parent);
            engine::GameObject& playing = NewGameObject("Playing", &root.transform());
            engine::Transform* p = &playing.transform();
            NewGameObject("Hint", p).SetActive(false);
            engine::Transform& armStart = NewGameObject("ArmStart", p).transform();
            engine::Transform& pivot = NewGameObject("HandPivot", p).transform();
            // The pivot and the hand image both stand at (1, 0), the point where DragAcrossTheWall
            // puts its first touch.
            pivot.SetPosition({1, 0, 0});
            engine::Transform& image = NewGameObject("HandImage", p).transform();
            image.SetPosition({1, 0, 0});
            engine::Transform& end = NewGameObject("StuckPointEnd", p).transform();
            end.SetPosition({-3, -3, 0});
            engine::GameObject& shield = NewGameObject("Shield", p);
            shield.SetActive(false);
            engine::GameObject& wall = NewGameObject("Wall", p);
            wall.SetLayer(kObstacleLayer);
            wall.transform().SetPosition({2, 0, 0});
            (void)wall.AddComponent<engine::BoxCollider2D>().SetSize({0.1f, 1});
            engine::GameObject& handObject = NewGameObject("DragHand", p);
            handObject.AddComponent<engine::LineRenderer>();
            auto& hand = handObject.AddComponent<game::DragHand2D>();
            hand.config = shared;
            hand.armStart = &armStart;
            hand.handPivot = &pivot;
            hand.handVisual = &image;
            hand.stuckPointEnd = &end;
            hand.ProtectionShieldParticle = &shield;
            NewGameObject("Won", &root.transform());
            NewGameObject("Failed", &root.transform());
            return root;
          });
      levels->levels.push_back(std::move(data));
    }
  }

  engine::GameObject& Panel(const char* name, bool active) {
    engine::GameObject& o = engine::NewGameObject(name);
    o.SetActive(active);
    return o;
  }

  void BuildGameplay() {
    engine::GameObject& cam = engine::NewGameObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 0, -10});
    camera = &cam.AddComponent<engine::Camera>();
    camera->orthographicSize = 16;
    // These five are kept as members because the tests watch them. The controller gets the same
    // objects below; its other panels are reached through gm().
    hintButton = &Panel("HintButton", true);
    shieldButton = &Panel("ShieldButton", true);
    adLoadingPanel = &Panel("AdLoadingPanel", false);
    rewardPanel = &Panel("RewardClaimedPanel", false);
    noRewardPanel = &Panel("NoRewardClaimedPanel", false);
    engine::GameObject& levelParent = engine::NewGameObject("Levels");
    auto& g = engine::NewGameObject("GameManager").AddComponent<game::GameManager>();
    g.levelDataSO = levels;
    g.audioSource = &engine::NewGameObject("Audio").AddComponent<engine::AudioSource>();
    g.LevelParentFolder = &levelParent;
    g.CompleteLoadingPanel = &Panel("CompleteLoadingPanel", false);
    g.FailLoadingPanel = &Panel("FailLoadingPanel", false);
    g.UI = &Panel("UI", true);
    g.CompletePanel = &Panel("CompletePanel", false);
    g.FailPanel = &Panel("FailPanel", false);
    g.HintButton = hintButton;
    g.ShieldButton = shieldButton;
    g.AdLoadingPanel = adLoadingPanel;
    g.RewardClaimedPanel = rewardPanel;
    g.NoRewardClaimedPanel = noRewardPanel;
    g.mainCamera = camera;
  }
};

}  // namespace adstest
