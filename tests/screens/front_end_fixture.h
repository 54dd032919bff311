// The game's own scenes in a headless engine: the test ad network answering at once, the
// analytics events recorded, the settings in memory, and helpers to step, find and tap.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/settings_store.h"
#include "engine/services/analytics.h"
#include "engine/services/test_ad_network.h"
#include "engine/ui/button.h"
#include "game/content/game_content.h"
#include "game/level/level_selection.h"
#include "game/scenes/scenes.h"

namespace front_test {

inline constexpr float kDt = 0.02f;  // 50 frames a second: a 1 s wait is 50 frames

inline engine::ads::AdsSettings InstantAds() {
  engine::ads::AdsSettings s;
  for (auto& k : s.kinds) {
    k.latency = 0;
    k.rewardDelay = 0.5;
    k.closeDelay = 0.1;
  }
  return s;
}

class FrontEnd : public ::testing::Test {
 protected:
  FrontEnd() {
    engine.log().SetSink({});
    engine.Subsystem<engine::Analytics>().SetService(analytics);
    engine.Subsystem<engine::ads::TestAdNetwork>().SetSettings(InstantAds());
    engine::PlayerPrefs::DeleteAll();
    game::LevelSelection::LevelNo = 0;
    auto loaded = game::SharedGameContent();
    if (loaded) content = loaded.value();
  }

  void RegisterGameScenes() { game::RegisterScenes(engine, content); }
  void Open(std::string_view scene) { ASSERT_TRUE(engine.LoadSceneNow(scene)) << scene; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kDt);
  }
  void Seconds(double s) { Frames(static_cast<int>(s / kDt + 0.5)); }
  std::string scene() const { return engine.activeScene().name; }

  // The first object of that name in the scene, active or not.
  engine::GameObject* Find(std::string_view name) {
    std::vector<engine::Transform*> stack;
    for (auto* root : engine.RootObjects()) stack.push_back(&root->transform());
    while (!stack.empty()) {
      engine::Transform* t = stack.back();
      stack.pop_back();
      if (t->gameObject().name() == name) return &t->gameObject();
      for (int i = t->childCount() - 1; i >= 0; --i) stack.push_back(t->GetChild(i));
    }
    return nullptr;
  }
  engine::GameObject& Get(std::string_view name) {
    engine::GameObject* go = Find(name);
    EXPECT_NE(go, nullptr) << "no object " << name;
    return go ? *go : engine.CreateGameObject("missing");
  }
  bool Active(std::string_view name) {
    engine::GameObject* go = Find(name);
    return go && go->activeInHierarchy();
  }
  // A tap on the button of that name: false when it would not take it.
  bool Tap(std::string_view name) {
    engine::GameObject* go = Find(name);
    auto* button = go ? go->GetComponent<engine::Button>() : nullptr;
    return button && go->activeInHierarchy() && button->Press();
  }
  std::vector<std::string> events() const { return analytics->names(); }
  int Count(const std::string& event) const {
    int n = 0;
    for (const auto& e : analytics->names()) n += e == event;
    return n;
  }
  bool Logged(std::string_view text) {
    for (const auto& line : engine.log().lines())
      if (line.text == text) return true;
    return false;
  }

  engine::Engine engine;
  std::shared_ptr<engine::RecordingAnalyticsService> analytics =
      std::make_shared<engine::RecordingAnalyticsService>();
  game::GameContentRef content;
};

}  // namespace front_test
