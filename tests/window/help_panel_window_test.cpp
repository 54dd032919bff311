// A help cut short by the end of the level, in a real window: the hint pressed by a click and
// the level won within its wait, then the end card's Next clicked; on the next level the
// shield pressed and the level failed, then Retry clicked. No panel of the stopped help is
// left over the card to catch the clicks.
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

TEST(HelpPanelWindow, AnEndingWithinTheHelpsWaitLeavesNextAndRetryClickable) {
  fixture::XServer x;
  if (!x.ok()) GTEST_SKIP() << "no X server";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  auto dir = test_support::FreshDir("window", "help");
  app::Options options;
  options.level = 1;
  options.online = true;
  // No video to watch: each help waits 3 s, then says there is none.
  options.adsFlags = {"--ads-consent=not-required", "--ads-fill=off"};
  options.frames = 3000;  // a bound; the hook closes the window long before

  enum class Phase { Hint, Win, Next, Shield, Fail, Retry, Restarted, Closed } phase = Phase::Hint;
  int endedAt = 0;
  window_test::Clicker clicks;
  app::WindowHooks hooks;
  hooks.afterFrame = [&](Window& window, engine::Engine& engine, int frame) {
    if (clicks.Lift(window)) return;
    game::GameManager* gm = game::GameManager::Instance.get();
    auto click = [&](const char* button) { return clicks.Click(window, engine, button); };
    auto loadingShown = [&] {
      return gm && gm->AdLoadingPanel && gm->AdLoadingPanel->activeSelf();
    };
    auto giveUp = [&](const char* what) {
      if (endedAt && frame > endedAt + 300) {
        ADD_FAILURE() << what << " could not be clicked after the ending";
        window.PushClose();
        phase = Phase::Closed;
      }
    };
    switch (phase) {
      case Phase::Hint:
        if (gm && gm->currentLevel && click("HintButton")) phase = Phase::Win;
        break;
      case Phase::Win:
        if (loadingShown()) {
          gm->LevelWin();  // as the hand would, well within the 3 s wait
          endedAt = frame;
          phase = Phase::Next;
        }
        break;
      case Phase::Next:
        if (click("NextButton")) phase = Phase::Shield;
        giveUp("Next");
        break;
      case Phase::Shield:
        if (gm && gm->currentLevelIndex == 2 && gm->currentLevel && click("ShieldButton")) {
          endedAt = 0;
          phase = Phase::Fail;
        }
        break;
      case Phase::Fail:
        if (loadingShown()) {
          gm->LevelFail();
          endedAt = frame;
          phase = Phase::Retry;
        }
        break;
      case Phase::Retry:
        if (click("RetryButton")) phase = Phase::Restarted;
        giveUp("Retry");
        break;
      case Phase::Restarted:
        if (gm && !gm->IsLevelEnded() && gm->currentLevel) {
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
  EXPECT_EQ(phase, Phase::Closed);
  std::string events = test_support::ReadAll(dir / "analytics.jsonl");
  for (const char* name :
       {"HintButton_Clicked_In_Level_1", "Level_Num_1_Complete", "Level_Num_2_Playing",
        "ProtectionShield_Clicked_In_Level_2", "Level_Num_2Fail", "Restart_Level_2"})
    EXPECT_NE(events.find(std::string("\"name\":\"") + name + "\""), std::string::npos) << name;
  std::filesystem::remove_all(dir);
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
