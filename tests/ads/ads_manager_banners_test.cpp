// The second ad manager's 26 banner slots, driven through the slot table that the manager
// itself uses: creation on first show, the load events' flags, re-show without a new load,
// the group hides, the id rotation and the late answer of a replaced view.
#include <optional>
#include <set>

#include "engine/services/mobile_ads.h"
#include "tests/ads/ads_manager_fixture.h"

namespace adstest {
namespace {

using engine::ads::AdPosition;
using engine::ads::BannerView;
using game::AdsManager;
using game::BannerSize;

// Looks a slot up by the text of its name. An unknown name records a non-fatal failure and yields
// the first row, so the caller still gets a valid reference and runs on; its later mismatches then
// concern "bannerViewTop", not the name asked for.
const AdsManager::BannerSlot& SlotNamed(const std::string& name) {
  for (const auto& slot : AdsManager::kBannerSlots)
    if (slot.name == name) return slot;
  ADD_FAILURE() << "no slot " << name;
  return AdsManager::kBannerSlots[0];
}

// Checks the table from two sides: a few rows against literals, then counts over the whole table
// that expose doubled or missing rows.
TEST(AdsManagerSlotTable, HoldsEverySlotOnceWithItsGroup) {
  // A few rows written out, so a slip in the table itself shows.
  struct Row {
    const char* name;
    // The table holds size and position as optionals, while these are plain values. An empty
    // optional compares unequal to a value, so a missing entry fails the check instead of being
    // dereferenced.
    BannerSize size;
    AdPosition position;
    const char* show;
    const char* hide;
  } rows[] = {
      {"bannerViewTop", BannerSize::Standard, AdPosition::Top, "showAdMobBannerTop",
       "hideAdmobTopBanner"},
      {"bannerViewFullAdaptiveBottom", BannerSize::FullWidthAdaptive, AdPosition::Bottom,
       "showAdmobAdpativeBannerBottom", "hideAdmobBottomBanner"},
      {"bannerViewRectangleBottomRight", BannerSize::MediumRectangle, AdPosition::BottomRight,
       "showAdMobRectangleBannerBottomRight", "hideAdmobBottomRightBanner"},
      {"bannerViewCustomWidthAdaptiveTopLeft", BannerSize::Adaptive500, AdPosition::TopLeft,
       "showAdmobAdpativeBannerTopLeftCustomWidth", "hideAdmobTopLeftBanner"},
      {"bannerViewSmartTop", BannerSize::Smart, AdPosition::Top, "showAdmobSmartBannerTop",
       "hideAdmobTopBanner"},
  };
  for (const Row& r : rows) {
    const auto& slot = SlotNamed(r.name);
    EXPECT_EQ(slot.size, r.size) << r.name;
    EXPECT_EQ(slot.position, r.position) << r.name;
    EXPECT_STREQ(slot.showName, r.show) << r.name;
    EXPECT_STREQ(slot.hideName, r.hide) << r.name;
  }
  // Pins both ends of the table, because its order matters as well as its contents; the row-by-row
  // test below compares the order in full.
  EXPECT_STREQ(AdsManager::kBannerSlots.front().name, "bannerViewTop");
  EXPECT_STREQ(AdsManager::kBannerSlots.back().name, "bannerViewSmartTop");
  // The one slot without a show operation. It has no size or position either, so loops over the
  // table must test for that before they dereference those optionals.
  const auto& never = SlotNamed("bannerViewCustomWidthAdaptiveCentre");
  EXPECT_FALSE(never.show || never.size || never.position);

  // A set drops repeats, so 26 names alone would not reveal a doubled row. The group counts do,
  // since they count rows: 5 + 5 + 3 + 3 + 3 + 3 + 4 = 26, the same as the number of distinct
  // names.
  std::set<std::string> names;
  std::set<std::pair<int, int>> combinations;
  std::map<std::string, int> groups;
  for (const auto& slot : AdsManager::kBannerSlots) {
    names.insert(slot.name);
    ++groups[slot.hideName];
    // Testing size alone is enough only while size and position are set together; a row with a
    // size but no position would break the dereference below.
    if (slot.size)
      combinations.insert({static_cast<int>(*slot.size), static_cast<int>(*slot.position)});
  }
  EXPECT_EQ(names.size(), 26u);
  // 26 slots less the one without a size. Two slots with the same size and anchor would collapse
  // into one pair and leave 24.
  EXPECT_EQ(combinations.size(), 25u) << "one slot per size and anchor";
  EXPECT_EQ(groups, (std::map<std::string, int>{{"hideAdmobTopBanner", 5},
                                                {"hideAdmobBottomBanner", 5},
                                                {"hideAdmobTopLeftBanner", 3},
                                                {"hideAdmobTopRightBanner", 3},
                                                {"hideAdmobBottomLeftBanner", 3},
                                                {"hideAdmobBottomRightBanner", 3},
                                                {"hideAdmobCenterBanner", 4}}));
}

// The 26 slots row by row as the game's design gives them, driven through their own show
// and hide operations: the view each show makes (its size and anchor), and which of the seven
// group hides takes it off. Written apart from the manager's own slot table.
TEST_F(AdsManagerTest, EverySlotHasTheSizeAnchorShowAndHideOfItsRow) {
  using engine::ads::AdSize;
  using M = AdsManager;
  // The expected sizes come straight from the ad library rather than from the game's own
  // conversion. The two adaptive ones depend on the current orientation, so they match the views
  // only while it stays the same during the test.
  const AdSize standard = AdSize::Banner, rectangle = AdSize::MediumRectangle,
               smart = AdSize::SmartBanner,
               full = AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(
                   AdSize::FullWidth),
               wide500 = AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(500);
  const auto top = AdPosition::Top, bottom = AdPosition::Bottom, topLeft = AdPosition::TopLeft,
             topRight = AdPosition::TopRight, bottomLeft = AdPosition::BottomLeft,
             bottomRight = AdPosition::BottomRight, centre = AdPosition::Center;
  // Pointers to members let one loop drive every slot through its real fields and operations. A
  // null show goes with an empty size and position, and the loop branches on show before it reads
  // either.
  struct Row {
    const char* name;
    M::View M::*view;
    bool M::*showing;
    std::optional<AdSize> size;
    std::optional<AdPosition> position;
    void (M::*show)();
    void (M::*hide)();
  };
  // The order is part of the test: row i is compared with entry i of the manager's table, and the
  // position in this array also tells which slots must be filled so far.
  const Row rows[] = {
      {"bannerViewTop", &M::bannerViewTop, &M::bannerViewTopShowing, standard, top,
       &M::showAdMobBannerTop, &M::hideAdmobTopBanner},
      {"bannerViewTopLeft", &M::bannerViewTopLeft, &M::bannerViewTopLeftShowing, standard, topLeft,
       &M::showAdMobBannerTopLeft, &M::hideAdmobTopLeftBanner},
      {"bannerViewTopRight", &M::bannerViewTopRight, &M::bannerViewTopRightShowing, standard,
       topRight, &M::showAdMobBannerTopRight, &M::hideAdmobTopRightBanner},
      {"bannerViewCenter", &M::bannerViewCenter, &M::bannerViewCenterShowing, standard, centre,
       &M::showAdMobBannerCenter, &M::hideAdmobCenterBanner},
      {"bannerViewBottom", &M::bannerViewBottom, &M::bannerViewBottomShowing, standard, bottom,
       &M::showAdMobBannerBottom, &M::hideAdmobBottomBanner},
      {"bannerViewBottomLeft", &M::bannerViewBottomLeft, &M::bannerViewBottomLeftShowing, standard,
       bottomLeft, &M::showAdMobBannerBottomLeft, &M::hideAdmobBottomLeftBanner},
      {"bannerViewBottomRight", &M::bannerViewBottomRight, &M::bannerViewBottomRightShowing,
       standard, bottomRight, &M::showAdMobBannerBottomRight, &M::hideAdmobBottomRightBanner},
      {"bannerViewRectangleTop", &M::bannerViewRectangleTop, &M::bannerViewRectangleTopShowing,
       rectangle, top, &M::showAdMobRectangleBannerTop, &M::hideAdmobTopBanner},
      {"bannerViewRectangleTopLeft", &M::bannerViewRectangleTopLeft,
       &M::bannerViewRectangleTopLeftShowing, rectangle, topLeft,
       &M::showAdMobRectangleBannerTopLeft, &M::hideAdmobTopLeftBanner},
      {"bannerViewRectangleTopRight", &M::bannerViewRectangleTopRight,
       &M::bannerViewRectangleTopRightShowing, rectangle, topRight,
       &M::showAdMobRectangleBannerTopRight, &M::hideAdmobTopRightBanner},
      {"bannerViewRectangleCenter", &M::bannerViewRectangleCenter,
       &M::bannerViewRectangleCenterShowing, rectangle, centre, &M::showAdMobRectangleBannerCenter,
       &M::hideAdmobCenterBanner},
      {"bannerViewRectangleBottom", &M::bannerViewRectangleBottom,
       &M::bannerViewRectangleBottomShowing, rectangle, bottom, &M::showAdMobRectangleBannerBottom,
       &M::hideAdmobBottomBanner},
      {"bannerViewRectangleBottomLeft", &M::bannerViewRectangleBottomLeft,
       &M::bannerViewRectangleBottomLeftShowing, rectangle, bottomLeft,
       &M::showAdMobRectangleBannerBottomLeft, &M::hideAdmobBottomLeftBanner},
      {"bannerViewRectangleBottomRight", &M::bannerViewRectangleBottomRight,
       &M::bannerViewRectangleBottomRightShowing, rectangle, bottomRight,
       &M::showAdMobRectangleBannerBottomRight, &M::hideAdmobBottomRightBanner},
      {"bannerViewFullAdaptiveTop", &M::bannerViewFullAdaptiveTop,
       &M::bannerViewFullAdaptiveTopShowing, full, top, &M::showAdmobAdpativeBannerTop,
       &M::hideAdmobTopBanner},
      {"bannerViewFullAdaptiveBottom", &M::bannerViewFullAdaptiveBottom,
       &M::bannerViewFullAdaptiveBottomShowing, full, bottom, &M::showAdmobAdpativeBannerBottom,
       &M::hideAdmobBottomBanner},
      {"bannerViewFullAdaptiveCentre", &M::bannerViewFullAdaptiveCentre,
       &M::bannerViewFullAdaptiveCentreShowing, full, centre, &M::showAdmobAdpativeBannerCenter,
       &M::hideAdmobCenterBanner},
      {"bannerViewCustomWidthAdaptiveTop", &M::bannerViewCustomWidthAdaptiveTop,
       &M::bannerViewCustomWidthAdaptiveTopShowing, wide500, top,
       &M::showAdmobAdpativeBannerTopCustomWidth, &M::hideAdmobTopBanner},
      {"bannerViewCustomWidthAdaptiveTopLeft", &M::bannerViewCustomWidthAdaptiveTopLeft,
       &M::bannerViewCustomWidthAdaptiveTopLeftShowing, wide500, topLeft,
       &M::showAdmobAdpativeBannerTopLeftCustomWidth, &M::hideAdmobTopLeftBanner},
      {"bannerViewCustomWidthAdaptiveTopRight", &M::bannerViewCustomWidthAdaptiveTopRight,
       &M::bannerViewCustomWidthAdaptiveTopRightShowing, wide500, topRight,
       &M::showAdmobAdpativeBannerTopRightCustomWidth, &M::hideAdmobTopRightBanner},
      {"bannerViewCustomWidthAdaptiveCentre", &M::bannerViewCustomWidthAdaptiveCentre,
       &M::bannerViewCustomWidthAdaptiveCentreShowing, std::nullopt, std::nullopt, nullptr,
       &M::hideAdmobCenterBanner},
      {"bannerViewCustomWidthAdaptiveBottom", &M::bannerViewCustomWidthAdaptiveBottom,
       &M::bannerViewCustomWidthAdaptiveBottomShowing, wide500, bottom,
       &M::showAdmobAdpativeBannerBottomCustomWidth, &M::hideAdmobBottomBanner},
      {"bannerViewCustomWidthAdaptiveBottomLeft", &M::bannerViewCustomWidthAdaptiveBottomLeft,
       &M::bannerViewCustomWidthAdaptiveBottomLeftShowing, wide500, bottomLeft,
       &M::showAdmobAdpativeBannerBottomLeftCustomWidth, &M::hideAdmobBottomLeftBanner},
      {"bannerViewCustomWidthAdaptiveBottomRight", &M::bannerViewCustomWidthAdaptiveBottomRight,
       &M::bannerViewCustomWidthAdaptiveBottomRightShowing, wide500, bottomRight,
       &M::showAdmobAdpativeBannerBottomRightCustomWidth, &M::hideAdmobBottomRightBanner},
      {"bannerViewSmartBottom", &M::bannerViewSmartBottom, &M::bannerViewSmartBottomShowing, smart,
       bottom, &M::showAdmobSmartBannerBottom, &M::hideAdmobBottomBanner},
      {"bannerViewSmartTop", &M::bannerViewSmartTop, &M::bannerViewSmartTopShowing, smart, top,
       &M::showAdmobSmartBannerTop, &M::hideAdmobTopBanner},
  };
  // Must list every hide used in the rows. A group left out would go untested as a foreign group,
  // and its banners would never be checked against it.
  void (M::*const groups[])() = {&M::hideAdmobTopBanner,        &M::hideAdmobBottomBanner,
                                 &M::hideAdmobTopLeftBanner,    &M::hideAdmobTopRightBanner,
                                 &M::hideAdmobBottomLeftBanner, &M::hideAdmobBottomRightBanner,
                                 &M::hideAdmobCenterBanner};
  // Fatal, because the loop uses the row index to read the manager's table; with more rows than
  // slots it would run past the end.
  ASSERT_EQ(std::size(rows), AdsManager::kBannerSlots.size());
  auto& m = MakeManager([](AdsManager& a) { a.ShowTestAds = true; });
  for (size_t i = 0; i < std::size(rows); ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(row.name);
    EXPECT_STREQ(AdsManager::kBannerSlots[i].name, row.name) << "the app-open sweep's order";
    if (row.show) {
      (m.*row.show)();
      // Hides leave the views in their slots, so the filled slots grow with the rows. At row 2
      // (bannerViewTopRight) rows 0 to 2 hold a view and 3 to 25 are empty.
      // bannerViewCustomWidthAdaptiveCentre, row 20, stays empty even after its turn because it
      // has no show.
      for (const Row& other : rows)
        EXPECT_EQ(static_cast<bool>(m.*other.view), &other <= &row && other.show != nullptr)
            << other.name << ": only its own slot is filled";
      const auto& view = m.*row.view;
      // Fatal, since the lines below dereference the view.
      ASSERT_TRUE(view);
      EXPECT_EQ(view->size(), *row.size);
      EXPECT_EQ(view->position(), *row.position);
      // The load is answered during an engine step, so the view is on the screen and its flag set
      // only after this frame.
      Frames(1);
      ASSERT_TRUE(view->onScreen() && m.*row.showing);
    } else {
      m.*row.showing = true;  // never filled: only its flag to clear
    }
    // Every other group leaves it; its own group takes it off.
    for (auto group : groups) {
      // Skips the row's own group, which is called last; called here it would clear the flag that
      // the checks below expect to be still set.
      if (group == row.hide) continue;
      (m.*group)();
      EXPECT_TRUE(m.*row.showing);
      // The slot without a show has no view, so only its flag can be checked.
      if (m.*row.view) {
        EXPECT_TRUE((m.*row.view)->onScreen());
      }
    }
    (m.*row.hide)();
    EXPECT_FALSE(m.*row.showing);
    if (m.*row.view) {
      EXPECT_FALSE((m.*row.view)->onScreen());
    }
  }
}

// Drives the slots from the manager's own table and adds what the row test leaves out: the Loaded
// flag, the second show of a loaded slot and the hide of all groups together.
TEST_F(AdsManagerTest, EveryShowOperationFillsItsOwnSlotAndItsGroupHideTakesItOff) {
  auto& m = MakeManager([](AdsManager& a) { a.ShowTestAds = true; });
  for (const auto& slot : AdsManager::kBannerSlots) {
    SCOPED_TRACE(slot.name);
    // Without a show there is no view to test, and the size and position read below would be empty
    // optionals.
    if (!slot.show) continue;
    // Taken before the first show, so the later count covers both shows of this slot: the first
    // makes one request, the second must add none.
    const int before = Requests(AdKind::Banner);
    (m.*slot.show)();
    const auto& view = m.*slot.view;
    ASSERT_TRUE(view);
    EXPECT_EQ(view->position(), *slot.position);
    EXPECT_EQ(view->size(), game::ToAdSize(*slot.size));
    EXPECT_FALSE(m.*slot.loaded) << "the flags wait for the load";
    Frames(1);
    EXPECT_TRUE(m.*slot.loaded && m.*slot.showing);
    EXPECT_TRUE(view->onScreen());
    // Only this slot holds a view and flags from this load.
    for (const auto& other : AdsManager::kBannerSlots)
      if (&other != &slot && m.*other.view == view) ADD_FAILURE() << other.name;

    (m.*slot.hide)();
    EXPECT_FALSE(m.*slot.showing);
    // Hiding clears Showing but keeps Loaded. That is what lets the next show reuse the view
    // instead of requesting another.
    EXPECT_TRUE(m.*slot.loaded);
    EXPECT_FALSE(view->onScreen());
    (m.*slot.show)();
    EXPECT_EQ(m.*slot.view, view) << "a loaded slot shows its view again";
    EXPECT_TRUE(m.*slot.showing && view->onScreen());
    EXPECT_EQ(Requests(AdKind::Banner), before + 1) << "without a new load";
  }
  // Each group hide took the group's earlier banners off too; their shows bring them back.
  for (const auto& slot : AdsManager::kBannerSlots)
    if (slot.show) (m.*slot.show)();
  // After the loop above only the last banner of each of the seven groups was still on the screen.
  // Showing all again brings back the rest: 26 slots less the one without a show.
  EXPECT_EQ(network().bannersOnScreen().size(), 25u);
  // Still one request per slot over the whole test, so the last round of shows loaded nothing.
  EXPECT_EQ(Requests(AdKind::Banner), 25);

  m.hideAllAdmobBanners();
  EXPECT_TRUE(network().bannersOnScreen().empty());
  for (const auto& slot : AdsManager::kBannerSlots) {
    EXPECT_FALSE(m.*slot.showing) << slot.name;
    // The hide takes views off the screen without dropping them. The slot that was never shown has
    // neither a view nor Loaded.
    EXPECT_EQ(static_cast<bool>(m.*slot.view), slot.show != nullptr) << slot.name;
    EXPECT_EQ(m.*slot.loaded, slot.show != nullptr) << slot.name << ": views and Loaded stay";
  }
}

TEST_F(AdsManagerTest, AGroupHideClearsShowingFlagsOfAbsentViews) {
  auto& m = MakeManager();
  // Flags set by hand while no view exists: two from the bottom group and one from the top group
  // as a control. The hide has to clear a flag even where it finds no view to take off.
  m.bannerViewBottomShowing = m.bannerViewSmartBottomShowing = m.bannerViewTopShowing = true;
  m.hideAdmobBottomBanner();
  EXPECT_FALSE(m.bannerViewBottomShowing);
  EXPECT_FALSE(m.bannerViewSmartBottomShowing);
  EXPECT_TRUE(m.bannerViewTopShowing) << "another group";
}

TEST_F(AdsManagerTest, BannerIdsAreTakenInTurn) {
  const std::string sample = AdsManager::kSampleBannerId;
  struct Case {
    const char* name;
    std::vector<std::optional<std::string>> ids;
    bool testMode;
    // Its length also sets how many shows the loop makes.
    std::vector<std::string> used;  // by successive creations
    // The counter is the index of the next id and wraps at the end of the list. Two ids and three
    // creations take it 0, 1, 0, 1; three ids and four creations also end at 1. With no ids or in
    // test mode it does not move.
    int32_t incAfter;
  } cases[] = {
      {"two ids", {"a", "b"}, false, {"a", "b", "a"}, 1},
      {"empty entry uses its turn", {"a", "", "c"}, false, {"a", sample, "c", "a"}, 1},
      {"absent entry uses its turn", {"a", std::nullopt}, false, {"a", sample, "a"}, 1},
      {"no ids", {}, false, {sample, sample}, 0},
      {"test mode", {"a", "b"}, true, {sample, sample, sample}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An engine for each case, so that neither the counter nor the request list carries over from
    // the one before.
    engine::Engine e;
    e.log().SetSink({});
    auto& net = e.Subsystem<engine::ads::TestAdNetwork>();
    auto s = InstantAds();
    // Slots repeat from the third show on. If loads succeeded, show 2 would find the banner of
    // show 0 loaded, put it up again and take no id, and the turn could not be followed.
    s.of(AdKind::Banner).fill = false;  // each show creates anew
    net.SetSettings(s);
    // Declared outside the build scope because the shows run after that scope has closed. The
    // engine owns the component, so the pointer is good as long as this case's engine lives.
    AdsManager* m;
    {
      engine::Engine::BuildScope build(e);
      m = &e.CreateGameObject("AdsManager").AddComponent<AdsManager>();
      m->admobBannerIds = c.ids;
      m->ShowTestAds = c.testMode;
    }
    std::vector<std::string> used;
    for (size_t i = 0; i < c.used.size(); ++i) {
      // Alternate slots: one counter serves them all.
      if (i % 2) {
        m->showAdMobBannerTop();
      } else {
        m->showAdmobAdpativeBannerBottom();
      }
      e.Step(0.02f);
      // Reads the newest request of any kind, so it relies on nothing but the banner shows loading
      // here.
      used.push_back(net.requests().back().adUnitId);
    }
    EXPECT_EQ(used, c.used);
    EXPECT_EQ(m->bannerInc, c.incAfter);
  }
}

TEST_F(AdsManagerTest, AFailedLoadIsReplacedByTheNextShowWithTheNextId) {
  auto& m = MakeManager([](AdsManager& a) { a.admobBannerIds = {"first", "second"}; });
  // Queued before the show, so that the first load takes it. It serves one load only; the second
  // falls back to the fixture's settings and fills.
  network().QueueLoadOutcome(AdKind::Banner, {false, "No fill.", std::nullopt});
  m.showAdmobAdpativeBannerBottom();
  // The id is used up when the view is created, before any answer, so a failed load has spent its
  // turn as well.
  EXPECT_EQ(m.bannerInc, 1);
  Frames(1);
  // A copy of the shared pointer keeps the failed view alive, so it can still be asked whether it
  // was destroyed once the slot holds another.
  auto failed = m.bannerViewFullAdaptiveBottom;
  EXPECT_FALSE(m.bannerViewFullAdaptiveBottomLoaded || m.bannerViewFullAdaptiveBottomShowing);
  m.showAdmobAdpativeBannerBottom();
  EXPECT_TRUE(failed->isDestroyed());
  EXPECT_EQ(m.bannerViewFullAdaptiveBottom->adUnitId(), "second");
  // Two ids, so the second creation wraps the counter from 1 back to 0.
  EXPECT_EQ(m.bannerInc, 0);
  Frames(1);
  EXPECT_TRUE(m.bannerViewFullAdaptiveBottomLoaded && m.bannerViewFullAdaptiveBottomShowing);
  EXPECT_EQ(network().bannersOnScreen().size(), 1u);
}

// Both loads are answered with success, in the order they were requested. The flags staying off
// after the first answer therefore shows that it was ignored, not that it failed.
TEST_F(AdsManagerTest, ALateAnswerOfAReplacedViewChangesNoFlag) {
  auto& m = MakeManager();
  // Loads now wait for AnswerLoad, which leaves room for a second show while the first is still
  // pending.
  network().SetManual(true);
  m.showAdmobAdpativeBannerBottom();
  auto first = m.bannerViewFullAdaptiveBottom;
  m.showAdmobAdpativeBannerBottom();  // before the first has answered
  EXPECT_TRUE(first->isDestroyed());
  // Fatal, because the rest means nothing unless the slot holds a second view.
  ASSERT_NE(m.bannerViewFullAdaptiveBottom, first);
  ASSERT_TRUE(network().AnswerLoad(AdKind::Banner, true));  // the first view's load
  Frames(1);
  EXPECT_FALSE(m.bannerViewFullAdaptiveBottomLoaded || m.bannerViewFullAdaptiveBottomShowing);
  EXPECT_TRUE(network().bannersOnScreen().empty());
  // The load of the view now in the slot. It must still set both flags, which shows that the stale
  // answer did not disturb the slot.
  ASSERT_TRUE(network().AnswerLoad(AdKind::Banner, true));
  Frames(1);
  EXPECT_TRUE(m.bannerViewFullAdaptiveBottomLoaded && m.bannerViewFullAdaptiveBottomShowing);
}

TEST_F(AdsManagerTest, AHideWhileLoadingDoesNotKeepTheLoadedBannerOff) {
  auto& m = MakeManager();
  m.showAdmobAdpativeBannerBottom();
  // Called before any frame, so the load is still open. The hide has only the present state to act
  // on; the load event then sets both flags and the banner comes up. A hide lasts only if it comes
  // after the load.
  m.hideAdmobBottomBanner();
  Frames(1);
  EXPECT_TRUE(m.bannerViewFullAdaptiveBottomLoaded && m.bannerViewFullAdaptiveBottomShowing);
  EXPECT_TRUE(m.bannerViewFullAdaptiveBottom->onScreen());
}

}  // namespace
}  // namespace adstest
