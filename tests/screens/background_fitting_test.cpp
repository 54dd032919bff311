// Background fitting: each mode's scale at a tall and a wide camera, and what happens without
// the camera, renderer or sprite the fitting needs.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "game/ui/background_fitting.h"

namespace {

using engine::Vector3;
using game::BGScreenMode;
using Mode = BGScreenMode::BGMode;

// The bounds from (-2, -4) to (2, 4) are what the fitting works from, so the sprite has no shapes
// and no outline.
engine::SpriteRef Sprite4x8() {
  return std::make_shared<engine::Sprite>("bg", std::vector<engine::SpriteShape>{},
                                          std::vector<std::vector<engine::Vector2>>{},
                                          engine::Vector2{-2, -4}, engine::Vector2{2, 4});
}

struct Scene {
  engine::Engine engine;
  explicit Scene(int width = 500, int height = 1000, bool camera = true) {
    engine.log().SetSink({});
    // The screen size is in place before the camera is made; the default of 500 by 1000 gives
    // aspect 0.5.
    engine.Subsystem<engine::ScreenState>().width = width;
    engine.Subsystem<engine::ScreenState>().height = height;
    if (camera) {
      auto& go = engine.CreateGameObject("Main Camera");
      go.SetTag("MainCamera");
      // Half the view's height, so the view is 10 units high at either aspect.
      go.AddComponent<engine::Camera>().orthographicSize = 5;
    }
  }
  // A background created at `scale` with a 4 x 8 sprite (unless told otherwise).
  engine::GameObject& Background(Vector3 scale, bool renderer = true, bool sprite = true) {
    auto& go = engine.CreateGameObject("Background");
    // The scale is set before a test adds a fitting component, and that is the scale OriginalSize
    // comes back to.
    go.transform().SetLocalScale(scale);
    if (renderer) go.AddComponent<engine::SpriteRenderer>().sprite = sprite ? Sprite4x8() : nullptr;
    return go;
  }
};

void ExpectScale(const engine::GameObject& go, Vector3 expected) {
  Vector3 s = go.transform().localScale();
  EXPECT_FLOAT_EQ(s.x, expected.x);
  EXPECT_FLOAT_EQ(s.y, expected.y);
  EXPECT_FLOAT_EQ(s.z, expected.z);
}

// Expected scales are view size over sprite size. Tall: 5 / 4 and 10 / 8 are both 1.25. Wide: 20 /
// 4 is 5, with the height unchanged. The start scale does not enter: full and stretch replace x
// and y, width-only keeps the y of 3, and these modes set z to 1. OriginalSize and a mode outside
// the enum end at 2, 3, 4.
struct FitCase {
  std::string label;
  int width, height;  // the screen, so the camera's aspect
  int mode;           // BGScreenMode's mode, or -1 for StretchBGToScreen
  Vector3 expected;
};
void PrintTo(const FitCase& c, std::ostream* os) {
  *os << c.label;
}

class FitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitTest, ScaleOnTheFirstFrame) {
  const FitCase& c = GetParam();
  Scene scene(c.width, c.height);
  auto& bg = scene.Background({2, 3, 4});
  if (c.mode < 0)
    bg.AddComponent<game::StretchBGToScreen>();
  else
    bg.AddComponent<BGScreenMode>().mode = static_cast<Mode>(c.mode);
  ExpectScale(bg, {2, 3, 4});  // nothing happens before the first frame
  scene.engine.Step(0.02f);
  ExpectScale(bg, c.expected);
  // Fitted once: a later change of the window is not followed.
  scene.engine.Subsystem<engine::ScreenState>().width *= 2;
  // With the doubled width a second fit would give a different x, for instance 10 / 4 = 2.5 in
  // tall_full, so an unchanged scale there shows that the fitting ran once.
  scene.engine.Step(0.02f);
  ExpectScale(bg, c.expected);
  // This holds for the out-of-range mode 7 as well: it is ignored without a log line.
  EXPECT_TRUE(scene.engine.log().lines().empty());
}

