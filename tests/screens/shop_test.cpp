// The shop of hands: the stored hand restored and stored again on every visit, a hand paid
// for by a rewarded video (the reward stores the hand tapped last, a failed video stores
// nothing), and a stopped clock holding the loading panel.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "front_end_fixture.h"
#include "game/screens/shop_manager.h"

namespace {

using front_test::FrontEnd;

class ShopScene : public FrontEnd {
 protected:
  // Runs the first frame before returning, so callers see the shop already started. The editor's
  // index is set before that frame, to be there when the shop picks its hand.
  game::ShopManager& Open(std::optional<int> editorIndex = std::nullopt, bool withAds = true) {
    RegisterGameScenes();
    // The services outlive a scene change, so a second visit in the same test must not build them
    // again.
    if (withAds && !servicesMade_) {
      game::BuildPersistentServices(engine, content);
      Frames(10);  // the ad manager starts and loads its rewarded video
      servicesMade_ = true;
    }
    FrontEnd::Open(game::kShopScene);
    auto& shop = *Get("ShopManager").GetComponent<game::ShopManager>();
    if (editorIndex) shop.SetDefaultSelectedIndex(*editorIndex);
    Frames(1);
    return shop;
  }
  // The hands whose marker shows.
  std::vector<int> Marked() {
    // Indices count from 0, so the button named Hand 4 is 3 here. The manager is fetched anew
    // because a new visit has its own.
    std::vector<int> out;
    auto& shop = *Get("ShopManager").GetComponent<game::ShopManager>();
    for (size_t i = 0; i < shop.ShopButtons.size(); ++i)
      if (shop.ShopButtons[i]->transform().GetChild(1)->gameObject().activeSelf())
        out.push_back(static_cast<int>(i));
    return out;
  }
  // Gives every kind of ad the same outcome. The tests call it after Open, once the ad manager has
  // started, and before the tap.
  void Shows(engine::ads::ShowOutcome outcome) {
    auto settings = front_test::InstantAds();
    for (auto& k : settings.kinds) k.show = outcome;
    engine.Subsystem<engine::ads::TestAdNetwork>().SetSettings(settings);
  }
  bool servicesMade_ = false;
};

TEST_F(ShopScene, HasOneButtonPerHandSkin) {
  auto& shop = Open();
  ASSERT_EQ(shop.ShopButtons.size(), content->hands->HandsSprites.size());
  EXPECT_EQ(shop.ShopButtons.front()->name(), "Hand 1");
}

TEST_F(ShopScene, AVisitStoresTheStoredHandOrTheEditorsAndMarksIt) {
  Open();
  EXPECT_EQ(engine::PlayerPrefs::GetInt("SelectedHand", -1), 0);
  EXPECT_EQ(Marked(), std::vector<int>{0});

  engine::PlayerPrefs::DeleteAll();
  // With nothing stored, the editor's 2 is used and written back.
  Open(2);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("SelectedHand", -1), 2);
  EXPECT_EQ(Marked(), std::vector<int>{2});

  engine::PlayerPrefs::SetInt("SelectedHand", 99);  // outside the list: kept, nothing marked
  Open(2);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("SelectedHand", -1), 99);
  EXPECT_TRUE(Marked().empty());
}

TEST_F(ShopScene, ARewardedVideoBuysTheHandAfterTheLoadingPanel) {
  Open();
  ASSERT_TRUE(Tap("Hand 4"));
  EXPECT_EQ(events(), std::vector<std::string>{"Hand_3_Clicked_In_Shop"});
  EXPECT_TRUE(Active("AdLoadingPanel"));
  // 149 frames and then one make 150, which is 3 s at 50 frames a second: the end of the panel is
  // pinned to the exact frame.
  Frames(149);
  EXPECT_TRUE(Active("AdLoadingPanel"));
  Frames(1);
  EXPECT_FALSE(Active("AdLoadingPanel"));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("SelectedHand"), 0) << "nothing before the reward";
  Seconds(1);
  EXPECT_TRUE(Active("RewardClaimedPanel"));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("SelectedHand"), 3);
  EXPECT_EQ(Marked(), std::vector<int>{3});
  EXPECT_EQ(events().back(), "Hand_3_Buy_With_Rewarded_AD");
  Seconds(2.1);
  EXPECT_FALSE(Active("RewardClaimedPanel"));
}

