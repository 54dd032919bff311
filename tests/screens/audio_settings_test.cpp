// The music and vibration switches and the menu music player: what the stored switches mean,
// which sources the switch reaches, and the player's stop and start by scene name.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/platform/device_services.h"
#include "engine/platform/settings_store.h"
#include "game/screens/audio_toggle_manager.h"
#include "game/screens/music_manager.h"

namespace {

using engine::PlayerPrefs;
using game::AudioToggleManager;
using game::MusicManager;

engine::AudioClipRef Clip() {
  return std::make_shared<engine::AudioClip>("music", "", 8.0f);
}

// PlayerPrefs is reached through static calls with no engine, so the constructor clears it; a test
// has to store its switches after building the fixture, or they are lost. The log gets an empty
// sink, but its lines are still kept for the tests to read.
struct Fixture {
  engine::Engine engine;
  Fixture() {
    engine.log().SetSink({});
    PlayerPrefs::DeleteAll();
  }
  engine::AudioSource& Source(const char* name, const char* tag = "music") {
    auto& go = engine.CreateGameObject(name);
    go.SetTag(tag);
    auto& source = go.AddComponent<engine::AudioSource>();
    source.playOnAwake = false;
    return source;
  }
  // A switch button with its off look (child 0) and on look (child 1).
  engine::GameObject& Switch(const char* name) {
    // Creation order fixes the child index, which is how Looks tells the two apart.
    auto& go = engine.CreateGameObject(name);
    engine.CreateGameObject("Off", &go.transform());
    engine.CreateGameObject("On", &go.transform());
    return go;
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Step(0.02f);
  }
};

int ErrorLines(engine::Engine& engine) {
  int n = 0;
  for (const auto& line : engine.log().lines()) n += line.level == engine::LogLevel::Error;
  return n;
}

// "off,on" activity of a switch's two looks.
std::string Looks(const engine::GameObject& button) {
  // activeSelf is the look's own flag, whatever its parent's state. So "10" is a switch showing
  // its off look and "01" one showing its on look.
  auto active = [&](int i) {
    return button.transform().GetChild(i)->gameObject().activeSelf() ? "1" : "0";
  };
  return std::string(active(0)) + active(1);
}

// An empty optional leaves the key unwritten, which is a different start from a stored 0, though
// both are expected to read as off.
struct StoredCase {
  std::string label;
  std::optional<int> music, vibrate;  // stored values, or absent
  bool muted, vibrated;
};
void PrintTo(const StoredCase& c, std::ostream* os) {
  *os << c.label;
}
class StoredTest : public ::testing::TestWithParam<StoredCase> {};

// The keys are written and the buttons assigned before the first Step, because that frame uses
// both. With 2 and -1 stored neither switch counts as on.
TEST_P(StoredTest, TheFirstFrameAppliesTheStoredSwitches) {
  const StoredCase& c = GetParam();
  Fixture f;
  if (c.music) PlayerPrefs::SetInt("MusicMuted", *c.music);
  if (c.vibrate) PlayerPrefs::SetInt("Vibrated", *c.vibrate);
  auto& tagged = f.Source("Music");
  auto& untagged = f.Source("Sfx", "Untagged");
  auto& music = f.Switch("MusicButton");
  auto& vibrate = f.Switch("VibrateButton");
  auto& toggles = f.engine.CreateGameObject("Settings").AddComponent<AudioToggleManager>();
  toggles.MusicButton = &music;
  toggles.VibrateButton = &vibrate;
  f.Step();
  EXPECT_EQ(toggles.isMusicMuted, c.muted);
  EXPECT_EQ(toggles.isVibarted, c.vibrated);
  EXPECT_EQ(tagged.mute, c.muted);
  EXPECT_FALSE(untagged.mute);
  // The music switch is about muting, so its on look means silence.
  EXPECT_EQ(Looks(music), c.muted ? "01" : "10");
  EXPECT_EQ(Looks(vibrate), c.vibrated ? "01" : "10");
  // Values other than 1 read as off, so the next toggle stores 1.
  toggles.ToggleMusic();
  // A toggle flips the flag, not the stored number: a stored 2 gives false and then 1, while a
  // stored 1 gives true and then 0.
  EXPECT_EQ(PlayerPrefs::GetInt("MusicMuted"), c.muted ? 0 : 1);
  toggles.ToggleVibrate();
  EXPECT_EQ(PlayerPrefs::GetInt("Vibrated"), c.vibrated ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Table, StoredTest,
                         ::testing::Values(StoredCase{"absent", {}, {}, false, false},
                                           StoredCase{"muted", 1, 0, true, false},
                                           StoredCase{"vibrated", 0, 1, false, true},
                                           StoredCase{"other_values", 2, -1, false, false}));

// The tagged sources are gathered once. Of the three made before the first frame the inactive one
// is missed, which leaves two; the one made afterwards is not added, and the destroyed one keeps
// its entry. The toggle therefore has to pass over dead entries, and do so without an error line.
TEST(AudioToggleManager, TheMusicSwitchReachesOnlySourcesCollectedOnItsFirstFrame) {
  Fixture f;
  auto& kept = f.Source("Music");
  auto& gone = f.Source("LevelMusic");
  auto& asleep = f.Source("Asleep");
  asleep.gameObject().SetActive(false);  // inactive: not found by its tag
  auto& music = f.Switch("MusicButton");
  auto& toggles = f.engine.CreateGameObject("Settings").AddComponent<AudioToggleManager>();
  toggles.MusicButton = &music;
  f.Step();
  ASSERT_EQ(toggles.musicSources.size(), 2u);
  auto& later = f.Source("Later");
  engine::Destroy(gone.gameObject());
  f.Step();

  toggles.ToggleMusic();
  EXPECT_TRUE(kept.mute);
  EXPECT_FALSE(later.mute);
  EXPECT_FALSE(asleep.mute);
  EXPECT_EQ(toggles.musicSources.size(), 2u);  // the destroyed one stays, skipped
  EXPECT_EQ(PlayerPrefs::GetInt("MusicMuted"), 1);
  EXPECT_EQ(Looks(music), "01");
  toggles.ToggleMusic();
  EXPECT_FALSE(kept.mute);
  EXPECT_EQ(PlayerPrefs::GetInt("MusicMuted"), 0);
  EXPECT_EQ(Looks(music), "10");
  EXPECT_EQ(ErrorLines(f.engine), 0);
}

// Both buttons stay unset here: the toggles still flip their flags and write the keys, and no
// error is logged. A button that is set but has too few children is the case that gets an error
// line.
TEST(AudioToggleManager, WithoutTaggedSourcesOrButtonsTheSwitchesStillStore) {
  Fixture f;
  auto& plain = f.Source("Sfx", "Untagged");
  auto& toggles = f.engine.CreateGameObject("Settings").AddComponent<AudioToggleManager>();
  f.Step();
  EXPECT_TRUE(toggles.musicSources.empty());
  toggles.ToggleMusic();
  toggles.ToggleVibrate();
  EXPECT_TRUE(toggles.isMusicMuted);
  EXPECT_EQ(PlayerPrefs::GetInt("MusicMuted"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("Vibrated"), 1);
  EXPECT_FALSE(plain.mute);
  EXPECT_EQ(ErrorLines(f.engine), 0);
}

TEST(AudioToggleManager, TheVibrationSwitchIsOnlyStoredAndShown) {
  Fixture f;
  auto& music = f.Source("Music");
  auto& vibrate = f.Switch("VibrateButton");
  auto& toggles = f.engine.CreateGameObject("Settings").AddComponent<AudioToggleManager>();
  toggles.VibrateButton = &vibrate;
  f.Step();
  toggles.ToggleVibrate();
  EXPECT_EQ(Looks(vibrate), "01");
  EXPECT_FALSE(music.mute);
  // Neither the first frame nor the vibration toggle writes the music key, so it stays absent.
  EXPECT_FALSE(PlayerPrefs::HasKey("MusicMuted"));
  EXPECT_EQ(engine::DeviceServices::Of(f.engine).vibrationCount(), 0);
}

TEST(AudioToggleManager, ASwitchWithoutTwoLooksIsAnErrorLineNotACrash) {
  Fixture f;
  auto& bare = f.engine.CreateGameObject("MusicButton");
  // With a single child there is no on look at index 1. The error must not stop the toggle from
  // storing the new value.
  f.engine.CreateGameObject("Off", &bare.transform());
  auto& toggles = f.engine.CreateGameObject("Settings").AddComponent<AudioToggleManager>();
  toggles.MusicButton = &bare;
  f.Step();
  toggles.ToggleMusic();
  EXPECT_EQ(PlayerPrefs::GetInt("MusicMuted"), 1);
  EXPECT_TRUE(f.engine.log().Contains(
      "AudioToggleManager: the switch \"MusicButton\" needs two children, its off and on looks"));
}

// A first scene that holds the player (its source plays on creation and loops), and scenes
// by name that hold nothing, or a copy of the player.
struct PlayerScenes : Fixture {
  // Read by the menu's loader when the scene loads, not when it is registered, so a test can set
  // it after construction.
  bool copyInMenu = false;
  PlayerScenes() {
    engine.scenes().Register("First", [this] { Player(); });
    for (const char* name : {"Splash", "MainMenu", "LevelSelection", "Vorba", "mainmenu"})
      engine.scenes().Register(name, [this, name] {
        if (copyInMenu && std::string(name) == "MainMenu") Player();
      });
  }
  void Player() {
    auto& go = engine.CreateGameObject("MusicManager");
    go.SetTag("music");
    auto& source = go.AddComponent<engine::AudioSource>();
    source.clip = Clip();
    source.loop = true;
    go.AddComponent<MusicManager>().audioSource = &source;
  }
  // Goes through the static instance, so a scene with a player must have been loaded first; it
  // yields whichever player holds that place.
  engine::AudioSource& source() { return *MusicManager::instance->audioSource; }
  void Load(const char* name) {
    // The request is followed by a frame so that the checks see the new scene and the player's
    // answer to it.
    engine.RequestSceneLoad(name);
    Step();
  }
  size_t AlreadyPlaying() { return engine.log().Count("Im Already Playig"); }
};

TEST(MusicManager, TakesTheStoredMuteWhenCreated) {
  // -1 stands for no stored key. The first entry spells out std::pair, from which the type of the
  // braced ones is taken. A new PlayerScenes in each round clears the keys, and the value has to
  // be stored before First creates the player.
  for (auto [stored, muted] : {std::pair{-1, false}, {0, false}, {1, true}, {2, false}}) {
    PlayerScenes s;
    if (stored >= 0) PlayerPrefs::SetInt("MusicMuted", stored);
    s.engine.LoadSceneNow("First");
    EXPECT_EQ(s.source().mute, muted) << "stored " << stored;
    // A later change of the key is picked up only by the next player made.
    PlayerPrefs::SetInt("MusicMuted", muted ? 0 : 1);
    s.Step(3);
    EXPECT_EQ(s.source().mute, muted);
  }
}

struct LoadCase {
  std::string label;
  bool playingBefore;
  const char* scene;
  bool playingAfter;
  size_t alreadyLines;
};
void PrintTo(const LoadCase& c, std::ostream* os) {
  *os << c.label;
}
class LoadTest : public ::testing::TestWithParam<LoadCase> {};

// The scenes loaded here hold no player of their own, so the one made in First has to outlive its
// scene to answer the load.
TEST_P(LoadTest, StopsInTheGameAndStartsInTheMenus) {
  const LoadCase& c = GetParam();
  PlayerScenes s;
  s.engine.LoadSceneNow("First");
  s.Step(5);
  if (!c.playingBefore) s.source().Stop();
  ASSERT_EQ(s.source().isPlaying(), c.playingBefore);
  float into = s.source().time();
  s.Load(c.scene);
  EXPECT_EQ(s.source().isPlaying(), c.playingAfter);
  EXPECT_EQ(s.AlreadyPlaying(), c.alreadyLines);
  // Music that went on was not restarted.
  if (c.playingBefore && c.playingAfter) {
    // Five frames were stepped before the first reading and one after it, so a track restarted by
    // the load would be behind, not ahead.
    EXPECT_GT(s.source().time(), into);
  }
}

// Menu names start stopped music and leave playing music alone, logging the already-playing line
// just in the second case. Vorba stops it. Splash changes nothing, and neither does mainmenu,
// since names are compared with case.
INSTANTIATE_TEST_SUITE_P(
    Table, LoadTest,
    ::testing::Values(LoadCase{"menu_while_playing", true, "MainMenu", true, 1},
                      LoadCase{"selection_while_playing", true, "LevelSelection", true, 1},
                      LoadCase{"menu_while_stopped", false, "MainMenu", true, 0},
                      LoadCase{"selection_while_stopped", false, "LevelSelection", true, 0},
                      LoadCase{"game_while_playing", true, "Vorba", false, 0},
                      LoadCase{"game_while_stopped", false, "Vorba", false, 0},
                      LoadCase{"splash_playing", true, "Splash", true, 0},
                      LoadCase{"splash_stopped", false, "Splash", false, 0},
                      LoadCase{"names_are_exact", false, "mainmenu", false, 0}));

TEST(MusicManager, AGameThenTheLevelSelectionStartsItAgain) {
  PlayerScenes s;
  s.engine.LoadSceneNow("First");
  s.Load("Vorba");
  // The second game load finds the music already stopped and must leave it so.
  s.Load("Vorba");
  EXPECT_FALSE(s.source().isPlaying());
  s.Load("LevelSelection");
  EXPECT_TRUE(s.source().isPlaying());
  EXPECT_EQ(s.AlreadyPlaying(), 0u);
}

TEST(MusicManager, ACopyRemovesItselfAndTheFirstPlayerGoesOnUnbroken) {
  PlayerScenes s;
  s.copyInMenu = true;
  s.engine.LoadSceneNow("First");
  MusicManager* first = MusicManager::instance.get();
  s.Step(5);
  // The id is compared after both loads to show that the same voice is still sounding.
  uint64_t voice = s.source().voices().at(0).id;
  // First makes a second player while the original lives, and MainMenu another since copyInMenu is
  // set; one is left at the end.
  s.Load("First");
  s.Load("MainMenu");
  s.Step();
  EXPECT_EQ(MusicManager::instance.get(), first);
  EXPECT_EQ(s.engine.FindObjectsOfType<MusicManager>().size(), 1u);
  EXPECT_EQ(s.source().voices().at(0).id, voice);
  // Only the first player answered the menu's load.
  EXPECT_EQ(s.AlreadyPlaying(), 1u);
}

}  // namespace
