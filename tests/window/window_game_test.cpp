// handline in a real window under an X server: the program's window entry answers the consent
// dialog and plays the first level's solution with mouse events through the window's own
// event queue, wins, and saves on close; the executable starts at the stored level.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/window_game.h"
#include "backend/xvfb.h"
#include "engine/backend/sdl/window.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/services/consent.h"
#include "game/content/game_content.h"
#include "game/level/game_manager.h"

#include "support/shell.h"

using engine::backend::Window;
using ::testing::HasSubstr;

namespace {

std::filesystem::path FreshDir(const std::string& name) {
  return test_support::FreshDir("window", name);
}

using test_support::ReadAll;

// The X server above, with no sound device, and no Wayland probe first.
void UseTestDisplay() {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
}

// The solution's finger position `t` seconds after it went down.
engine::Vector2 SolutionAt(const std::vector<game::TimedPoint>& path, double t) {
  t += path.front().time;
  if (t <= path.front().time) return path.front().position;
  for (size_t i = 1; i < path.size(); ++i) {
    if (t <= path[i].time) {
      double span = path[i].time - path[i - 1].time;
      float u = span > 0 ? static_cast<float>((t - path[i - 1].time) / span) : 1.0f;
      return engine::Vector2::Lerp(path[i - 1].position, path[i].position, u);
    }
  }
  return path.back().position;
}

TEST(WindowGame, ConsentThenTheFirstLevelsSolutionByMouseWinsAndSavesOnClose) {
  fixture::XServer x;
  if (!x.ok()) GTEST_SKIP() << "no X server";
  UseTestDisplay();
  auto content = game::SharedGameContent();
  ASSERT_TRUE(content) << content.error().text();
  const auto path = content.value()->levels.at(0)->solution;
  ASSERT_GE(path.size(), 2u);
  const double dragSeconds = path.back().time - path.front().time;

  auto dir = FreshDir("play");
  // A stored level that --level overrides.
  std::ofstream(dir / "settings.json") << R"({"CurrentLevel": 4})";
  app::Options options;
  options.level = 0;
  options.online = true;  // never the machine's own network
  options.adsFlags = {"--ads-consent=ask"};
  options.frames = 1500;  // a bound; the hook closes the window long before

  enum class Phase { Consent, Drag, Ending, Closed } phase = Phase::Consent;
  int consentFrame = 0, dragFrame = 0, wonFrame = 0;
  double dragClock = 0;
  int lastX = 0, lastY = 0;
  bool tappedBeforeAnswer = false;
  app::WindowHooks hooks;
  hooks.afterFrame = [&](Window& window, engine::Engine& engine, int frame) {
    auto toWindow = [&](engine::Vector2 world, int& wx, int& wy) {
      engine::Camera* camera = engine::Camera::main();
      if (!camera) return false;
      auto s = camera->WorldToScreenPoint({world.x, world.y, 0});
      // The window is 540 x 960 at one pixel per point: the logical screen, y down.
      wx = static_cast<int>(std::lround(s.x));
      wy = static_cast<int>(std::lround(960 - s.y));
      return true;
    };
    switch (phase) {
      case Phase::Consent: {
        auto* consent = engine.FindSubsystem<engine::consent::ConsentService>();
        if (!consent || !consent->formShowing()) break;
        if (!tappedBeforeAnswer) {
          // A press on the hand while the dialog is up belongs to the dialog.
          int hx = 0, hy = 0;
          if (toWindow(path.front().position, hx, hy)) {
            window.PushMouse(Window::MouseAction::Down, hx, hy);
            window.PushMouse(Window::MouseAction::Up, hx, hy);
          }
          tappedBeforeAnswer = true;
          break;
        }
        window.PushMouse(Window::MouseAction::Down, 380, 587);  // "Accept"
        window.PushMouse(Window::MouseAction::Up, 380, 587);
        consentFrame = frame;
        phase = Phase::Drag;
        break;
      }
      case Phase::Drag: {
        if (frame < consentFrame + 10) break;  // the answer lands, the level settles
        if (!dragFrame) {
          ASSERT_TRUE(toWindow(path.front().position, lastX, lastY));
          window.PushMouse(Window::MouseAction::Down, lastX, lastY);
          dragFrame = frame;
          break;
        }
        // The finger follows the solution at its own pace, whatever the frame times are.
        dragClock += std::min(engine.clock().unscaledDeltaTime, 1.0f / 30.0f);
        ASSERT_TRUE(toWindow(SolutionAt(path, dragClock), lastX, lastY));
        window.PushMouse(Window::MouseAction::Move, lastX, lastY);
        if (dragClock >= dragSeconds) {
          window.PushMouse(Window::MouseAction::Up, lastX, lastY);
          phase = Phase::Ending;
        }
        break;
      }
      case Phase::Ending:
        if (!wonFrame && game::GameManager::Instance && game::GameManager::Instance->IsLevelEnded())
          wonFrame = frame;
        if (wonFrame && frame >= wonFrame + 30) {
          window.PushClose();
          phase = Phase::Closed;
        }
        if (frame > dragFrame + 600) {
          ADD_FAILURE() << "the level did not end";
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
  EXPECT_EQ(phase, Phase::Closed) << "consent at frame " << consentFrame << ", drag at "
                                  << dragFrame;

  std::string events = ReadAll(dir / "analytics.jsonl");
  EXPECT_THAT(events, HasSubstr("\"name\":\"Level_Num_0_Playing\""));
  EXPECT_THAT(events, HasSubstr("\"name\":\"Level_Num_0_Complete\""));
  EXPECT_THAT(events, ::testing::Not(HasSubstr("Level_Num_0Fail")));
  EXPECT_THAT(ReadAll(dir / "consent.json"), HasSubstr("accepted"));
  // Saved when the window closed.
  std::string settings = ReadAll(dir / "settings.json");
  EXPECT_THAT(settings, HasSubstr("\"LevelComplete0\": 1"));
  EXPECT_THAT(settings, HasSubstr("\"CurrentLevel\": 4"));
  std::filesystem::remove_all(dir);
}

using test_support::Shell;

TEST(WindowGame, TheExecutableOpensAtTheFirstSceneOrAtTheLevelAskedForAndEndsCleanly) {
  fixture::XServer x;
  if (!x.ok()) GTEST_SKIP() << "no X server";
  UseTestDisplay();
  auto dir = FreshDir("exe");
  std::ofstream(dir / "settings.json") << R"({"CurrentLevel": 2})";
  auto [code, out] =
      Shell(std::string(HANDLINE_BINARY) + " --online --frames 20 --data-dir " + dir.string());
  EXPECT_EQ(code, 0) << out;
  EXPECT_THAT(out, HasSubstr("the game is open in a window"));
  EXPECT_THAT(out, HasSubstr("Audio: no audio device"));
  EXPECT_THAT(out, HasSubstr("ran 20 frames in the window, scene \"Start\""));
  EXPECT_THAT(ReadAll(dir / "analytics.jsonl"), HasSubstr("Enter_in_Game"));

  auto [levelCode, level] =
      Shell(std::string(HANDLINE_BINARY) + " --level 2 --frames 20 --data-dir " + dir.string());
  EXPECT_EQ(levelCode, 0) << level;
  EXPECT_THAT(level, HasSubstr("playing level 3 of"));
  EXPECT_THAT(level, HasSubstr("scene \"Vorba\""));
  EXPECT_THAT(ReadAll(dir / "analytics.jsonl"), HasSubstr("Level_Num_2_Playing"));

  // A level past the end is the same error as headless, before any window opens.
  auto [badCode, bad] =
      Shell(std::string(HANDLINE_BINARY) + " --level 99 --data-dir " + dir.string());
  EXPECT_EQ(badCode, 2);
  EXPECT_THAT(bad, HasSubstr("--level 99: there are"));
  std::filesystem::remove_all(dir);
}

}  // namespace
