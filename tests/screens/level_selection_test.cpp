// Level selection: which buttons open and which marks show from the stored keys, unlocking
// only while the network is reachable, selecting a level, going back, the unlock control's
// rewarded video, and the button generator that lays the screen out from the level list.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/time.h"
#include "engine/platform/device_services.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "front_end_fixture.h"
#include "game/screens/level_selection.h"
#include "game/screens/level_ui_editor.h"

namespace {

using front_test::FrontEnd;

class LevelSelectionScene : public FrontEnd {
 protected:
  // Hides the fixture's Open. Each call loads the scene afresh, so a reference from an earlier
  // call must not be used after it. The one frame lets the screen apply the stored keys to its
  // buttons.
  game::LevelSelection& Open() {
    RegisterGameScenes();
    FrontEnd::Open(game::kLevelSelectionScene);
    Frames(1);
    return *Get("LevelSelection").GetComponent<game::LevelSelection>();
  }
  // Looked up by name on each call, so it is right again after a reload.
  game::LevelSelection& selection() {
    return *Get("LevelSelection").GetComponent<game::LevelSelection>();
  }
  // Reads the state twice, from the widget and from the lock, which is the button's third child:
  // an open button is interactable and has its lock hidden. A mismatch fails the test whichever
  // value the caller expects.
  bool IsOpen(int i) {
    auto& button = *selection().LevelButton.at(static_cast<size_t>(i));
    bool widget = button.GetComponent<engine::Button>()->interactable;
    bool lock = button.transform().GetChild(2)->gameObject().activeSelf();
    EXPECT_NE(widget, lock) << "button " << i << ": its widget and its lock disagree";
    return widget;
  }
  bool Marked(int i) { return selection().PlayedIcon.at(static_cast<size_t>(i))->activeSelf(); }
  void Network(bool up) {
    engine::DeviceServices::Of(engine).forcedReachability =
        up ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
           : engine::NetworkReachability::NotReachable;
  }
};

TEST_F(LevelSelectionScene, HasOneButtonPerLevelOfTheListWithItsMarkAndLock) {
  auto& s = Open();
  // Asserted, because the loop below indexes both lists up to the length of the first.
  ASSERT_EQ(s.LevelButton.size(), content->levels.size());
  ASSERT_EQ(s.PlayedIcon.size(), content->levels.size());
  for (size_t i = 0; i < s.LevelButton.size(); ++i) {
    auto& button = *s.LevelButton[i];
    EXPECT_EQ(button.name(), "Level " + std::to_string(i + 1));
    EXPECT_EQ(button.transform().GetChild(0)->gameObject().GetComponent<engine::Text>()->text,
              "Level " + std::to_string(i + 1));
    // Marks and buttons are matched by index alone, so entry i of one list has to belong to entry
    // i of the other. Child 0 is the label, child 1 the mark and child 2 the lock.
    EXPECT_EQ(s.PlayedIcon[i].get(), &button.transform().GetChild(1)->gameObject());
    EXPECT_TRUE(Find("Unlock " + std::to_string(i + 1)));
  }
}

TEST_F(LevelSelectionScene, AFreshInstallShowsTheSceneAsBuiltAndWritesNothing) {
  Open();
  EXPECT_TRUE(IsOpen(0)) << "the first level is open by the scene";
  for (int i = 1; i < static_cast<int>(content->levels.size()); ++i) EXPECT_FALSE(IsOpen(i)) << i;
  for (int i = 0; i < static_cast<int>(content->levels.size()); ++i) EXPECT_FALSE(Marked(i)) << i;
  // Looking up a key that is not there must not store a default for it.
  EXPECT_TRUE(engine::SettingsStore::Of(engine).values().empty());
}

TEST_F(LevelSelectionScene, StoredKeysOpenButtonsAndShowMarksOnlyAtOne) {
  struct Case {
    std::map<std::string, int> keys;
    int button;
    bool open, marked;
  };
  // A button opens by either of two keys. For button 3 they are "Level3" and, as 3 + 2 = 5,
  // "unlock5"; "unlock3" belongs to button 1 and leaves button 3 shut. The mark depends on
  // "LevelComplete3" alone, and a stored 2 counts as not set.
  const Case cases[] = {
      {{{"Level3", 1}, {"LevelComplete3", 1}}, 3, true, true},
      {{{"Level3", 1}, {"LevelComplete3", 1}}, 4, false, false},  // never the next one
      {{{"Level3", 2}, {"LevelComplete3", 2}}, 3, false, false},
      {{{"LevelComplete3", 1}}, 3, false, true},
      {{{"unlock5", 1}}, 3, true, false},  // button i is "unlock" + (i + 2)
      {{{"unlock3", 1}}, 3, false, false},
      {{{"unlock2", 1}}, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.begin()->first + " for button " + std::to_string(c.button));
    // Keys left from the case before would open buttons in this one. The Open below then reloads
    // the scene, so each case starts from the buttons as built.
    engine::PlayerPrefs::DeleteAll();
    for (const auto& [key, value] : c.keys) engine::PlayerPrefs::SetInt(key, value);
    Open();
    EXPECT_EQ(IsOpen(c.button), c.open);
    EXPECT_EQ(Marked(c.button), c.marked);
  }
}

TEST_F(LevelSelectionScene, EachListIsWalkedToItsOwnLength) {
  engine::PlayerPrefs::SetInt("Level5", 1);
  engine::PlayerPrefs::SetInt("LevelComplete5", 1);
  engine::PlayerPrefs::SetInt("LevelComplete1", 1);
  RegisterGameScenes();
  // The fixture's own Open is used because it steps no frame: the list has to be cut before the
  // first frame walks it.
  FrontEnd::Open(game::kLevelSelectionScene);
  auto& s = selection();
  auto& fifth = *s.LevelButton[5];
  // Entries 0 to 2 remain. "Level5" must still open button 5, while "LevelComplete5" has no entry
  // to show.
  s.PlayedIcon.resize(3);  // marks for the first three levels only
  Frames(1);
  EXPECT_TRUE(IsOpen(5));
  EXPECT_TRUE(Marked(1));
  // Read through the button's child, since Marked(5) would index past the shortened list.
  EXPECT_FALSE(fifth.transform().GetChild(1)->gameObject().activeSelf());
}

TEST_F(LevelSelectionScene, UnlockingWorksOnlyWhileTheNetworkIsReachable) {
  auto& s = Open();
  Network(false);
  s.UnlockLevel(5);
  // Button 5 is stored under 5 + 2, "unlock7". Neither the key nor the button may change while
  // offline.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("unlock7"));
  EXPECT_FALSE(IsOpen(5));
  Network(true);
  s.UnlockLevel(5);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("unlock7"), 1);
  EXPECT_TRUE(IsOpen(5));
  // A fresh scene, so button 5 can only be open because of the stored key.
  Open();
  EXPECT_TRUE(IsOpen(5)) << "kept for later visits";
  EXPECT_FALSE(IsOpen(4));

