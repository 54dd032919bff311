// A level with each prop, drawn: the moving obstacle where its follower has taken it, the
// water rising and its surface waving, the light fading in, a character's parts. The frames
// are written to the temporary folder for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/draw/draw_frame.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "game/content/asset_folders.h"
#include "game/content/layers.h"
#include "game/content/level_builder.h"
#include "game/content/level_parser.h"

using namespace engine;
using namespace engine::backend;

namespace {

// Builds one small level from JSON and checks it by reading pixel colours out of frames drawn in
// software. Setup parses the level, turns it into a template and instantiates it beside a camera,
// all in one engine owned by the fixture. A test then asks for a frame number, which steps the
// engine forward in sixtieths of a second and draws into the fixture's shared surface. Samples are
// given in world units and mapped through the camera to that surface, so a colour read belongs to
// the latest draw. Colour predicates with wide margins then decide what was hit.
constexpr float kDt = 1.0f / 60.0f;
const Color kBackground{0.2f, 0.2f, 0.22f, 1};

// The sample points and frame numbers in the tests follow from these figures. The water, for
// example, stands on y = -4, so its top climbs from -3.8 to -1, give or take the 0.1 wave.
const char* kLevel = R"({
  "title": "Props", "FinishrewardCoins": 0,
  "sounds": {"gameplay": "gameplay", "fail": "fail", "complete": "complete"},
  "armStart": [0, -7], "handPivot": [0, -6.5], "endPoint": [0, -7.5],
  "pegs": [],
  "obstacles": [{"name": "Mover", "path": [[-3, 5], [3, 5]], "moveSpeed": 3, "rotateSpeed": 0,
                 "box": [1.0, 0.5], "color": "#ff2020"}],
  "target": {"at": [3.5, -6.5], "circle": 0.3},
  "water": [{"at": [0, -4], "width": 3, "startHeight": 0.2, "maxHeight": 3, "fillSpeed": 1,
             "waveHeight": 0.1, "waveLength": 3, "waveSpeed": 4, "color": "#1060e0",
             "container": false}],
  "lights": [{"at": [2.5, 1], "radius": 1.5, "color": "#ffffff", "duration": 1}],
  "characters": [{"at": [-2.5, 1], "body": "char_head_round", "leftEye": "char_eye_left_dot"}],
  "hint": [[0, -6.5], [0, 0]],
  "solution": [[0.2, 0, -6.5], [1, 0, 0]]
})";

class PropsDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.log().SetSink({});
    game::DefineGameLayers();
    auto level = game::ParseLevel(kLevel, "props.json");
    // A fatal assertion here ends SetUp, and GoogleTest then skips the test body, so the tests can
    // rely on camera being set.
    ASSERT_TRUE(level) << level.error().text();
    game::AssetFolders folders(HANDLINE_CONTENT_DIR);
    auto made = game::BuildLevelTemplate(
        std::make_shared<const game::LevelSpec>(std::move(level.value())), {}, folders);
    ASSERT_TRUE(made) << made.error().text();
    // Stays open until SetUp returns, so the camera and the level are both created inside it and
    // it has closed before the first step.
    Engine::BuildScope build(engine);
    GameObject& camObj = engine.CreateGameObject("Main Camera");
    camObj.SetTag("MainCamera");
    camObj.transform().SetPosition({0, 0, -10});
    camera = &camObj.AddComponent<Camera>();
    camera->orthographicSize = 8;
    camera->backgroundColor = kBackground;
    engine.Instantiate(*made.value());
  }

  // Steps to frame `n` and draws it.
  Surface& FrameAt(int n) {
    // Time only runs forward: a number at or below the current frame steps nothing and just draws
    // the present state again. The returned surface is the shared member, so the next call
    // overwrites it; copy pixels out first to compare two moments.
    while (frame < n) {
      engine.Step(kDt);
      ++frame;
    }
    DrawFrame(engine, surface);
    auto dir = std::filesystem::temp_directory_path() / "handline_props";
    std::filesystem::create_directories(dir);
    surface.WritePng(dir / ("frame-" + std::to_string(n) + ".png"));
    return surface;
  }

  Rgba8 At(Vector2 world) {
    Vector3 s = camera->WorldToScreenPoint({world.x, world.y, 0});
    // Screen y counts up from the bottom while surface rows count down from the top, hence the
    // flip: screen y 0 is row 959 of 960.
    return surface.At(static_cast<int>(s.x), surface.height() - 1 - static_cast<int>(s.y));
  }

  GameObject* Find(const std::string& name) {
    // Gives the first object with this name, or null when there is none.
    for (auto* t : engine.FindObjectsOfType<Transform>())
      if (t->gameObject().name() == name) return &t->gameObject();
    return nullptr;
  }

  Engine engine;
  Camera* camera = nullptr;
  Surface surface{540, 960};
  // Steps taken so far, not frames drawn.
  int frame = 0;
};

