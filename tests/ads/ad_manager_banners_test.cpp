// The first ad manager's seven banner slots: creation on first show, re-show with its log
// lines and the top banner's corner hides, the hide operations (all but the bottom-right
// rectangle for the hide-all), and no switch keeping banners off.
#include "engine/services/mobile_ads.h"
#include "tests/ads/ad_manager_fixture.h"

namespace adstest {
namespace {

using engine::ads::AdPosition;
using game::AdmobAdManager;
using game::BannerSize;

// Row i is compared with slot i, so the order of the slot table is fixed here too. The order
// matters elsewhere: the tests below show the slots in table order, and that decides which id a
// slot takes.
TEST(AdmobBannerSlotTable, SizesAnchorsAndShowOperations) {
  struct Row {
    const char* name;
    BannerSize size;
    AdPosition position;
    const char* show;
  } rows[] = {
      {"bannerViewTopLeft", BannerSize::Standard, AdPosition::TopLeft, "ShowAdMobBannerTopLeft"},
      {"bannerViewTopRight", BannerSize::Standard, AdPosition::TopRight, "ShowAdMobBannerTopRight"},
      {"bannerViewRectangleBottomLeft", BannerSize::MediumRectangle, AdPosition::BottomLeft,
       "ShowAdMobRectangleBannerBottomLeft"},
      {"bannerViewRectangleBottomRight", BannerSize::MediumRectangle, AdPosition::BottomRight,
       "ShowAdMobRectangleBannerBottomRight"},
      {"bannerViewFullAdaptiveTop", BannerSize::FullWidthAdaptive, AdPosition::Top,
       "ShowAdmobAdpativeBannerTop"},
      {"bannerViewCustomWidthAdaptiveTop", BannerSize::Adaptive500, AdPosition::Top,
       "ShowAdmobAdpativeBannerTopCustomWidth"},
      {"bannerViewSmartTop", BannerSize::Smart, AdPosition::Top, "ShowAdmobSmartBannerTop"},
  };
  // An assertion that ends the test, because the loop indexes both arrays with the same i.
  ASSERT_EQ(AdmobAdManager::kBannerSlots.size(), std::size(rows));
  for (size_t i = 0; i < std::size(rows); ++i) {
    const auto& slot = AdmobAdManager::kBannerSlots[i];
    EXPECT_STREQ(slot.name, rows[i].name);
    EXPECT_EQ(slot.size, rows[i].size) << rows[i].name;
    EXPECT_EQ(slot.position, rows[i].position) << rows[i].name;
    EXPECT_STREQ(slot.showName, rows[i].show) << rows[i].name;
  }
}

TEST_F(AdManagerTest, EveryBannerShowsEvenWithAdsSwitchedOffAndTheFirstCreationLogsNothing) {
  auto& m = MakeManager([](AdmobAdManager& a) {
    a.stopShowingAds = true;
    a.admobBannerIds = {"b0", "b1"};
  });
  // `slot.show` is a pointer to a member function, so the whole table can be driven without naming
  // the operations.
  for (const auto& slot : AdmobAdManager::kBannerSlots) (m.*slot.show)();
  Frames(2);
  EXPECT_EQ(network().bannersOnScreen().size(), 7u);
  std::vector<std::string> ids;
  for (const auto& slot : AdmobAdManager::kBannerSlots) {
    const auto& view = m.*slot.view;
    ASSERT_TRUE(view) << slot.name;
    EXPECT_EQ(view->position(), slot.position);
    EXPECT_EQ(view->size(), game::ToAdSize(slot.size));
    EXPECT_TRUE(m.*slot.loaded && m.*slot.showing) << slot.name;
    ids.push_back(view->adUnitId());
  }
  // Two ids are handed out in turn, slot i taking id i % 2. The seventh show takes b0 again, which
  // leaves `bannerInc` at 1, the index for the show after it.
  EXPECT_EQ(ids, (std::vector<std::string>{"b0", "b1", "b0", "b1", "b0", "b1", "b0"}));
  EXPECT_EQ(m.bannerInc, 1);
  // The lines of a repeated show, such as TopLeftShow, contain "Show"; a first creation must leave
  // none of them.
  for (const auto& text : LogTexts()) EXPECT_EQ(text.find("Show"), std::string::npos) << text;

  // A failed load leaves the flags false; the next show makes a new view.
  network().QueueLoadOutcome(AdKind::Banner, {false, "No fill.", std::nullopt});
  // A second manager in the same engine. The outcome queued above goes to the next banner load,
  // which is the smart banner's.
  auto& again = MakeManager();
  again.ShowAdmobSmartBannerTop();
  Frames(1);
  // Keeps hold of the first view, so that it can still be asked about once the manager has put
  // another in its place.
  auto failed = again.bannerViewSmartTop;
  EXPECT_FALSE(again.bannerViewSmartTopLoaded || again.bannerViewSmartTopShowing);
  again.ShowAdmobSmartBannerTop();
  // The view that failed is destroyed on replacement, not just let go.
  EXPECT_TRUE(failed->isDestroyed());
}

TEST_F(AdManagerTest, TheTopBannerShownAgainTakesTheCornersOffAndACornerComesBackWithoutALoad) {
  auto& m = MakeManager();
  m.ShowAdMobBannerTopLeft();
  m.ShowAdMobBannerTopRight();
  Frames(1);
  // Both corners are on screen at this point, so a creation that hid them would show up in the
  // flags and in the count of three.
  m.ShowAdmobAdpativeBannerTop();  // created: the corners stay
  Frames(1);
  EXPECT_TRUE(m.bannerViewTopLeftShowing && m.bannerViewTopRightShowing);
  EXPECT_EQ(network().bannersOnScreen().size(), 3u);

  m.ShowAdmobAdpativeBannerTop();  // loaded: shown again, corners off
  EXPECT_FALSE(m.bannerViewTopLeftShowing || m.bannerViewTopRightShowing);
  // Hiding clears Showing but leaves Loaded set, and that is what lets a corner return later
  // without a request.
  EXPECT_TRUE(m.bannerViewTopLeftLoaded && m.bannerViewTopRightLoaded);
  // The flags are the manager's record and `onScreen` is the view's own state; both are checked so
  // that they cannot drift apart.
  EXPECT_FALSE(m.bannerViewTopLeft->onScreen() || m.bannerViewTopRight->onScreen());
  EXPECT_TRUE(m.bannerViewFullAdaptiveTop->onScreen());
  EXPECT_TRUE(engine.log().Contains("TopAdpShow"));

  // Taken before the corner is shown again: an unchanged count proves that the view already loaded
  // came back.
  const size_t requests = network().requests().size();
  m.ShowAdMobBannerTopLeft();
  EXPECT_TRUE(m.bannerViewTopLeftShowing && m.bannerViewTopLeft->onScreen());
  EXPECT_EQ(network().requests().size(), requests);
  EXPECT_TRUE(engine.log().Contains("TopLeftShow"));
  m.ShowAdMobBannerTopRight();
  EXPECT_TRUE(engine.log().Contains("TopRightShow"));
}

TEST_F(AdManagerTest, HideOperationsTakeTheirSlotsOffAndHideAllLeavesTheBottomRightRectangle) {
  auto& m = MakeManager();
  for (const auto& slot : AdmobAdManager::kBannerSlots) (m.*slot.show)();
  Frames(1);
  m.HideAllAdmobBanners();
  ASSERT_EQ(network().bannersOnScreen().size(), 1u);
  // Compared by address, so the banner still on screen must be this very view and not another of
  // the same size.
  EXPECT_EQ(network().bannersOnScreen()[0], m.bannerViewRectangleBottomRight.get());
  EXPECT_TRUE(m.bannerViewRectangleBottomRightShowing);
  for (const auto& slot : AdmobAdManager::kBannerSlots) {
    EXPECT_TRUE(m.*slot.loaded && m.*slot.view) << slot.name << ": views and Loaded stay";
    // The bottom-right rectangle is left out because its Showing flag is still true, as checked
    // above.
    if (slot.view != &AdmobAdManager::bannerViewRectangleBottomRight) {
      EXPECT_FALSE(m.*slot.showing) << slot.name;
    }
  }
  m.HideAdmobBottomRightBanner();
  EXPECT_TRUE(network().bannersOnScreen().empty());

  // `off` lists the Showing flags a hide must clear. Its size is also the number of banners that
  // must leave the screen: three for the top hide, one for a corner or rectangle.
  struct Case {
    void (AdmobAdManager::*hide)();
    std::vector<bool AdmobAdManager::*> off;
  } cases[] = {
      {&AdmobAdManager::HideAdmobTopBanner,
       {&AdmobAdManager::bannerViewFullAdaptiveTopShowing,
        &AdmobAdManager::bannerViewCustomWidthAdaptiveTopShowing,
        &AdmobAdManager::bannerViewSmartTopShowing}},
      {&AdmobAdManager::HideAdmobTopLeftBanner, {&AdmobAdManager::bannerViewTopLeftShowing}},
      {&AdmobAdManager::HideAdmobTopRightBanner, {&AdmobAdManager::bannerViewTopRightShowing}},
      {&AdmobAdManager::HideAdmobBottomLeftBanner,
       {&AdmobAdManager::bannerViewRectangleBottomLeftShowing}},
      {&AdmobAdManager::HideAdmobBottomRightBanner,
       {&AdmobAdManager::bannerViewRectangleBottomRightShowing}},
  };
  // The cases share one manager, so a pass begins by bringing back whatever the case before it
  // hid.
  for (const Case& c : cases) {
    // The top banner first: shown again, it takes the corners off.
    m.ShowAdmobAdpativeBannerTop();
    // The full-width top banner is skipped here. Shown a second time after the corners, it would
    // take them off again and leave five banners instead of seven.
    for (const auto& slot : AdmobAdManager::kBannerSlots)
      if (slot.show != &AdmobAdManager::ShowAdmobAdpativeBannerTop) (m.*slot.show)();
    EXPECT_EQ(network().bannersOnScreen().size(), 7u);
    (m.*c.hide)();
    // For the top hide this is 7 - 3 = 4; for the others 7 - 1 = 6. A hide that also touched a
    // neighbour's slot would give a smaller number.
    EXPECT_EQ(network().bannersOnScreen().size(), 7u - c.off.size());
    for (auto flag : c.off) EXPECT_FALSE(m.*flag);
  }
}

}  // namespace
}  // namespace adstest
