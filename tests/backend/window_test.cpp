// The window under a real X server: mouse events reach the game as one finger and press
// buttons, focus changes pause and resume, closing quits, and a missing audio device means
// silence with one log line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/backend/draw/draw_frame.h"
#include "engine/backend/sdl/window.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "scene_fixture.h"
#include "xvfb.h"

using namespace engine;
using namespace engine::backend;

namespace {

// Records the first touch each frame, as the hand controller reads it.
class TouchLog : public Component {
 public:
  std::vector<TouchPhase> phases;
  std::vector<Vector2> positions;
  std::vector<bool> pauses;
  void Update() override {
    if (Input::touchCount() == 0) return;
    Touch t = Input::GetTouch(0);
    phases.push_back(t.phase);
    positions.push_back(t.position);
  }
  void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

// One X server for the whole program: the video system, once started, stays connected to it.
fixture::XServer& Display() {
  static fixture::XServer x;
  return x;
}

// A spinning obstacle: it turns with game time, so every frame it runs shows a new picture.
class Spin : public Component {
 public:
  float degrees = 0;
  void Update() override {
    degrees += 90 * Time::deltaTime();
    transform().SetEulerZ(degrees);
  }
};

std::unique_ptr<Window> OpenWindow(Engine& engine, std::string* error) {
  // A server that has only just started may refuse the first connection under load.
  std::unique_ptr<Window> window;
  for (int attempt = 0; attempt < 5 && !window; ++attempt) {
    if (attempt) usleep(200000);
    window = Window::Open(engine, {}, error);
  }
  return window;
}

TEST(Window, LosingFocusSuspendsTheGameUntilItComesBack) {
  if (!Display().ok()) GTEST_SKIP() << "no X server";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  Engine engine;
  engine.log().SetSink({});
  fixture::BuildPlayScene(engine);
  auto& spike = engine.CreateGameObject("spike");
  spike.AddComponent<SpriteRenderer>().sprite = fixture::SpikeSprite();
  auto& spin = spike.AddComponent<Spin>();
  auto& log = engine.CreateGameObject("log").AddComponent<TouchLog>();
  std::string error;
  auto window = OpenWindow(engine, &error);
  ASSERT_TRUE(window) << error;
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(window->Frame(1 / 60.0f));
  ASSERT_FALSE(engine.applicationPaused());
  log.pauses.clear();  // mapping the window may have brought a focus change

  window->PushFocus(false);
  ASSERT_TRUE(window->Frame(1 / 60.0f));  // delivers the pause notice
  ASSERT_EQ(log.pauses, (std::vector<bool>{true}));
  const float angle = spin.degrees;
  const double gameTime = engine.clock().time, realTime = engine.clock().realtimeSinceStartup;
  const RunStats before = window->stats();
  for (int i = 0; i < 30; ++i) ASSERT_TRUE(window->Frame(0.05f));
  EXPECT_TRUE(window->suspended());
  EXPECT_EQ(spin.degrees, angle);
  EXPECT_EQ(engine.clock().time, gameTime);
  EXPECT_NEAR(engine.clock().realtimeSinceStartup - realTime, 1.5, 1e-3);
  EXPECT_EQ(window->stats().frames, before.frames);
  EXPECT_EQ(window->stats().presented, before.presented);
  EXPECT_EQ(window->stats().suspendedTurns, 30);

  // Back: the resume is delivered and play goes on by one frame, not by the time away.
  window->PushFocus(true);
  ASSERT_TRUE(window->Frame(1.5f));
  EXPECT_FALSE(window->suspended());
  EXPECT_EQ(log.pauses, (std::vector<bool>{true, false}));
  EXPECT_NEAR(spin.degrees - angle, 90 / 60.0f, 1e-3);
  EXPECT_NEAR(engine.clock().time - gameTime, 1 / 60.0, 1e-6);
  EXPECT_NEAR(engine.clock().realtimeSinceStartup - realTime, 3.0, 1e-3);
  EXPECT_EQ(window->stats().presented, before.presented + 1);

  // A full-screen ad's pause is not the window's: the game keeps running under it.
  engine.QueueApplicationPause(true);
  ASSERT_TRUE(window->Frame(1 / 60.0f));
  ASSERT_TRUE(window->Frame(1 / 60.0f));
  EXPECT_FALSE(window->suspended());
  EXPECT_NEAR(spin.degrees - angle, 3 * 90 / 60.0f, 1e-3);
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_VIDEODRIVER");
}

TEST(Window, AnUnchangedPictureIsNotDrawnAgain) {
  if (!Display().ok()) GTEST_SKIP() << "no X server";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  Engine engine;
  engine.log().SetSink({});
  fixture::BuildPlayScene(engine);
  auto& peg = engine.CreateGameObject("peg");
  peg.AddComponent<SpriteRenderer>().sprite = fixture::PegSprite();
  std::string error;
  auto window = OpenWindow(engine, &error);
  ASSERT_TRUE(window) << error;
  // The hit effect's burst dies away within a second; then nothing moves.
  for (int i = 0; i < 70; ++i) ASSERT_TRUE(window->Frame(1 / 60.0f));
  const RunStats settled = window->stats();
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(window->Frame(1 / 60.0f));
  EXPECT_EQ(window->stats().frames, settled.frames + 10);
  EXPECT_EQ(window->stats().presented, settled.presented);
  EXPECT_EQ(window->stats().unchanged, settled.unchanged + 10);

  // A change shows in the next frame, and what is shown is what the renderer draws.
  peg.transform().SetPosition({1.5f, 2, 0});
  ASSERT_TRUE(window->Frame(1 / 60.0f));
  EXPECT_EQ(window->stats().presented, settled.presented + 1);
  Surface shown(1, 1), drawn(540, 960);
  ASSERT_TRUE(window->ReadPresented(shown));
  DrawFrame(engine, drawn);
  EXPECT_LT(CompareImages(shown, drawn, 8).meanChannelDelta, 0.5);
  // A resized window is presented again, even with the same picture.
  window->SetSize(600, 960);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(window->Frame(1 / 60.0f));
  EXPECT_GT(window->stats().presented, settled.presented + 1);
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_VIDEODRIVER");
}

// The window shows only the rectangles that changed; what it shows is still the whole frame
// the renderer draws, in its window and after a resize to a letterboxed one.
TEST(Window, AMovingPegAndButtonLeaveNoTrailOnTheScreen) {
  if (!Display().ok()) GTEST_SKIP() << "no X server";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  Engine engine;
  engine.log().SetSink({});
  fixture::BuildPlayScene(engine);
  auto& peg = engine.CreateGameObject("peg");
  peg.AddComponent<SpriteRenderer>().sprite = fixture::PegSprite();
  RectTransform2D* button =
      engine.FindObjectsOfType<Button>().at(0)->GetComponent<RectTransform2D>();
  std::string error;
  auto window = OpenWindow(engine, &error);
  ASSERT_TRUE(window) << error;
  // The picture sits in the window letterboxed at the window's scale: drawn at that size,
  // it is what the screen must show between the bars.
  auto expectShownAsDrawn = [&](const char* when) {
    Surface shown(1, 1);
    ASSERT_TRUE(window->ReadPresented(shown));
    double k = std::min(shown.width() / 540.0, shown.height() / 960.0);
    int w = static_cast<int>(std::lround(540 * k)), h = static_cast<int>(std::lround(960 * k));
    int x0 = (shown.width() - w) / 2, y0 = (shown.height() - h) / 2;
    Surface drawn(w, h);
    DrawFrame(engine, drawn);
    long differing = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        Rgba8 a = shown.At(x0 + x, y0 + y), b = drawn.At(x, y);
        if (std::abs(a.r - b.r) > 40 || std::abs(a.g - b.g) > 40 || std::abs(a.b - b.b) > 40)
          ++differing;
      }
    EXPECT_EQ(differing, 0) << when;
    if (x0 > 0) {
      EXPECT_EQ(shown.At(x0 / 2, shown.height() / 2), (Rgba8{0, 0, 0, 255})) << when;
    }
  };
  for (int size = 0; size < 2; ++size) {
    if (size == 1) window->SetSize(700, 900);
    for (int i = 0; i < 12; ++i) {
      peg.transform().SetPosition(
          {-2.5f + 0.45f * static_cast<float>(i), 0.3f * static_cast<float>(i), 0});
      button->anchoredPosition = {-180 + 15.0f * static_cast<float>(i),
                                  70 + 20.0f * static_cast<float>(i)};
      ASSERT_TRUE(window->Frame(1 / 60.0f));
    }
    // Then it all stops where it is.
    for (int i = 0; i < 40; ++i) ASSERT_TRUE(window->Frame(1 / 60.0f));
    expectShownAsDrawn(size == 0 ? "540 x 960" : "700 x 900");
  }
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_VIDEODRIVER");
}

TEST(Window, MouseFocusAndCloseDriveTheGame) {
  if (!Display().ok()) GTEST_SKIP() << "no X server";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);  // no sound device here
  // The X server above, not a Wayland probe first (whose failed library load the leak
  // checker cannot see into).
  setenv("SDL_VIDEODRIVER", "x11", 1);
  Engine engine;
  engine.log().SetSink({});
  fixture::BuildPlayScene(engine);
  auto& log = engine.CreateGameObject("log").AddComponent<TouchLog>();
  int hints = 0;
  engine.FindObjectsOfType<Button>().at(0)->AddListener([&] { ++hints; });  // "Hint", bottom left

