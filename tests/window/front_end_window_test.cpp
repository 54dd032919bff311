// The game in a real window as a player starts it: the first scene, then clicks with the
// mouse through the window's own event queue on the splash's Play and the menu's Play into
// the first level.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/window_game.h"
#include "backend/xvfb.h"
#include "button_point.h"
#include "engine/backend/sdl/window.h"
#include "engine/core/engine.h"
#include "game/level/game_manager.h"
#include "support/shell.h"

namespace {

using engine::backend::Window;

TEST(FrontEndWindow, ClicksFromTheSplashThroughTheMenuIntoALevel) {
  fixture::XServer x;
  if (!x.ok()) GTEST_SKIP() << "no X server";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  auto dir = test_support::FreshDir("window", "frontend");
  app::Options options;
  options.online = true;
  // No full-screen ads to close on the way, no consent dialog.
  options.adsFlags = {"--ads-consent=not-required", "--ads-fill=off"};
  options.frames = 3000;  // a bound; the hook closes the window long before

  enum class Phase { Splash, Menu, Level, Closed } phase = Phase::Splash;
  std::string startScene;
  window_test::Clicker clicks;
  app::WindowHooks hooks;
  hooks.afterFrame = [&](Window& window, engine::Engine& engine, int frame) {
    const std::string scene = engine.activeScene().name;
    if (frame == 1) startScene = scene;
    if (clicks.Lift(window)) return;
    switch (phase) {
      case Phase::Splash:
        if (scene == "Splash" && clicks.Click(window, engine, "PlayButton")) {
          phase = Phase::Menu;
        }
        break;
      case Phase::Menu:
        if (scene == "MainMenu" && clicks.Click(window, engine, "PlayButton")) {
          phase = Phase::Level;
        }
        break;
      case Phase::Level:
        if (scene == "Vorba" && game::GameManager::Instance) {
          window.PushClose();
          phase = Phase::Closed;
        }
        break;
      case Phase::Closed:
        break;
    }
  };
  auto code = app::RunWindowGame(options, dir, hooks);
  ASSERT_TRUE(code) << "no window";
  EXPECT_EQ(*code, 0);
  EXPECT_EQ(startScene, "Start");
  EXPECT_EQ(phase, Phase::Closed);
  std::string events = test_support::ReadAll(dir / "analytics.jsonl");
  for (const char* name :
       {"Enter_in_Game", "Splash_Scene_Open", "Main_Menu_Open", "Level_Num_0_Playing"})
    EXPECT_NE(events.find(std::string("\"name\":\"") + name + "\""), std::string::npos) << name;
  std::filesystem::remove_all(dir);
}

}  // namespace