bool Reddish(Rgba8 c) {
  // The mover's #ff2020 is 255, 32, 32 and passes with room for blending; the background's red of
  // 51 does not.
  return c.r > 150 && c.g < 120 && c.b < 120;
}
bool Watery(Rgba8 c) {
  return c.b > 120 && c.b > c.r + 40;
}
bool Background(Rgba8 c) {
  // kBackground in bytes: 0.2 * 255 = 51 and 0.22 * 255 is about 56, with up to 5 levels of slack
  // per channel.
  return std::abs(c.r - 51) < 6 && std::abs(c.g - 51) < 6 && std::abs(c.b - 56) < 6;
}

TEST_F(PropsDrawTest, TheMoverIsDrawnWhereItsPathTakesIt) {
  FrameAt(1);
  EXPECT_TRUE(Reddish(At({-3, 5})));
  FrameAt(61);  // 3 units on
  Vector3 now = Find("Mover")->transform().position();
  EXPECT_NEAR(now.x, 0, 0.06f);
  EXPECT_TRUE(Reddish(At({now.x, now.y})));
  EXPECT_FALSE(Reddish(At({-3, 5})));
}

TEST_F(PropsDrawTest, TheWaterRisesAndOnlyItsSurfaceMoves) {
  FrameAt(1);
  // Sampled off the hint line down the middle.
  EXPECT_TRUE(Watery(At({0.8f, -3.95f})));
  EXPECT_TRUE(Background(At({0.8f, -2.5f}))) << "above the water at the start";
  FrameAt(200);  // risen to its limit (3 units) after 2.8 s
  EXPECT_TRUE(Watery(At({0.8f, -2.5f})));
  EXPECT_TRUE(Watery(At({1.2f, -1.4f})));
  EXPECT_TRUE(Background(At({0.8f, -0.6f})));

  // Later frames differ near the surface; deeper down only the shading between the floor and
  // the moving surface shifts a little.
  Surface before(540, 960);
  // Drawing does not step, so this is frame 200 again, kept in its own surface because the next
  // FrameAt draws over the shared one.
  DrawFrame(engine, before);
  FrameAt(207);
  int surfaceChanges = 0, deepest = 0;
  auto delta = [](Rgba8 a, Rgba8 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
  };
  for (float x = -1.4f; x <= 1.4f; x += 0.05f) {
    // The band brackets the resting surface at y = -1, with water below it and background above.
    for (float y = -1.5f; y <= -0.6f; y += 0.05f) {
      Vector3 s = camera->WorldToScreenPoint({x, y, 0});
      int px = static_cast<int>(s.x), py = 959 - static_cast<int>(s.y);
      // The comparison gives 0 or 1, so this counts samples that changed by more than 40 levels in
      // some channel.
      surfaceChanges += delta(before.At(px, py), surface.At(px, py)) > 40;
    }
    // Two units below the surface, well out of reach of the waves.
    Vector3 s = camera->WorldToScreenPoint({x, -3, 0});
    int px = static_cast<int>(s.x), py = 959 - static_cast<int>(s.y);
    deepest = std::max(deepest, delta(before.At(px, py), surface.At(px, py)));
  }
  EXPECT_GT(surfaceChanges, 10);
  EXPECT_LT(deepest, 8);
}

TEST_F(PropsDrawTest, TheLightFadesInAndTheCharacterShows) {
  FrameAt(1);
  Rgba8 dark = At({2.5f, 1});
  EXPECT_TRUE(Background(dark)) << "the light starts dark";
  FrameAt(30);
  Rgba8 half = At({2.5f, 1});
  // The fade lasts one second, so frame 30 falls about halfway and frame 70 is past its end.
  FrameAt(70);
  Rgba8 full = At({2.5f, 1});
  EXPECT_GT(half.r, dark.r + 20);
  EXPECT_GT(full.r, half.r + 20);
  EXPECT_TRUE(Background(At({2.5f + 1.6f, 1}))) << "nothing beyond its radius";

  Rgba8 face = At({-2.4f, 0.7f});
  EXPECT_GT(face.r, 200);
  EXPECT_GT(face.r, face.b + 40);
  Rgba8 eye = At({-2.5f - 0.18f, 1.08f});
  EXPECT_LT(eye.r, 100) << "the left eye over the face";
}

}  // namespace
