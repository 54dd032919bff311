// Hint and shield end to end: the level controller, the first ad manager and the test ad
// network in one headless engine.
#include <gtest/gtest.h>

#include "tests/ads/hint_shield_scene.h"

namespace adstest {
namespace {

using Strings = std::vector<std::string>;

// Frames in `seconds` of game time at the scene's frame time.
constexpr int FramesIn(double seconds) {
  return static_cast<int>(seconds / kSceneDt + 0.5);
}

TEST(HintShield, AHintWithoutAnAdShowsTheNoRewardPanelAndKeepsTheButton) {
  HintShieldScene scene;
  auto s = InstantAds();
  s.of(engine::ads::AdKind::Rewarded).fill = false;
  scene.network().SetSettings(s);
  scene.Open();
  game::LevelSelection::LevelNo = 1;  // the events carry the index as it is when sent
  scene.gm().HintButtonPressed();
  EXPECT_TRUE(scene.adLoadingPanel->activeSelf());
  scene.Run(FramesIn(3.0) - 1);
  EXPECT_TRUE(scene.adLoadingPanel->activeSelf());
  EXPECT_FALSE(scene.noRewardPanel->activeSelf());
  scene.Run(1);
  EXPECT_FALSE(scene.adLoadingPanel->activeSelf());
  EXPECT_TRUE(scene.noRewardPanel->activeSelf());  // the failure ran inside the request
  scene.Run(FramesIn(2.0) - 1);
  EXPECT_TRUE(scene.noRewardPanel->activeSelf());
  scene.Run(1);
  EXPECT_FALSE(scene.noRewardPanel->activeSelf());
  EXPECT_EQ(scene.events(), (Strings{"Level_Num_0_Playing", "HintButton_Clicked_In_Level_1"}));
  EXPECT_TRUE(scene.hintButton->activeSelf());
  EXPECT_FALSE(scene.Hint().activeSelf());
}

TEST(HintShield, AHintWithARewardShowsTheHintAndTheRewardPanel) {
  HintShieldScene scene;
  scene.Open();
  scene.gm().HintButtonPressed();
  scene.RunSeconds(3.0);
  EXPECT_EQ(scene.network().showCount(), 1);
  EXPECT_FALSE(scene.Hint().activeSelf());
  scene.RunSeconds(1.1);  // the test ad's countdown
  EXPECT_EQ(scene.events(), (Strings{"Level_Num_0_Playing", "HintButton_Clicked_In_Level_0",
                                     "HintButton_Granted_In_Level_0_By_Rewarded_Ad"}));
  EXPECT_TRUE(scene.Hint().activeSelf());
  EXPECT_FALSE(scene.hintButton->activeSelf());
  EXPECT_TRUE(scene.rewardPanel->activeSelf());
  EXPECT_TRUE(scene.engine.log().Contains("Rewarded Video Success"));
  scene.RunSeconds(2.0);
  EXPECT_FALSE(scene.rewardPanel->activeSelf());
  EXPECT_FALSE(scene.noRewardPanel->activeSelf());
}

TEST(HintShield, AnAdClosedBeforeItsRewardGrantsNothingAndShowsNoPanel) {
  HintShieldScene scene;
  scene.Open();
  scene.network().QueueShowOutcome(engine::ads::AdKind::Rewarded,
                                   engine::ads::ShowOutcome::CloseEarly);
  scene.network().QueueShowOutcome(engine::ads::AdKind::Rewarded,
                                   engine::ads::ShowOutcome::FailToShow);
  scene.gm().ProtectionShield();
  scene.RunSeconds(4.0);
  EXPECT_EQ(scene.events(),
            (Strings{"Level_Num_0_Playing", "ProtectionShield_Clicked_In_Level_0"}));
  EXPECT_FALSE(scene.noRewardPanel->activeSelf());
  EXPECT_TRUE(scene.shieldButton->activeSelf());
  // The close reloaded the ad; the next one fails to open: the no-reward panel.
  scene.gm().ProtectionShield();
  scene.RunSeconds(3.0);
  scene.Run(2);
  EXPECT_TRUE(scene.noRewardPanel->activeSelf());
  EXPECT_TRUE(scene.shieldButton->activeSelf());
  EXPECT_TRUE(scene.engine.log().Contains("Rewarded Video Failed"));
}

TEST(HintShield, TheShieldHidesItsButtonShowsNoPanelAndDisarmsObstacles) {
  {
    HintShieldScene unshielded;
    unshielded.Open();
    unshielded.DragAcrossTheWall();
    EXPECT_TRUE(unshielded.gm().IsLevelEnded());
  }
  HintShieldScene scene;
  scene.Open();
  scene.gm().ProtectionShield();
  scene.RunSeconds(4.2);
  EXPECT_EQ(scene.events(), (Strings{"Level_Num_0_Playing", "ProtectionShield_Clicked_In_Level_0",
                                     "ProtectionShield_Granted_In_Level_0_By_Rewarded_Ad"}));
  EXPECT_FALSE(scene.shieldButton->activeSelf());
  EXPECT_FALSE(scene.rewardPanel->activeSelf());
  EXPECT_FALSE(scene.noRewardPanel->activeSelf());
  EXPECT_FALSE(scene.config->failOnObstacle);
  scene.RunSeconds(1.0);  // the ad closes and the application resumes
  scene.DragAcrossTheWall();
  EXPECT_FALSE(scene.gm().IsLevelEnded());
}

TEST(HintShield, TwoPressesASecondApartMakeTwoRequests) {
  HintShieldScene scene;
  auto s = InstantAds();
  s.of(engine::ads::AdKind::Rewarded).fill = false;
  scene.network().SetSettings(s);
  scene.Open();
  const int before = scene.RewardedRequests();
  scene.gm().HintButtonPressed();
  scene.RunSeconds(1.0);
  scene.gm().HintButtonPressed();
  scene.RunSeconds(2.0);
  EXPECT_EQ(scene.RewardedRequests(), before + 1);
  EXPECT_FALSE(scene.adLoadingPanel->activeSelf());  // off when the first wait ends
  scene.RunSeconds(1.0);
  EXPECT_EQ(scene.RewardedRequests(), before + 2);
  scene.RunSeconds(1.0);
  EXPECT_FALSE(scene.noRewardPanel->activeSelf());  // off when the first panel routine ends
  EXPECT_EQ(scene.events(), (Strings{"Level_Num_0_Playing", "HintButton_Clicked_In_Level_0",
                                     "HintButton_Clicked_In_Level_0"}));
}

TEST(HintShield, ALevelEndingDuringTheWaitRequestsNoAd) {
  HintShieldScene scene;
  scene.Open();
  const int shows = scene.network().showCount();
  const int requests = scene.RewardedRequests();
  scene.gm().HintButtonPressed();
  scene.RunSeconds(1.0);
  scene.gm().LevelWin();  // the first win ends the level at once
  scene.RunSeconds(6.0);
  EXPECT_EQ(scene.network().showCount(), shows);
  EXPECT_EQ(scene.RewardedRequests(), requests);
  for (const auto& e : scene.events()) EXPECT_EQ(e.find("Granted"), std::string::npos) << e;
}

// An ending stops the help routines; the panels they had switched on go off with them, so
// none lies over the end panel. Each case ends the level while one panel is up.
TEST(HintShield, AnEndingTakesOffThePanelsOfTheRoutinesItStopped) {
  enum class Help { Hint, Shield };
  enum class Up { Loading, NoReward, Reward };
  struct Case {
    const char* label;
    Help help;
    Up up;
    bool win;
  } cases[] = {
      {"hint loading, won", Help::Hint, Up::Loading, true},
      {"hint loading, failed", Help::Hint, Up::Loading, false},
      {"shield loading, won", Help::Shield, Up::Loading, true},
      {"shield loading, failed", Help::Shield, Up::Loading, false},
      {"hint no reward, won", Help::Hint, Up::NoReward, true},
      {"shield no reward, failed", Help::Shield, Up::NoReward, false},
      {"hint reward, won", Help::Hint, Up::Reward, true},
      {"hint reward, failed", Help::Hint, Up::Reward, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    HintShieldScene scene;
    if (c.up == Up::NoReward) {
      auto s = InstantAds();
      s.of(engine::ads::AdKind::Rewarded).fill = false;
      scene.network().SetSettings(s);
    }
    scene.Open();
    if (c.help == Help::Hint) {
      scene.gm().HintButtonPressed();
    } else {
      scene.gm().ProtectionShield();
    }
    // Into the middle of the panel's time: 1 s of the wait, or 1 s after the answer.
    scene.RunSeconds(c.up == Up::Loading ? 1.0 : c.up == Up::NoReward ? 4.0 : 5.1);
    engine::GameObject& panel = c.up == Up::Loading    ? *scene.adLoadingPanel
                                : c.up == Up::NoReward ? *scene.noRewardPanel
                                                       : *scene.rewardPanel;
    ASSERT_TRUE(panel.activeSelf());
    if (c.win) {
      scene.gm().LevelWin();
    } else {
      scene.gm().LevelFail();
    }
    scene.Run(1);
    EXPECT_FALSE(scene.adLoadingPanel->activeSelf());
    EXPECT_FALSE(scene.noRewardPanel->activeSelf());
    EXPECT_FALSE(scene.rewardPanel->activeSelf());
    EXPECT_TRUE((c.win ? scene.gm().CompletePanel : scene.gm().FailPanel)->activeSelf());
    scene.RunSeconds(6.0);  // nothing switches one back on later
    EXPECT_FALSE(scene.adLoadingPanel->activeSelf() || scene.noRewardPanel->activeSelf() ||
                 scene.rewardPanel->activeSelf());
  }
}

TEST(HintShield, WithoutAnAdManagerARequestEndsAsOneWithoutAnAd) {
  HintShieldScene scene(/*withAdManager=*/false);
  scene.Open();
  scene.gm().HintButtonPressed();
  scene.RunSeconds(3.0);
  EXPECT_TRUE(scene.noRewardPanel->activeSelf());
  EXPECT_TRUE(
      scene.engine.log().Contains("No ad manager is alive; the rewarded ad request is not made"));
}

TEST(HintShield, ARewardArrivingAfterTheSceneWentIsDropped) {
  HintShieldScene scene;
  scene.Open();
  scene.network().SetManual(true);
  scene.gm().HintButtonPressed();
  scene.RunSeconds(3.0);
  ASSERT_TRUE(scene.network().showing());
  scene.engine.RequestSceneLoad("Vorba");  // a reload while the ad shows
  scene.Run(1);
  scene.network().RewardShowing();
  scene.Run(2);
  // The new scene's controller got nothing: its hint stays hidden and no event was sent.
  EXPECT_TRUE(scene.engine.log().Contains("Rewarded Video Success"));
  for (const auto& e : scene.events()) EXPECT_EQ(e.find("Granted"), std::string::npos) << e;
}

TEST(HintShield, TheAdBreakOfTheSecondWinReachesTheManager) {
  HintShieldScene scene;
  engine::PlayerPrefs::SetInt("CompleteInterstitialAd", 1);
  scene.Open();
  scene.gm().LevelWin();
  scene.RunSeconds(3.1);
  EXPECT_EQ(scene.network().showCount(), 1);
  ASSERT_TRUE(scene.network().showing());
  EXPECT_EQ(scene.network().showing()->kind, engine::ads::AdKind::Interstitial);
}

}  // namespace
}  // namespace adstest