  std::string error;
  // A server that has only just started may refuse the first connection under load.
  std::unique_ptr<Window> window;
  for (int attempt = 0; attempt < 5 && !window; ++attempt) {
    if (attempt) usleep(200000);
    window = Window::Open(engine, {}, &error);
  }
  ASSERT_TRUE(window) << error << " (DISPLAY=" << std::getenv("DISPLAY") << ")";
  EXPECT_FALSE(window->audioAvailable());
  size_t silentLines = 0;
  for (const auto& l : engine.log().lines())
    if (l.text.rfind("Audio: no audio device", 0) == 0) ++silentLines;
  EXPECT_EQ(silentLines, 1u);

  ASSERT_TRUE(window->Frame(1 / 60.0f));
  // Mapping a window after an earlier one on the same server may bring a focus change.
  const size_t earlierPauses = log.pauses.size();
  // The window shows the frame the renderer draws (same colours, same place).
  Surface shown(1, 1), drawn(540, 960);
  ASSERT_TRUE(window->ReadPresented(shown));
  DrawFrame(engine, drawn);
  ASSERT_EQ(shown.width(), 540);
  ASSERT_EQ(shown.height(), 960);
  EXPECT_LT(CompareImages(shown, drawn, 8).meanChannelDelta, 0.5);
  shown.WritePng(std::filesystem::temp_directory_path() / "handline_window.png");
  // A drag in the play area: Began, Moved, Ended, in screen pixels with y up.
  window->PushMouse(Window::MouseAction::Down, 200, 300);
  ASSERT_TRUE(window->Frame(1 / 60.0f));
  window->PushMouse(Window::MouseAction::Move, 260, 360);
  ASSERT_TRUE(window->Frame(1 / 60.0f));
  window->PushMouse(Window::MouseAction::Up, 260, 360);
  ASSERT_TRUE(window->Frame(1 / 60.0f));
  ASSERT_EQ(log.phases.size(), 3u);
  EXPECT_EQ(log.phases[0], TouchPhase::Began);
  EXPECT_EQ(log.phases[1], TouchPhase::Moved);
  EXPECT_EQ(log.phases[2], TouchPhase::Ended);
  EXPECT_NEAR(log.positions[0].x, 200, 1);
  EXPECT_NEAR(log.positions[0].y, 960 - 300, 1);