TEST_F(ShopScene, TheRewardStoresTheHandTappedLast) {
  Open();
  // The first tap's panel runs out at 3 s, the second's at 4 s. The checks come at 1 + 2.8 = 3.8
  // s, between the two, when one reward has gone out and the second tap has already moved the
  // choice to index 2.
  ASSERT_TRUE(Tap("Hand 2"));
  Seconds(1);
  ASSERT_TRUE(Tap("Hand 3"));
  // The first request's video rewards before the second request is made: it stores hand 3.
  Seconds(2.8);
  EXPECT_EQ(Count("Hand_2_Buy_With_Rewarded_AD"), 1);
  EXPECT_EQ(Count("Hand_1_Buy_With_Rewarded_AD"), 0);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("SelectedHand"), 2);
  EXPECT_EQ(Marked(), std::vector<int>{2});
}

TEST_F(ShopScene, AVideoThatCannotShowStoresNothing) {
  engine::PlayerPrefs::SetInt("SelectedHand", 1);
  Open();
  Shows(engine::ads::ShowOutcome::FailToShow);
  ASSERT_TRUE(Tap("Hand 4"));
  // Just past the 3 s loading panel; the 2.1 s further down then outlast the no-reward panel.
  Seconds(3.1);
  EXPECT_TRUE(Active("NoRewardClaimedPanel"));
  Seconds(2.1);
  EXPECT_FALSE(Active("NoRewardClaimedPanel"));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("SelectedHand"), 1);
  EXPECT_EQ(Marked(), std::vector<int>{1});
  for (const auto& e : events()) EXPECT_NE(e, "Hand_3_Buy_With_Rewarded_AD");
  Open();
  EXPECT_EQ(Marked(), std::vector<int>{1}) << "a new visit shows the stored hand";
}

TEST_F(ShopScene, AVideoClosedEarlyShowsNoPanelAndStoresNothing) {
  Open();
  Shows(engine::ads::ShowOutcome::CloseEarly);
  ASSERT_TRUE(Tap("Hand 2"));
  Seconds(5);
  // An early close counts neither as a reward nor as a failed show, so neither panel may be up.
  EXPECT_FALSE(Active("NoRewardClaimedPanel"));
  EXPECT_FALSE(Active("RewardClaimedPanel"));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("SelectedHand"), 0);
}

TEST_F(ShopScene, WithoutAnAdManagerTheNoRewardPanelShows) {
  Open(std::nullopt, false);
  ASSERT_TRUE(Tap("Hand 2"));
  Seconds(3.1);
  EXPECT_TRUE(Active("NoRewardClaimedPanel"));
  EXPECT_TRUE(Logged("ShopManager: no ad manager; no rewarded video to show"));
}

TEST_F(ShopScene, AStoppedClockHoldsTheLoadingPanel) {
  Open();
  ASSERT_TRUE(Tap("Hand 2"));
  engine::Time::SetTimeScale(0);
  Seconds(10);
  EXPECT_TRUE(Active("AdLoadingPanel"));
  // Shows that the request itself waits for the clock, not only the panel in front of it.
  EXPECT_EQ(engine.Subsystem<engine::ads::TestAdNetwork>().showCount(), 0);
  engine::Time::SetTimeScale(1);
  // The clock stopped right after the tap, so the whole 3 s is still to run.
  Seconds(3.1);
  EXPECT_FALSE(Active("AdLoadingPanel"));
}

}  // namespace
