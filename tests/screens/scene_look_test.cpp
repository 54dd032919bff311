// Scenes as drawn: the sky fills the view at a tall and at a wide screen, and each scene
// starts under its fade and comes out of it.
#include <gtest/gtest.h>

#include <string>

#include "engine/backend/draw/draw_frame.h"
#include "engine/core/engine.h"
#include "engine/platform/device_services.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "game/content/game_content.h"
#include "game/scenes/scenes.h"
#include "game/ui/scene_fader.h"
#include "support/shell.h"

namespace {

using engine::backend::Rgba8;
using engine::backend::Surface;

struct Shape {
  const char* scene;
  int width, height;
};
// GoogleTest finds this by argument-dependent lookup and prints a parameter as Vorba_540x960 in
// its messages instead of as raw bytes.
void PrintTo(const Shape& s, std::ostream* os) {
  *os << s.scene << "_" << s.width << "x" << s.height;
}

class SceneLook : public ::testing::TestWithParam<Shape> {};

TEST_P(SceneLook, TheSkyFillsTheViewAndTheFadeLifts) {
  const Shape shape = GetParam();
  auto content = game::SharedGameContent();
  ASSERT_TRUE(content) << content.error().text();
  engine::Engine engine;
  engine.log().SetSink({});
  // Fixed so that the outcome does not hang on the machine's own network.
  engine::DeviceServices::Of(engine).forcedReachability =
      engine::NetworkReachability::ReachableViaLocalAreaNetwork;
  // Set before the scene is built, and the same as the surfaces drawn to below, so that the layout
  // and the picture agree.
  engine.Subsystem<engine::ScreenState>().width = shape.width;
  engine.Subsystem<engine::ScreenState>().height = shape.height;
  game::RegisterScenes(engine, content.value());
  game::BuildPersistentServices(engine, content.value());
  ASSERT_TRUE(engine.LoadSceneNow(shape.scene));
  engine.Step(1.0f / 60);
  // Whatever the camera clears to must never show: paint it loud.
  const Rgba8 loud{255, 0, 255, 255};
  engine::Camera::main()->backgroundColor = engine::Color(1, 0, 1, 1);
  std::string label = std::string(shape.scene) + "_" + std::to_string(shape.width) + "x" +
                      std::to_string(shape.height);
  // The label keeps the cases' pictures apart; the folder is left in place afterwards so that they
  // can be looked at.
  auto dir = test_support::FreshDir("scene_look", label);

  Surface first(shape.width, shape.height);
  engine::backend::DrawFrame(engine, first);
  ASSERT_TRUE(engine::backend::WritePng(first, dir / "first_frame.png"));
  // Under the fade: the middle of the screen is the fade's dark colour.
  Rgba8 middle = first.At(shape.width / 2, shape.height / 2);
  // The three channels must add up to less than 120, an average below 40 each; the loud colour
  // alone would give 510.
  EXPECT_LT(middle.r + middle.g + middle.b, 3 * 40) << label;

  for (int i = 0; i < 60; ++i) engine.Step(1.0f / 60);
  Surface later(shape.width, shape.height);
  engine::backend::DrawFrame(engine, later);
  ASSERT_TRUE(engine::backend::WritePng(later, dir / "after_fade.png"));
  int loudPixels = 0;
  // Samples every fourth pixel along the top, middle and bottom rows, then down both side columns,
  // so gaps at the edges are caught. At 540x960 that is 3 x 135 plus 2 x 240, or 885 samples.
  for (int x = 0; x < shape.width; x += 4)
    for (int y : {0, shape.height / 2, shape.height - 1}) loudPixels += later.At(x, y) == loud;
  for (int y = 0; y < shape.height; y += 4)
    for (int x : {0, shape.width - 1}) loudPixels += later.At(x, y) == loud;
  EXPECT_EQ(loudPixels, 0) << label << ": the sky leaves the view uncovered; see " << dir;
  auto* fader = engine.FindObjectOfType<game::SceneFader>();
  ASSERT_TRUE(fader && fader->fadeImage) << label;
  // Read from the image itself, as a nearly lifted fade would tint the loud colour and slip past
  // the exact comparison above.
  EXPECT_EQ(fader->fadeImage->color.a, 0) << label << ": still under the fade";
}

// 480x1040 is the narrowest view for its height, 1280x720 the widest.
INSTANTIATE_TEST_SUITE_P(Screens, SceneLook,
                         ::testing::Values(Shape{"Vorba", 540, 960}, Shape{"Vorba", 1280, 720},
                                           Shape{"Vorba", 480, 1040},
                                           Shape{"LevelSelection", 540, 960},
                                           Shape{"LevelSelection", 1280, 720},
                                           Shape{"Shop", 1280, 720}));

}  // namespace
