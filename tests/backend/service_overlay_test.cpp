// The stand-ins' screens over the game: a showing test ad covers the frame and closes from
// its close control (early, without the reward); the consent dialog answers from its
// buttons; taps anywhere else while one shows are taken and change nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/backend/draw/draw_frame.h"
#include "engine/backend/draw/service_overlay.h"
#include "engine/core/engine.h"
#include "engine/services/consent.h"
#include "engine/services/mobile_ads.h"
#include "engine/services/test_ad_network.h"
#include "scene_fixture.h"

using namespace engine;
using namespace engine::backend;

namespace {

class ServiceOverlayTest : public ::testing::Test {
 protected:
  ServiceOverlayTest() {
    engine.log().SetSink({});
    fixture::BuildPlayScene(engine);
    ads::AdsSettings s;
    for (auto& k : s.kinds) k.latency = 0;  // rewardDelay 5 s: the countdown stays on screen
    engine.Subsystem<ads::TestAdNetwork>().SetSettings(s);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(0.1f);
  }
  Surface Draw(const char* keep) {
    Surface s(540, 960);
    DrawFrame(engine, s);
    s.WritePng(std::filesystem::temp_directory_path() / keep);  // to look at by hand
    return s;
  }
  // A point of the overlay's top-down layout, as a tap on the screen (y up).
  static Vector2 At(float x, float yDown) { return {x, 960 - yDown}; }
  Engine engine;
};

TEST_F(ServiceOverlayTest, ATestAdCoversTheGameAndItsCloseControlClosesItEarly) {
  Surface game = Draw("handline_overlay_none.png");
  EXPECT_FALSE(ServiceOverlayShowing(engine));
  EXPECT_FALSE(TapServiceOverlay(engine, At(270, 480)));

  std::shared_ptr<ads::RewardedAd> ad;
  ads::RewardedAd::Load("test-unit/42", {}, [&](auto a, auto) { ad = a; });
  Frames(1);
  ASSERT_TRUE(ad);
  int rewards = 0;
  ad->Show([&](ads::Reward) { ++rewards; });
  Frames(2);
  auto showing = engine.Subsystem<ads::TestAdNetwork>().showing();
  ASSERT_TRUE(showing && showing->opened);
  ASSERT_TRUE(ServiceOverlayShowing(engine));

  Surface covered = Draw("handline_overlay_ad.png");
  EXPECT_GT(CompareImages(game, covered, 8).meanChannelDelta, 20) << "the ad covers the frame";
  Rgba8 middle = covered.At(270, 700);  // plain background below the texts
  EXPECT_LT(middle.r, 50);
  EXPECT_LT(middle.b, 60);
  // Text sits in the middle band: the kind's title and the ad-unit id.
  int inked = 0;
  for (int x = 20; x < 520; ++x)
    if (covered.At(x, 345).r > 150) ++inked;
  EXPECT_GT(inked, 30);

  // A tap beside the control is the overlay's own and closes nothing.
  EXPECT_TRUE(TapServiceOverlay(engine, At(270, 480)));
  Frames(1);
  EXPECT_TRUE(engine.Subsystem<ads::TestAdNetwork>().showing());
  EXPECT_TRUE(TapServiceOverlay(engine, At(492, 48)));
  Frames(2);
  EXPECT_FALSE(engine.Subsystem<ads::TestAdNetwork>().showing());
  EXPECT_EQ(rewards, 0) << "closed before the countdown ended";
  EXPECT_FALSE(ServiceOverlayShowing(engine));
  EXPECT_LT(CompareImages(game, Draw("handline_overlay_after.png"), 8).meanChannelDelta, 0.5);
}

TEST_F(ServiceOverlayTest, TheConsentDialogAnswersFromItsButtons) {
  auto dir = std::filesystem::temp_directory_path() /
             ("handline_overlay_consent_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  auto& consent = engine.Subsystem<consent::ConsentService>();
  consent.SetDataDirectory(dir);
  consent.SetSettings({true, ads::ConsentAnswer::Ask, "", ""});
  consent::ConsentInformation::Update({}, [](auto) {});
  Frames(1);
  int dismissed = 0;
  consent::ConsentForm::LoadAndShowConsentFormIfRequired([&](auto) { ++dismissed; });
  Frames(1);
  ASSERT_TRUE(consent.formShowing());

  Surface dialog = Draw("handline_overlay_consent.png");
  Rgba8 card = dialog.At(270, 330);  // inside the card, above its title
  EXPECT_GT(card.r, 240);
  Rgba8 dimmed = dialog.At(10, 900);  // outside: the game, darkened
  EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, 3 * 110);

  EXPECT_TRUE(TapServiceOverlay(engine, At(270, 100)));  // outside the card: nothing
  Frames(1);
  EXPECT_TRUE(consent.formShowing());
  // Accept is the right-hand button at the card's foot.
  EXPECT_TRUE(TapServiceOverlay(engine, At(380, 587)));
  Frames(1);
  EXPECT_FALSE(consent.formShowing());
  EXPECT_EQ(consent.storedAnswer(), consent::StoredAnswer::Accepted);
  EXPECT_EQ(dismissed, 1);
  std::filesystem::remove_all(dir);
}

}  // namespace
