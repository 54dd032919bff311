// The window under a real X server: mouse events reach the game as one finger and press
// buttons, focus changes pause and resume, closing quits, and a missing audio device means
// silence with one log line.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/backend/draw/draw_frame.h"
#include "engine/backend/sdl/window.h"
#include "engine/core/engine.h"
#include "engine/platform/input.h"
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

TEST(Window, MouseFocusAndCloseDriveTheGame) {
  fixture::XServer x;
  if (!x.ok()) GTEST_SKIP() << "no X server";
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
  EXPECT_EQ(log.pauses, (std::vector<bool>{true, false}));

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
