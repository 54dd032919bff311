// Banners of the test ad network on the screen: a labelled strip of the banner's size at its
// anchor, over the game and under a full-screen ad, scaled with the letterbox; hidden and
// destroyed banners are not drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/backend/draw/draw_frame.h"
#include "engine/backend/draw/service_overlay.h"
#include "engine/core/engine.h"
#include "engine/render/screen.h"
#include "engine/services/mobile_ads.h"
#include "engine/services/test_ad_network.h"
#include "scene_fixture.h"

using namespace engine;
using namespace engine::backend;
using ads::AdPosition;
using ads::AdSize;

namespace {

// Renders the play scene with test banners into an off-screen surface, then judges the result by
// single pixels or by comparing whole images. The fixture supplies a quiet engine with a
// zero-latency ad network. Its drawing helper does not advance time, so a requested ad appears
// only after the engine has been stepped. Two further tests need no picture: one checks the
// placement arithmetic, the other the sizes derived from the screen state.
class BannerOverlayTest : public ::testing::Test {
 protected:
  BannerOverlayTest() {
    engine.log().SetSink({});
    fixture::BuildPlayScene(engine);
    ads::AdsSettings s;
    for (auto& k : s.kinds) k.latency = 0;
    network().SetSettings(s);
  }
  ads::TestAdNetwork& network() { return engine.Subsystem<ads::TestAdNetwork>(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(0.1f);
  }
  // Asks for the ad and steps the engine once, which is enough at zero latency. Nothing here
  // checks that the load succeeded, and the caller must hold the returned pointer to keep the
  // banner.
  std::shared_ptr<ads::BannerView> Loaded(AdSize size, AdPosition position) {
    auto view = std::make_shared<ads::BannerView>("test-banner/7", size, position);
    view->LoadAd({});
    Frames(1);
    return view;
  }
  // The surface size is chosen per call, so one engine can be viewed at several scales. A failed
  // PNG write is ignored, as the checks use only the returned surface.
  Surface Draw(int w, int h, const char* keep) {
    Surface s(w, h);
    DrawFrame(engine, s);
    s.WritePng(std::filesystem::temp_directory_path() / keep);  // to look at by hand
    return s;
  }
  // True when the pixel is the strip's light paper colour.
  static bool Strip(Rgba8 p) { return p.r > 235 && p.g > 230 && p.b > 205 && p.b < 240; }
  // A fixture member, so banner pointers local to a test body go out of scope before the engine
  // does.
  Engine engine;
};

// Positions count from the top left of a 540 x 960 screen. A centred 320 wide banner starts at
// (540 - 320) / 2 = 110 and a 50 high one at the bottom starts at 960 - 50 = 910; the centred
// rectangle has y = (960 - 250) / 2 = 355.
TEST(BannerPlacement, EveryAnchorAndSize) {
  struct Case {
    AdSize size;
    AdPosition position;
    BannerRect want;
  } cases[] = {
      {AdSize::Banner, AdPosition::Top, {110, 0, 320, 50}},
      {AdSize::Banner, AdPosition::Bottom, {110, 910, 320, 50}},
      {AdSize::Banner, AdPosition::TopLeft, {0, 0, 320, 50}},
      {AdSize::Banner, AdPosition::TopRight, {220, 0, 320, 50}},
      {AdSize::MediumRectangle, AdPosition::BottomLeft, {0, 710, 300, 250}},
      {AdSize::MediumRectangle, AdPosition::BottomRight, {240, 710, 300, 250}},
      {AdSize::MediumRectangle, AdPosition::Center, {120, 355, 300, 250}},
      {AdSize::SmartBanner, AdPosition::Top, {0, 0, 540, 90}},
  };
  for (const Case& c : cases) {
    BannerRect r = PlaceBanner(c.size, c.position, 540, 960);
    EXPECT_EQ(r.x, c.want.x) << ads::AdPositionName(c.position);
    EXPECT_EQ(r.y, c.want.y) << ads::AdPositionName(c.position);
    EXPECT_EQ(r.w, c.want.w) << ads::AdPositionName(c.position);
    EXPECT_EQ(r.h, c.want.h) << ads::AdPositionName(c.position);
  }
}

TEST(BannerSizes, AdaptiveAndSmartFollowTheScreen) {
  Engine engine;
  auto& screen = engine.Subsystem<ScreenState>();
  AdSize full =
      AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(AdSize::FullWidth);
  EXPECT_EQ(full.Width, 540);
  EXPECT_EQ(full.Height, 84);  // 540 * 50 / 320
  EXPECT_EQ(AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(320).Height, 50);
  EXPECT_EQ(AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(500).Width, 500);
  // In proportion 960 wide would give 960 * 50 / 320 = 150 high, but 15% of 400 caps it at 60.
  screen.width = 960, screen.height = 400;  // landscape: at most 15% of the height
  EXPECT_EQ(
      AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(AdSize::FullWidth).Height,
      60);
  EXPECT_EQ(AdSize::SmartBanner.HeightOn(400), 32);
  EXPECT_EQ(AdSize::SmartBanner.HeightOn(720), 50);
  EXPECT_EQ(AdSize::SmartBanner.HeightOn(960), 90);
}

TEST_F(BannerOverlayTest, ABottomBannerIsDrawnAtItsAnchorOnlyWhileOnTheScreen) {
  Surface game = Draw(540, 960, "handline_banner_none.png");
  auto size = AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(AdSize::FullWidth);
  auto view = std::make_shared<ads::BannerView>("test-banner/7", size, AdPosition::Bottom);
  view->LoadAd({});
  // The load has been requested but no step has run since, so even with zero latency the frame
  // must still match the bare game.
  EXPECT_LT(CompareImages(game, Draw(540, 960, "handline_banner_loading.png"), 8).meanChannelDelta,
            0.5)
      << "nothing shows before the ad has loaded";
  Frames(1);
  ASSERT_TRUE(view->onScreen());

  Surface shown = Draw(540, 960, "handline_banner_bottom.png");
  // The strip covers y from 960 - 84 = 876 down. Rows 940 and 880 fall inside it and row 870 just
  // above; the columns lie near the ends, away from the middle.
  EXPECT_TRUE(Strip(shown.At(500, 960 - 20)));
  EXPECT_TRUE(Strip(shown.At(20, 960 - 80)));
  EXPECT_FALSE(Strip(shown.At(20, 960 - 90))) << "the strip is 84 high";
  EXPECT_FALSE(Strip(shown.At(270, 480)));
  int inked = 0;  // the label
  for (int x = 0; x < 540; ++x)
    if (shown.At(x, 960 - 50).r < 100) ++inked;
  EXPECT_GT(inked, 20);

  // Hide, Show and Destroy are each drawn without a step between, so they must take effect at
  // once.
  view->Hide();
  EXPECT_LT(CompareImages(game, Draw(540, 960, "handline_banner_hidden.png"), 8).meanChannelDelta,
            0.5);
  view->Show();
  EXPECT_TRUE(Strip(Draw(540, 960, "handline_banner_again.png").At(500, 940)));
  view->Destroy();
  EXPECT_LT(CompareImages(game, Draw(540, 960, "handline_banner_gone.png"), 8).meanChannelDelta,
            0.5);
}

TEST_F(BannerOverlayTest, BannersScaleWithTheLetterboxAndLieUnderAFullScreenAd) {
  auto corner = Loaded(AdSize::Banner, AdPosition::TopLeft);
  // A wide surface: the 540 x 960 screen is drawn 0.5 times, centred with bars beside it.
  Surface wide = Draw(1000, 480, "handline_banner_letterbox.png");
  // The scale is the smaller of 1000 / 540 and 480 / 960, so 0.5; the screen becomes 270 wide and
  // starts at x = 365. The banner shrinks to 160 x 25, hence probes at 150 and 170 across, 12 and
  // 30 down.
  const int left = (1000 - 270) / 2;
  EXPECT_TRUE(Strip(wide.At(left + 150, 12)));
  EXPECT_FALSE(Strip(wide.At(left + 170, 12))) << "320 wide at half scale";
  EXPECT_FALSE(Strip(wide.At(left + 150, 30))) << "50 high at half scale";
  EXPECT_EQ(wide.At(left - 5, 12).r, 0) << "the bar beside the screen";

  std::shared_ptr<ads::InterstitialAd> ad;
  ads::InterstitialAd::Load("test-unit/1", {}, [&](auto a, auto) { ad = a; });
  Frames(1);
  ASSERT_TRUE(ad);
  ad->Show();
  Frames(1);
  ASSERT_TRUE(network().showing());
  // The banner still counts as on the screen, so its absence from the picture below comes from
  // drawing order, not from being hidden.
  EXPECT_TRUE(corner->onScreen());
  EXPECT_FALSE(Strip(Draw(540, 960, "handline_banner_under_ad.png").At(150, 30)))
      << "the full-screen ad covers the banner";
}

}  // namespace
