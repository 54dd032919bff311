// Soft lights: the glow added over the frame follows the light's colour and strength (with
// its stops clamped when bright), wherever it stands and however often the look was drawn.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/backend/draw/draw_frame.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/light2d.h"

using namespace engine;
using namespace engine::backend;

namespace {

TEST(LightDraw, GlowFollowsStrengthAndPlaceOnEverySurfaceAndFrame) {
  Engine engine;
  engine.log().SetSink({});
  Light2D* light = nullptr;
  {
    Engine::BuildScope build(engine);
    GameObject& camObj = engine.CreateGameObject("cam");
    camObj.SetTag("MainCamera");
    auto& cam = camObj.AddComponent<Camera>();
    cam.orthographicSize = 6;  // 80 pixels a unit at 540 x 960
    cam.backgroundColor = {0, 0, 0, 1};
    light = &engine.CreateGameObject("light").AddComponent<Light2D>();
    light->color = {1, 0.5f, 0.25f, 1};
    light->radius = 2;
  }
  // Centre alpha 0.6 s and half way out 0.25 s, each at most 1.
  struct Case {
    float intensity;
    Vector3 at;
  };
  const Case cases[] = {{1, {0, 0, 0}},     {0.3f, {0.013f, -0.021f, 0}}, {1.6f, {1, 1, 0}},
                        {2.5f, {0, 0, 0}},  {4, {-0.5f, 0.3f, 0}},        {9, {0, 0, 0}},
                        {0.05f, {0, 0, 0}}, {1, {0.0031f, 0.0047f, 0}}};
  Surface kept(540, 960);  // one surface through every case: its kept images are reused
  for (const Case& c : cases) {
    light->intensity = c.intensity;
    light->transform().SetPosition(c.at);
    Surface fresh(540, 960);
    DrawFrame(engine, fresh);
    DrawFrame(engine, kept);
    double s = std::min(c.intensity, 4.0f);
    double centre = std::min(1.0, 0.6 * s), middle = std::min(1.0, 0.25 * s);
    double cx = 270 + c.at.x * 80, cy = 480 - c.at.y * 80;
    for (const Surface* frame : {&fresh, &kept}) {
      // The pixel whose centre is nearest the light's, and one half a radius (80 px) right.
      Rgba8 p = frame->At(static_cast<int>(cx), static_cast<int>(cy));
      Rgba8 m = frame->At(static_cast<int>(cx) + 80, static_cast<int>(cy));
      EXPECT_NEAR(p.r, 255 * centre, 4) << c.intensity;
      EXPECT_NEAR(p.g, 127.5 * centre, 4) << c.intensity;
      EXPECT_NEAR(p.b, 63.75 * centre, 4) << c.intensity;
      EXPECT_NEAR(m.r, 255 * middle, 4) << c.intensity;
      EXPECT_NEAR(m.g, 127.5 * middle, 4) << c.intensity;
      // Outside the radius the background is left as it was.
      EXPECT_EQ(frame->At(static_cast<int>(cx) + 170, static_cast<int>(cy)), (Rgba8{0, 0, 0, 255}));
    }
    ImageDifference d = CompareImages(fresh, kept, 1);
    EXPECT_EQ(d.pixelsOverTolerance, 0) << c.intensity << ": max " << d.maxChannelDelta;
  }
}

}  // namespace
