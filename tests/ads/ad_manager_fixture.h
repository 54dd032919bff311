// A headless engine with the test ad network and a first ad manager set up as a scene
// builder would set it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/services/consent.h"
#include "engine/services/test_ad_network.h"
#include "game/ads/admob_ad_manager.h"

namespace adstest {

using engine::ads::AdKind;

// With no latency a load is answered within the next few frames, and a whole show, reward and
// close included, fits in the two seconds that tests usually step.
inline engine::ads::AdsSettings InstantAds() {
  engine::ads::AdsSettings s;
  for (auto& k : s.kinds) {
    k.latency = 0;
    k.rewardDelay = 1;
    k.closeDelay = 0.5;
  }
  return s;
}

class AdManagerTest : public ::testing::Test {
 protected:
  // The empty sink does not stop the log from keeping its lines, which the tests read back.
  AdManagerTest() {
    engine.log().SetSink({});
    network().SetSettings(InstantAds());
  }

  engine::ads::TestAdNetwork& network() { return engine.Subsystem<engine::ads::TestAdNetwork>(); }
  engine::consent::ConsentService& consent() {
    return engine.Subsystem<engine::consent::ConsentService>();
  }

  // `setup` runs after the defaults and still inside the build scope, so it can override them and
  // its ids and switches are in place before start-up reads them. Calling this twice puts two
  // managers in one engine.
  game::AdmobAdManager& MakeManager(const std::function<void(game::AdmobAdManager&)>& setup = {}) {
    engine::Engine::BuildScope build(engine);
    auto& m = engine.CreateGameObject("AdmobAdManager").AddComponent<game::AdmobAdManager>();
    m.wantToShowVideoAd = true;
    m.wantToShowRewardedInterstitialAd = true;
    m.showAppOpenAd = true;
    if (setup) setup(m);
    return m;
  }

  // A manager whose start-up has run and whose four first loads have answered.
  game::AdmobAdManager& StartedManager(
      const std::function<void(game::AdmobAdManager&)>& setup = {}) {
    auto& m = MakeManager(setup);
    // With the network in manual mode the loads have been requested by now but not answered; the
    // test answers them itself.
    Frames(6);
    return m;
  }

  void Frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }
  // Runs frames until `seconds` of real time have passed.
  void Seconds(double seconds, float dt = 0.02f) {
    // Adding 0.5 rounds to the nearest frame: 0.12 s at 0.02 s gives 6 frames, even if the
    // division comes out just under 6.
    Frames(static_cast<int>(seconds / dt + 0.5), dt);
  }

  std::vector<AdKind> RequestKinds() {
    std::vector<AdKind> out;
    for (const auto& r : network().requests()) out.push_back(r.kind);
    return out;
  }
  int Requests(AdKind kind) {
    int n = 0;
    for (const auto& r : network().requests()) n += r.kind == kind;
    return n;
  }
  // Searches from the newest request back. The result is a reference, so the fallback is static to
  // outlive the call.
  const std::string& LastRequestId(AdKind kind) {
    static const std::string none;
    const auto& all = network().requests();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
      if (it->kind == kind) return it->adUnitId;
    return none;
  }
  // In the order written, so a test can also check the neighbours of a line.
  std::vector<std::string> LogTexts() {
    std::vector<std::string> out;
    for (const auto& l : engine.log().lines()) out.push_back(l.text);
    return out;
  }
  size_t ErrorCount() {
    size_t n = 0;
    for (const auto& l : engine.log().lines()) n += l.level == engine::LogLevel::Error;
    return n;
  }

  // Built anew for each test, so requests, log lines and the clock start afresh.
  engine::Engine engine;
};

}  // namespace adstest