  // An index past the list is logged and not used.
  selection().UnlockLevel(999);
  EXPECT_TRUE(Logged("LevelSelection: no level button 999 to unlock"));
}

TEST_F(LevelSelectionScene, SetUpRunsTheClockAndKeepsTheScreenAwake) {
  // Both values are moved away from what the screen sets, so the checks cannot pass on leftovers.
  engine::Time::SetTimeScale(0.5f);
  engine::Application::SetTargetFrameRate(60);
  Open();
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(engine::Application::targetFrameRate(), 0);
  EXPECT_EQ(engine::Application::sleepTimeout(), -1);
}

TEST_F(LevelSelectionScene, SelectingALevelLoadsTheGameplaySceneOnTheFrameAfterTheTap) {
  auto& s = Open();
  engine::Time::SetTimeScale(0.5f);
  bool tapped = false;
  // Taps from inside a frame, as a player's would come. The hook runs on every later frame too,
  // and the flag keeps it from using s once the scene that owns it has gone.
  engine.AddStageHook(engine::FrameStage::Input, [&] {
    if (tapped) return;
    tapped = true;
    s.SelectLevel(2);
    s.SelectLevel(4);  // a second tap before the scene changes: the later one wins
  });
  Frames(1);
  EXPECT_EQ(scene(), game::kLevelSelectionScene) << "not inside the tap's frame";
  // The clock and the level number change at once; only the scene load waits for the next frame.
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(game::LevelSelection::LevelNo, 4);
  Frames(1);
  EXPECT_EQ(scene(), game::kGameplayScene);
  // One more frame for the gameplay scene to log its own event. Both taps are logged, but only
  // level 4 is played.
  Frames(1);
  EXPECT_EQ(events(), (std::vector<std::string>{"Level_Num_2_From_LevelSelection_Clicked",
                                                "Level_Num_4_From_LevelSelection_Clicked",
                                                "Level_Num_4_Playing"}));
}

