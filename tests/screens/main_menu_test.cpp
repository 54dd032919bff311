// The main menu: its first frame (loading panel up before the counters reset, the stored level
// copied, the banner, the event), the 2 s + 1 s opening held by a stopped clock, its scene
// changes, quitting with the settings saved, and the one address it opens.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "engine/core/time.h"
#include "engine/platform/device_services.h"
#include "engine/services/mobile_ads.h"
#include "front_end_fixture.h"
#include "game/ads/ads_manager.h"
#include "game/screens/main_menu.h"
#include "support/shell.h"

namespace {

using front_test::FrontEnd;

// Notes the ad-break counter when its object is switched on.
class CounterProbe : public engine::Component {
 public:
  // -1 means OnEnable never ran or the key was absent. The first test stores 1 beforehand, so 1
  // here means the panel was switched on before the reset and 0 means after it.
  int seen = -1;
  void OnEnable() override { seen = engine::PlayerPrefs::GetInt("FaildInterstitialAd", -1); }
};

class MainMenuScene : public FrontEnd {
 protected:
  // The callers step the first frame themselves, which leaves them room to add a probe or change
  // loadTime before the menu starts. The reference belongs to the scene just opened.
  game::MainMenu& Open() {
    RegisterGameScenes();
    FrontEnd::Open(game::kMainMenuScene);
    return *Get("MainMenu").GetComponent<game::MainMenu>();
  }
};

TEST_F(MainMenuScene, TheFirstFrameShowsTheLoadingPanelBeforeResettingAndCopiesTheStoredLevel) {
  // Both counters start at 1 and are read back with a default of -1, so a 0 below has to be
  // written by the menu. LevelNo starts at 9 so that the 5 must come from CurrentLevel.
  engine::PlayerPrefs::SetInt("FaildInterstitialAd", 1);
  engine::PlayerPrefs::SetInt("CompleteInterstitialAd", 1);
  engine::PlayerPrefs::SetInt("CurrentLevel", 5);
  game::LevelSelection::LevelNo = 9;
  Open();
  auto& probe = Get("LoadingPanel").AddComponent<CounterProbe>();
  Frames(1);
  EXPECT_EQ(probe.seen, 1) << "the panel came up before the counters were reset";
  EXPECT_TRUE(Active("LoadingPanel"));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("FaildInterstitialAd", -1), 0);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("CompleteInterstitialAd", -1), 0);
  EXPECT_EQ(game::LevelSelection::LevelNo, 5);
  EXPECT_TRUE(Logged("Current Level Loaded: 5"));
  EXPECT_EQ(events(), std::vector<std::string>{"Main_Menu_Open"});
}

TEST_F(MainMenuScene, EveryOpeningResetsAndCopiesAgainAndNoStoredLevelIsZero) {
  Open();
  Frames(1);
  EXPECT_TRUE(Logged("Current Level Loaded: 0"));
  // A leftover 3 would survive if only the first opening copied the level. This test stores no
  // CurrentLevel, so the copy gives 0.
  game::LevelSelection::LevelNo = 3;
  engine::PlayerPrefs::SetInt("CompleteInterstitialAd", 1);
  engine::SceneManager::LoadScene(game::kMainMenuScene);
  // One frame carries out the load, the next is the new scene's first.
  Frames(2);
  EXPECT_EQ(game::LevelSelection::LevelNo, 0);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("CompleteInterstitialAd", -1), 0);
  EXPECT_EQ(Count("Main_Menu_Open"), 2);
}

TEST_F(MainMenuScene, LoadingForTwoSecondsThenTheFadeForOneThenTheMenu) {
  Open();
  struct Moment {
    int frame;  // frames after the first
    bool loading, fade, menu;
  };
  // At 50 frames a second the 2 s wait resumes after exactly 100 frames, the 1 s call 50 later.
  const Moment moments[] = {
      {0, true, false, false},   {99, true, false, false},  {100, false, true, false},
      {149, false, true, false}, {150, false, false, true},
  };
  Frames(1);
  int at = 0;
  for (const Moment& m : moments) {
    // Steps only the difference from the row before, so the rows must stay in ascending order:
    // from 99 to 100 it is one frame.
    Frames(m.frame - at);
    at = m.frame;
    SCOPED_TRACE(m.frame);
    EXPECT_EQ(Active("LoadingPanel"), m.loading);
    EXPECT_EQ(Active("FadeImage"), m.fade);
    EXPECT_EQ(Active("MainenuPanel"), m.menu);
  }
  EXPECT_TRUE(Logged("MainMenu: no ad manager; the menu opens without a full-screen ad"));
  EXPECT_TRUE(Logged("MainMenu: no second ad manager; the menu opens without its banner"));
}

TEST_F(MainMenuScene, AStoppedClockHoldsTheOpening) {
  Open();
  Frames(1);
  // The stop comes right after the first frame, so all of the 2 s wait is still to run: 20 s pass
  // without using any of it, then 100 frames bring the fade.
  engine::Time::SetTimeScale(0);
  Seconds(20);
  EXPECT_TRUE(Active("LoadingPanel"));
  EXPECT_FALSE(Active("MainenuPanel"));
  engine::Time::SetTimeScale(1);
  Frames(100);
  EXPECT_TRUE(Active("FadeImage"));
  // A second stop during the fade, since the last 1 s is a separate delayed call that has to hold
  // too.
  engine::Time::SetTimeScale(0);
  Seconds(20);
  EXPECT_FALSE(Active("MainenuPanel"));
  engine::Time::SetTimeScale(1);
  Frames(50);
  EXPECT_TRUE(Active("MainenuPanel"));
}

