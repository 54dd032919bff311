// The highlight ring kept as an image follows its colour and width from frame to frame, like
// the ring drawn afresh.
#include <gtest/gtest.h>

#include "engine/backend/draw/draw_frame.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "scene_fixture.h"

using namespace engine;
using namespace engine::backend;

namespace {

TEST(KeptRing, FollowsColourAndWidthAndMatchesAFreshDrawing) {
  Engine engine;
  engine.log().SetSink({});
  SpriteRenderer* sr = nullptr;
  {
    Engine::BuildScope build(engine);
    GameObject& camObj = engine.CreateGameObject("cam");
    camObj.SetTag("MainCamera");
    camObj.AddComponent<Camera>().backgroundColor = Color::white();
    GameObject& peg = fixture::Sprite(engine, "peg", fixture::PegSprite(), {0.013f, 0.007f, 0});
    sr = peg.GetComponent<SpriteRenderer>();
    sr->material().EnableKeyword("OUTLINE_ON");
  }
  Surface kept(540, 960);
  auto* cam = engine.FindObjectsOfType<Camera>().at(0);
  struct Case {
    Color color;
    float size;
  };
  for (const Case& c : {Case{{1, 0, 0, 1}, 3}, Case{{0, 0.6f, 0, 1}, 3}, Case{{0, 0.6f, 0, 1}, 6},
                        Case{{1, 0, 0, 1}, 3}}) {
    MaterialPropertyBlock mpb;
    mpb.SetColor("_OutlineColor", c.color);
    mpb.SetFloat("_OutlineSize", c.size);
    sr->SetPropertyBlock(mpb);
    for (int i = 0; i < 3; ++i) DrawFrame(engine, kept);  // kept from the second frame on
    Surface fresh(540, 960);
    DrawFrame(engine, fresh);
    // Within the steps of placement kept images have (as for the fills).
    ImageDifference d = CompareImages(fresh, kept, 40);
    EXPECT_EQ(d.pixelsOverTolerance, 0) << "max " << d.maxChannelDelta;
    EXPECT_LT(d.meanChannelDelta, 0.05);
    // Just outside the peg, on the ring's middle: the ring's colour.
    double ring = 0.45 + c.size * SpriteRenderer::kOutlineUnit / 2;
    Vector3 at = cam->WorldToScreenPoint({0.013f + static_cast<float>(ring), 0.007f, 0});
    Rgba8 p = kept.At(static_cast<int>(at.x), 960 - static_cast<int>(at.y));
    EXPECT_NEAR(p.r, c.color.r * 255, 12) << c.size;
    EXPECT_NEAR(p.g, c.color.g * 255, 12) << c.size;
  }
}

}  // namespace
