// A headless engine with the test ad network and a second ad manager set up as a scene
// builder would set it, with the device's memory chosen by the test.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/device_services.h"
#include "engine/services/consent.h"
#include "engine/services/test_ad_network.h"
#include "game/ads/ads_manager.h"
#include "tests/ads/ad_manager_fixture.h"

namespace adstest {

class AdsManagerTest : public ::testing::Test {
 protected:
  AdsManagerTest() {
    engine.log().SetSink({});
    network().SetSettings(InstantAds());
    engine::DeviceServices::Of(engine).forcedSystemMemoryMB = 4096;
  }

  engine::ads::TestAdNetwork& network() { return engine.Subsystem<engine::ads::TestAdNetwork>(); }
  engine::consent::ConsentService& consent() {
    return engine.Subsystem<engine::consent::ConsentService>();
  }

  game::AdsManager& MakeManager(const std::function<void(game::AdsManager&)>& setup = {}) {
    engine::Engine::BuildScope build(engine);
    auto& m = engine.CreateGameObject("AdsManager").AddComponent<game::AdsManager>();
    if (setup) setup(m);
    return m;
  }

  void Frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }
  void Seconds(double seconds, float dt = 0.02f) {
    Frames(static_cast<int>(seconds / dt + 0.5), dt);
  }

  std::vector<std::string> RequestIds(AdKind kind) {
    std::vector<std::string> out;
    for (const auto& r : network().requests())
      if (r.kind == kind) out.push_back(r.adUnitId);
    return out;
  }
  int Requests(AdKind kind) { return static_cast<int>(RequestIds(kind).size()); }

  engine::Engine engine;
};

}  // namespace adstest