TEST_F(LevelSelectionScene, LockedButtonsTakeNoTapAndBackLeavesTheClockAlone) {
  Open();
  // "Level 2" is button 1, which a fresh install leaves shut.
  EXPECT_FALSE(Tap("Level 2"));
  engine::Time::SetTimeScale(0.5f);
  ASSERT_TRUE(Tap("BackButton"));
  Frames(1);
  EXPECT_EQ(scene(), game::kMainMenuScene);
  // Going back keeps the 0.5, where SelectLevel would have set 1.
  EXPECT_EQ(engine::Time::timeScale(), 0.5f);
  // The menu may not have logged its opening yet after this one frame, so an empty list is
  // accepted.
  EXPECT_TRUE(events().empty() || events().back() == "Main_Menu_Open");
}

TEST_F(LevelSelectionScene, TheUnlockButtonOffersAVideoWhoseRewardUnlocks) {
  game::BuildPersistentServices(engine, content);
  Network(true);
  Open();
  Frames(10);  // the ad manager starts and loads its rewarded video
  ASSERT_TRUE(Tap("Unlock 3"));
  EXPECT_TRUE(Active("AdLoadingPanel"));
  // Long enough for the loading panel and the video, whose reward the fixture delays by 0.5 s.
  Seconds(3);
  // "Unlock 3" counts from 1, so it stands for button 2, and the key is "unlock" with 2 + 2.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("unlock4"), 1);
  EXPECT_TRUE(IsOpen(2));
}

TEST_F(LevelSelectionScene, WithoutANetworkTheUnlockButtonOffersNoVideo) {
  Open();
  Network(false);
  ASSERT_TRUE(Tap("Unlock 3"));
  EXPECT_TRUE(Active("OfflinePanel"));
  EXPECT_FALSE(Active("AdLoadingPanel"));
  // The panel closes by itself within these 105 frames; nothing taps it.
  Seconds(2.1);
  EXPECT_FALSE(Active("OfflinePanel"));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("unlock4"));
}

TEST_F(LevelSelectionScene, AVideoThatFailsToShowUnlocksNothing) {
  game::BuildPersistentServices(engine, content);
  Network(true);
  Open();
  Frames(10);
  // Changed only after the frames in which the video loads, so that showing it is the step that
  // fails. All kinds are set to fail, whichever one the control uses.
  auto settings = front_test::InstantAds();
  for (auto& k : settings.kinds) k.show = engine::ads::ShowOutcome::FailToShow;
  engine.Subsystem<engine::ads::TestAdNetwork>().SetSettings(settings);
  ASSERT_TRUE(Tap("Unlock 3"));
  // Past the loading panel but before the notice closes itself; the 3 s further on cover that.
  Seconds(1.2);
  EXPECT_TRUE(Active("NoRewardClaimedPanel"));
  Seconds(3);
  EXPECT_FALSE(Active("NoRewardClaimedPanel"));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("unlock4"));
  EXPECT_FALSE(IsOpen(2));
}

// The generator acts when the count differs: it rebuilds every button, named and labelled
// from 1; an equal count leaves the buttons as they are.
TEST_F(FrontEnd, TheButtonGeneratorRebuildsOnlyWhenTheCountDiffers) {
  engine::Engine::BuildScope build(engine);
  auto& parent = engine.CreateGameObject("Grid");
  parent.AddComponent<engine::RectTransform2D>();
  auto& generator = engine.CreateGameObject("Generator").AddComponent<game::LevelUIEditor>();
  generator.buttonPrefab =
      std::make_shared<engine::Template>("Button", [](engine::Transform* p) -> engine::GameObject& {
        auto& go = engine::NewGameObject("Button", p);
        auto& label = engine::NewGameObject("Label", &go.transform());
        label.AddComponent<engine::Text>();
        return go;
      });
  generator.contentParent = &parent.transform();
  generator.totalLevels = 3;
  // Four children against a total of 3, so the counts differ. Their name "Old" shows whether the
  // generator replaced them or just removed the extra one.
  for (int i = 0; i < 4; ++i) engine.CreateGameObject("Old", &parent.transform());

  generator.EditModeUpdate();
  // No frame is stepped in between, so the old buttons must be out of the parent when the call
  // returns.
  ASSERT_EQ(parent.transform().childCount(), 3);
  std::vector<engine::GameObject*> made;
  for (int i = 0; i < 3; ++i) {
    auto& child = parent.transform().GetChild(i)->gameObject();
    // The addresses are kept because rebuilt buttons would carry the same names and labels; only
    // their identity shows that the second call left them alone.
    made.push_back(&child);
    EXPECT_EQ(child.name(), "Level " + std::to_string(i + 1));
    EXPECT_EQ(child.GetComponentInChildren<engine::Text>(true)->text,
              "Level " + std::to_string(i + 1));
  }
  generator.EditModeUpdate();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(&parent.transform().GetChild(i)->gameObject(), made[i]);
}

}  // namespace