  // A click on the hint button (centre 90, 70 from the bottom left) presses it.
  window->PushMouse(Window::MouseAction::Down, 90, 960 - 102);
  window->PushMouse(Window::MouseAction::Up, 90, 960 - 102);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(window->Frame(1 / 60.0f));
  EXPECT_EQ(hints, 1);

  // A wide window: the picture keeps its shape between black bars, and clicks land on the
  // same screen points.
  window->SetSize(1080, 960);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(window->Frame(1 / 60.0f));
  ASSERT_TRUE(window->ReadPresented(shown));
  EXPECT_EQ(shown.width(), 1080);
  EXPECT_EQ(shown.At(100, 480), (Rgba8{0, 0, 0, 255}));
  EXPECT_EQ(shown.At(270 + 20, 20), drawn.At(20, 20));
  window->PushMouse(Window::MouseAction::Down, 270 + 90, 960 - 102);
  window->PushMouse(Window::MouseAction::Up, 270 + 90, 960 - 102);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(window->Frame(1 / 60.0f));
  EXPECT_EQ(hints, 2);

  window->PushFocus(false);
  ASSERT_TRUE(window->Frame(1 / 60.0f));
  EXPECT_TRUE(engine.applicationPaused());
  window->PushFocus(true);
  ASSERT_TRUE(window->Frame(1 / 60.0f));
  EXPECT_FALSE(engine.applicationPaused());
  EXPECT_EQ(
      std::vector<bool>(log.pauses.begin() + static_cast<long>(earlierPauses), log.pauses.end()),
      (std::vector<bool>{true, false}));

  int quits = 0;
  engine.AddQuitListener([&] { ++quits; });
  window->PushClose();
  RunStats stats = window->Run();
  EXPECT_EQ(quits, 1);
  std::printf("first frame presented after %.1f ms\n", stats.firstFrameSeconds * 1000);
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
