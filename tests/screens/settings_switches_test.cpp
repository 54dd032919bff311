// The settings panel's switches as built for the menu: their bindings, looks and what a
// player sees.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/backend/draw/draw_frame.h"
#include "engine/core/engine.h"
#include "engine/platform/settings_store.h"
#include "engine/ui/button.h"
#include "game/scenes/settings_switches.h"
#include "game/scenes/ui_kit.h"
#include "support/shell.h"

namespace {

TEST(SettingsSwitches, TapsToggleTheStoredSwitchesTheLooksAndTheMusic) {
  engine::Engine engine;
  engine.log().SetSink({});
  engine::PlayerPrefs::DeleteAll();
  engine::PlayerPrefs::SetInt("Vibrated", 1);
  auto& player = engine.CreateGameObject("MusicManager");
  player.SetTag("music");
  // The switches are handed no reference to this source, so the mute seen at the end shows that
  // they reach it themselves.
  auto& music = player.AddComponent<engine::AudioSource>();
  auto& canvas = game::ui::MakeCanvas("Canvas");
  auto& panel = game::ui::Panel("SettingsPanel", canvas.transform(), {0.1f, 0.12f, 0.2f, 0.9f});
  game::BuildAudioSwitches(panel.transform(), {0, 60}, {0, -60});
  engine.Step(0.02f);
  // Two digits tell which of the switch's first two children are switched on: 10 is the first
  // alone, 01 the second. Despite its name, button points at the panel, whose children are
  // searched by name.
  auto looks = [&](const char* name) {
    auto* button = &panel.transform();
    for (int i = 0; i < button->childCount(); ++i) {
      auto& go = button->GetChild(i)->gameObject();
      if (go.name() != name) continue;
      return std::string(go.transform().GetChild(0)->gameObject().activeSelf() ? "1" : "0") +
             (go.transform().GetChild(1)->gameObject().activeSelf() ? "1" : "0");
    }
    return std::string("missing");
  };
  auto press = [&](const char* name) {
    for (int i = 0; i < panel.transform().childCount(); ++i) {
      auto& go = panel.transform().GetChild(i)->gameObject();
      if (go.name() == name) return go.GetComponent<engine::Button>()->Press();
    }
    return false;
  };
  // On both switches the first look goes with a stored 0 and the second with a 1. MusicMuted is
  // absent and gives 10, Vibrated is 1 and gives 01; one press each swaps them.
  EXPECT_EQ(looks(game::kMusicSwitch), "10");
  EXPECT_EQ(looks(game::kVibrateSwitch), "01");

  auto dir = test_support::FreshDir("settings", "switches");
  ASSERT_TRUE(engine::backend::SaveScreenshot(engine, dir / "stored.png"));
  ASSERT_TRUE(press(game::kMusicSwitch));
  ASSERT_TRUE(press(game::kVibrateSwitch));
  ASSERT_TRUE(engine::backend::SaveScreenshot(engine, dir / "toggled.png"));
  // The test steps no frame between the presses and these checks, so a press has to take effect
  // within the call.
  EXPECT_TRUE(music.mute);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("MusicMuted"), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Vibrated"), 0);
  EXPECT_EQ(looks(game::kMusicSwitch), "01");
  EXPECT_EQ(looks(game::kVibrateSwitch), "10");
}

}  // namespace