TEST_F(MainMenuScene, WithBothAdManagersTheBannerAndTheFullScreenAdAreAskedFor) {
  game::BuildPersistentServices(engine, content);
  Frames(10);  // both managers start and load
  auto& network = engine.Subsystem<engine::ads::TestAdNetwork>();
  Open();
  Frames(1);
  EXPECT_FALSE(network.banners().empty()) << "the bottom banner";
  // The wait ends 100 frames after the first; the 10 to spare let the ad show. Another 50 then
  // pass the 150 at which the menu appears.
  Frames(110);
  EXPECT_EQ(network.showCount(), 1);
  Frames(50);
  EXPECT_TRUE(Active("MainenuPanel"));
}

TEST_F(MainMenuScene, ItsButtonsChangeSceneBehindTheBar) {
  struct Case {
    const char* button;
    const char* scene;
  };
  for (Case c :
       {Case{"PlayButton", game::kGameplayScene}, Case{"LevelsButton", game::kLevelSelectionScene},
        Case{"ShopButton", game::kShopScene}}) {
    SCOPED_TRACE(c.button);
    auto& menu = Open();
    menu.loadTime = 1.0f;
    Frames(151);
    ASSERT_TRUE(Tap(c.button));
    EXPECT_TRUE(Active("LoadingPanel"));
    // 50 steps of 0.02 s are not yet enough to change the scene at a loadTime of 1 s; the two
    // frames after them cover the end of the bar and the load.
    Frames(50);
    EXPECT_EQ(scene(), game::kMainMenuScene);
    Frames(2);
    EXPECT_EQ(scene(), c.scene);
  }
  // With no load time the bar is full and the load asked for inside the call.
  auto& menu = Open();
  menu.loadTime = 0;
  Frames(1);
  // Called directly, since one frame into the opening the menu panel with its buttons is not up
  // yet.
  menu.SceneChange(game::kShopScene);
  EXPECT_FLOAT_EQ(menu.fillBar->fillAmount, 1);
  Frames(1);
  EXPECT_EQ(scene(), game::kShopScene);
}

TEST_F(MainMenuScene, SettingsOpensAndClosesItsPanel) {
  Open();
  Frames(151);
  ASSERT_TRUE(Tap("SettingsButton"));
  EXPECT_TRUE(Active("SettingsContent"));
  ASSERT_TRUE(Tap("CloseSettingsButton"));
  EXPECT_FALSE(Active("SettingsPanel"));
}

TEST_F(MainMenuScene, QuitSavesTheSettingsAndEndsTheRun) {
  auto dir = test_support::FreshDir("menu", "quit");
  engine::SettingsStore::Install(engine, dir);
  auto& menu = Open();
  Frames(1);
  // Set only after the menu has started, so the file has to hold what was current at the quit.
  engine::PlayerPrefs::SetInt("SelectedHand", 3);
  menu.QuitGame();
  EXPECT_TRUE(engine.quitRequested());
  std::ifstream file(dir / "settings.json");
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_THAT(text.str(), ::testing::HasSubstr("\"SelectedHand\": 3"));
  std::filesystem::remove_all(dir);
}

TEST_F(MainMenuScene, OpenUrlHandsOnlyWebAddressesToTheOpener) {
  auto& menu = Open();
  std::vector<std::string> opened;
  engine::DeviceServices::Of(engine).urlOpener = [&](const std::string& url) {
    opened.push_back(url);
    return std::string();
  };
  menu.OpenURL("file:///etc/passwd");
  menu.OpenURL("javascript:alert(1)");
  EXPECT_TRUE(opened.empty());
  int errors = 0;
  // Counts every error line of this engine's log, not just those about addresses; any other error
  // logged up to here would break the 2.
  for (const auto& line : engine.log().lines()) errors += line.level == engine::LogLevel::Error;
  EXPECT_EQ(errors, 2) << "one error line each";

  Frames(151);
  ASSERT_TRUE(Tap("PrivacyButton"));
  EXPECT_EQ(opened, std::vector<std::string>{game::kPrivacyPolicyUrl});
}

// The desktop's opener is started directly, the address its one argument, with no shell to
// read what the address holds.
TEST(OpenUrl, TheOpenerGetsTheAddressAsOneArgumentWithoutAShell) {
  auto dir = test_support::FreshDir("menu", "opener");
  auto bin = dir / "bin";
  std::filesystem::create_directories(bin);
  auto args = dir / "args";
  auto marker = dir / "ran-a-shell";
  {
    std::ofstream script(bin / "xdg-open");
    script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> " << args.string()
           << "; done\n";
  }
  std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
  const char* oldPath = std::getenv("PATH");
  // Copied before setenv, which may invalidate the pointer getenv returned.
  std::string saved = oldPath ? oldPath : "";
  setenv("PATH", (bin.string() + ":" + saved).c_str(), 1);
  // A shell would end the command at the semicolon and run the touch, with ${IFS} read as a space,
  // leaving the marker file behind.
  const std::string url = "https://example.org/a?b=1;touch${IFS}" + marker.string() + "&c=$(x)";
  std::string error = engine::SpawnUrlOpener(url);
  // Restored before the ASSERT, which could leave the test early with the changed PATH still in
  // place.
  setenv("PATH", saved.c_str(), 1);
  ASSERT_EQ(error, "");
  std::string got;
  // The opener runs on its own, so its output is polled for, up to 100 times 20 ms, or 2 s.
  for (int i = 0; i < 100 && got.empty(); ++i) {
    usleep(20000);
    std::ifstream in(args);
    // With a NUL as delimiter the whole file is read, newlines included, so a split address would
    // show up as extra lines.
    std::getline(in, got, '\0');
  }
  EXPECT_EQ(got, url + "\n");
  EXPECT_FALSE(std::filesystem::exists(marker));
  std::filesystem::remove_all(dir);
}

}  // namespace