// Orthographic size 5: the view is 10 high; 5 wide at aspect 0.5, 20 wide at aspect 2.
INSTANTIATE_TEST_SUITE_P(Table, FitTest,
                         ::testing::Values(FitCase{"tall_full", 500, 1000, 1, {1.25f, 1.25f, 1}},
                                           FitCase{
                                               "tall_stretch", 500, 1000, -1, {1.25f, 1.25f, 1}},
                                           FitCase{"tall_width_only", 500, 1000, 2, {1.25f, 3, 1}},
                                           FitCase{"tall_original", 500, 1000, 0, {2, 3, 4}},
                                           FitCase{"wide_full", 1000, 500, 1, {5, 1.25f, 1}},
                                           FitCase{"wide_stretch", 1000, 500, -1, {5, 1.25f, 1}},
                                           FitCase{"wide_width_only", 1000, 500, 2, {5, 3, 1}},
                                           FitCase{"wide_original", 1000, 500, 0, {2, 3, 4}},
                                           FitCase{"mode_out_of_range", 500, 1000, 7, {2, 3, 4}}));

// OriginalSize takes the scale seen when the component was added, before the mode is even set, and
// writes it back on the first frame: 2, 3, 4 then, 9, 9, 9 afterwards, and 2, 3, 4 again after the
// Step. The invalid mode writes nothing and stays at 9, 9, 9.
TEST(BackgroundFit, OriginalSizeUndoesAChangeMadeBeforeTheFirstFrame) {
  Scene scene;
  auto& bg = scene.Background({2, 3, 4});
  auto& fit = bg.AddComponent<BGScreenMode>();
  fit.mode = Mode::OriginalSize;
  bg.transform().SetLocalScale({9, 9, 9});
  scene.engine.Step(0.02f);
  ExpectScale(bg, {2, 3, 4});

  // A mode outside the three keeps what the scale is at the first frame.
  Scene other;
  auto& kept = other.Background({2, 3, 4});
  kept.AddComponent<BGScreenMode>().mode = static_cast<Mode>(-1);
  kept.transform().SetLocalScale({9, 9, 9});
  other.engine.Step(0.02f);
  ExpectScale(kept, {9, 9, 9});
}

struct MissingCase {
  std::string label;
  bool camera, renderer, sprite;
  // The reason alone; the test puts the component and object name before it and the consequence
  // after it.
  std::string error;
};
void PrintTo(const MissingCase& c, std::ostream* os) {
  *os << c.label;
}
class MissingTest : public ::testing::TestWithParam<MissingCase> {};

TEST_P(MissingTest, EveryModeNeedsCameraRendererAndSprite) {
  const MissingCase& c = GetParam();
  // -1 picks StretchBGToScreen; 0 to 2 are the modes of BGScreenMode.
  for (int mode : {-1, 0, 1, 2}) {
    Scene scene(500, 1000, c.camera);
    auto& bg = scene.Background({2, 3, 4}, c.renderer, c.sprite);
    if (mode < 0)
      bg.AddComponent<game::StretchBGToScreen>();
    else
      bg.AddComponent<BGScreenMode>().mode = static_cast<Mode>(mode);
    // Changed after the component was added, so that a write by OriginalSize would show as 2, 3,
    // 4.
    bg.transform().SetLocalScale({9, 9, 9});
    scene.engine.Step(0.02f);
    ExpectScale(bg, {9, 9, 9});  // even OriginalSize leaves it
    std::string who = mode < 0 ? "StretchBGToScreen" : "BGScreenMode";
    EXPECT_TRUE(scene.engine.log().Contains(who + " on \"Background\": " + c.error +
                                            "; the background keeps its scale"))
        << "mode " << mode;
  }
}

// Each row takes away one thing and leaves the other two, so a message can be traced to a single
// cause.
INSTANTIATE_TEST_SUITE_P(Table, MissingTest,
                         ::testing::Values(MissingCase{"no_camera", false, true, true,
                                                       "no main camera"},
                                           MissingCase{"no_renderer", true, false, true,
                                                       "no sprite renderer on the object"},
                                           MissingCase{"no_sprite", true, true, false,
                                                       "the sprite renderer has no sprite"}));

}  // namespace
