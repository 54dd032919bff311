// The water's rise and waves, and the light's fade.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/render/light2d.h"
#include "engine/render/mesh_renderer.h"
#include "game/props/container_water_particles.h"
#include "game/props/light_fade_2d.h"

using namespace engine;
using game::ContainerWaterParticles;
using game::LightFade2D;

namespace {

// Steps small engines at 60 frames per second and compares the water's y scale, its vertex heights
// and the light's intensity with values worked out by hand. Components are added inside a build
// scope and run once frames are stepped. The table tests build a fresh engine for each row, so no
// row starts with the clock or objects of the one before, while the other tests share the
// fixture's engine. Freezing the game clock has to hold both props still. The last test removes
// the light and the mesh while the props are running.
constexpr float kDt = 1.0f / 60.0f;

class WaterTest : public ::testing::Test {
 protected:
  void SetUp() override { engine.log().SetSink({}); }

  // A strip from local y 0 to `top`, its corners plus a middle row at `middle`.
  ContainerWaterParticles& Water(float startScaleY, float top = 1, float middle = 0.49f) {
    Engine::BuildScope build(engine);
    // The y scale is also the height the rise starts from. The tests read the same component back
    // to follow the water level.
    water.transform().SetLocalScale({2, startScaleY, 3});
    auto& mesh = water.AddComponent<MeshRenderer>();
    // Vertices 0 and 1 are the bottom edge, 2 and 3 the middle row, 4 and 5 the top corners.
    // Vertex 6 lies on the top edge but in no triangle. Its z of 0.2 is the one nonzero z here, so
    // it shows whether z enters the wave.
    mesh.vertices = {{-1, 0, 0},  {1, 0, 0},    {1, middle, 0},   {-1, middle, 0},
                     {1, top, 0}, {-1, top, 0}, {0.3f, top, 0.2f}};
    // Two quads of two triangles each, all wound counter-clockwise as seen from +z, which is what
    // makes the normals point that way.
    mesh.triangles = {0, 1, 2, 0, 2, 3, 3, 2, 4, 3, 4, 5};
    return water.AddComponent<ContainerWaterParticles>();
  }

  Engine engine;
  GameObject& water = engine.CreateGameObject("Water");
};

// The height grows by fillSpeed * kDt in each frame that begins below maxHeight, and nothing cuts
// off the last step. In the second row a step is 1.3 / 60 = 0.0217, so frame 23 ends at 0.998,
// still below 1, and frame 24 ends at 1.02 and stays there.
TEST_F(WaterTest, RisesPastTheLimitByLessThanOneFrameAndThenStops) {
  struct Case {
    float start, fillSpeed, maxHeight;
    int framesToPass;  // the frame whose step carries it past the limit
  } cases[] = {
      {0.2f, 0.3f, 1.0f, 161},  // (1 - 0.2) / 0.3 = 2.67 s
      {0.5f, 1.3f, 1.0f, 24},   // no clamp: it ends at 1.02
      {1.0f, 0.3f, 1.0f, 0},    // already at the limit: never rises
      {1.5f, 0.3f, 1.0f, 0},
  };
  for (auto c : cases) {
    Engine fresh;
    fresh.log().SetSink({});
    GameObject* go;
    ContainerWaterParticles* w;
    {
      Engine::BuildScope build(fresh);
      go = &fresh.CreateGameObject("Water");
      go->transform().SetLocalScale({2, c.start, 3});
      go->AddComponent<MeshRenderer>().vertices = {{0, 0, 0}, {0, 1, 0}};
      w = &go->AddComponent<ContainerWaterParticles>();
      w->fillSpeed = c.fillSpeed;
      w->maxHeight = c.maxHeight;
    }
    int passedAt = 0;
    for (int frame = 1; frame <= 400; ++frame) {
      fresh.Step(kDt);
      // Records the first frame at or past the limit. Rows that start there already are kept out,
      // so their count stays 0.
      if (passedAt == 0 && w->currentHeight >= c.maxHeight && c.start < c.maxHeight)
        passedAt = frame;
    }
    // One frame of slack, because 160 additions of 0.005 to 0.2 may land just under 1 or just on
    // it in float arithmetic.
    EXPECT_NEAR(passedAt, c.framesToPass, 1) << c.start << " " << c.fillSpeed;
    // Water that starts above the limit is not pulled down to it: 1.5 stays 1.5 with a limit of 1.
    float expected = c.start < c.maxHeight ? c.maxHeight : c.start;
    EXPECT_GE(w->currentHeight, expected);
    if (c.start < c.maxHeight) {
      // The height is read after frame 400 but worked out from passedAt, so this also shows that
      // it stopped growing at that frame.
      EXPECT_NEAR(w->currentHeight, c.start + static_cast<float>(passedAt) * c.fillSpeed * kDt,
                  1e-4f);
    }
    EXPECT_LT(w->currentHeight, expected + c.fillSpeed * kDt + 1e-5f);
    Vector3 s = go->transform().localScale();
    EXPECT_EQ(s.y, w->currentHeight);
    EXPECT_EQ(s.x, 2);
    EXPECT_EQ(s.z, 3);
  }
}

// The rows at 0.49 and 0.5 lie on either side of the height at which a vertex starts to count as
// top edge.
TEST_F(WaterTest, OnlyTheTopEdgeWavesAndWavesDoNotAddUp) {
  auto& w = Water(1, /*top=*/0.5f, /*middle=*/0.49f);
  w.waveCount = 3;
  w.waveHeight = 0.1f;
  w.waveSpeed = 2;
  w.waveLength = 1.5f;
  auto* mesh = water.GetComponent<MeshRenderer>();
  // This has to be a copy, since the component rewrites mesh->vertices while it runs.
  const std::vector<Vector3> base = mesh->vertices;
  for (int frame = 0; frame < 37; ++frame) engine.Step(kDt);
  const double t = Time::time();
  for (size_t i = 0; i < base.size(); ++i) {
    Vector3 v = base[i], now = mesh->vertices[i];
    EXPECT_EQ(now.x, v.x);
    EXPECT_EQ(now.z, v.z);
    if (v.y <= 0.49f) {
      EXPECT_EQ(now.y, v.y) << "vertex " << i << " is not on the top edge";
      continue;
    }
    double sum = 0;
    // The offset is the mean of three sines times waveHeight, taken from the resting vertex. With
    // t = 0.617, vertex 4 (x = 1, z = 0) has phases 2.73, 4.23 and 5.73, a sum of about -1.01 and
    // so an offset of about -0.034. Offsets piled up over 37 frames would not match this.
    for (int j = 1; j <= 3; ++j) sum += std::sin(t * 2 + v.x * 1.5 * j + v.z * 1.5 * j);
    EXPECT_NEAR(now.y, v.y + sum / 3 * 0.1, 1e-5) << "vertex " << i;
  }
  // Makes sure the comparison above was not met by a mesh that never moved.
  EXPECT_NE(mesh->vertices[4].y, base[4].y);
  ASSERT_EQ(mesh->normals.size(), base.size());
  // Vertex 0 belongs to the two lower triangles alone. Their corners stay still, so its normal is
  // +z whatever the top edge is doing.
  EXPECT_NEAR(mesh->normals[0].z, 1, 1e-5f);
}

TEST_F(WaterTest, KeepsWavingAfterTheRiseHasStopped) {
  auto& w = Water(1.2f);
  // The start of 1.2 is already above this limit, so the scale must not change while the waves go
  // on.
  w.maxHeight = 1;
  auto* mesh = water.GetComponent<MeshRenderer>();
  std::vector<float> tops;
  for (int frame = 0; frame < 20; ++frame) {
    engine.Step(kDt);
    tops.push_back(mesh->vertices[4].y);
  }
  EXPECT_EQ(water.transform().localScale().y, 1.2f);
  EXPECT_NE(tops.front(), tops.back());
}

TEST_F(WaterTest, HoldsStillWhileTheGameClockIsFrozen) {
  Water(0.2f);
  auto* mesh = water.GetComponent<MeshRenderer>();
  engine.Step(kDt);
  Time::SetTimeScale(0);
  // The reference values are taken after one frozen frame, so they do not depend on whether the
  // new time scale takes hold at once or a frame later.
  engine.Step(kDt);
  float y = water.transform().localScale().y, top = mesh->vertices[4].y;
  for (int i = 0; i < 10; ++i) engine.Step(kDt);
  EXPECT_EQ(water.transform().localScale().y, y);
  EXPECT_EQ(mesh->vertices[4].y, top);
}

TEST_F(WaterTest, NoWaveComponentsMeansStillWaterAndOneErrorLine) {
  std::vector<std::string> errors;
  engine.log().SetSink([&](const LogLine& line) {
    if (line.level == LogLevel::Error) errors.push_back(line.text);
  });
  auto& w = Water(0.2f);
  // The waves are averaged over waveCount, so zero would mean dividing by zero. The component has
  // to leave the vertices as they are and report it once, not in each of the ten frames.
  w.waveCount = 0;
  auto* mesh = water.GetComponent<MeshRenderer>();
  const std::vector<Vector3> base = mesh->vertices;
  for (int i = 0; i < 10; ++i) engine.Step(kDt);
  EXPECT_EQ(mesh->vertices[4].y, base[4].y);
  EXPECT_GT(water.transform().localScale().y, 0.2f) << "it still rises";
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("waveCount"), std::string::npos);
}

class LightFadeTest : public ::testing::Test {
 protected:
  void SetUp() override { engine.log().SetSink({}); }
  Engine engine;
};

// Intensity is elapsed time over duration, ending at 1. With a duration of 2 s, frame 60 is at 1 s
// and gives 0.5. The end is checked a frame late, at 121 and 31, to leave room for rounding.
TEST_F(LightFadeTest, FadesFromDarkToFullOverTheDurationReadAtStart) {
  struct Case {
    float duration;
    // Set on the light before it runs, and of no effect on the fade: 0.3 has become 1/120 after
    // the first frame.
    float editorIntensity;
    std::vector<std::pair<int, float>> frames;  // intensity after that frame
  } cases[] = {
      {2, 0.3f, {{1, 1.0f / 120}, {60, 0.5f}, {119, 119.0f / 120}, {121, 1}, {200, 1}}},
      {0.5f, 3, {{1, 1.0f / 30}, {15, 0.5f}, {31, 1}}},
      {0, 0.4f, {{1, 1}, {5, 1}}},  // set to 0 and then to 1 in the first frame
      {-1, 0, {{1, 1}}},
  };
  for (const auto& c : cases) {
    Engine fresh;
    fresh.log().SetSink({});
    Light2D* light;
    LightFade2D* fade;
    {
      Engine::BuildScope build(fresh);
      auto& go = fresh.CreateGameObject("Glow");
      light = &go.AddComponent<Light2D>();
      light->intensity = c.editorIntensity;
      fade = &go.AddComponent<LightFade2D>();
      fade->duration = c.duration;
    }
    int frame = 0;
    for (auto [at, want] : c.frames) {
      // The frame count carries on from one entry to the next, so the entries of a row must be in
      // rising order.
      while (frame < at) {
        fresh.Step(kDt);
        ++frame;
        // If the field were read again, frame 60 of the first row would give about 0.01 instead of
        // 0.5.
        if (frame == 2) fade->duration = 100;  // too late: the running fade keeps its own
      }
      EXPECT_NEAR(light->intensity, want, 1e-4f) << "duration " << c.duration << " frame " << at;
    }
  }
}

TEST_F(LightFadeTest, FadesTheEditorLightOrElseItsOwn) {
  Light2D *own, *other;
  {
    Engine::BuildScope build(engine);
    auto& a = engine.CreateGameObject("A");
    own = &a.AddComponent<Light2D>();
    // light2D is left unset here, so the fade has to find the light on its own object.
    auto& fadeOwn = a.AddComponent<LightFade2D>();
    fadeOwn.duration = 1;
    auto& b = engine.CreateGameObject("B");
    other = &b.AddComponent<Light2D>();
    auto& c = engine.CreateGameObject("C");
    c.AddComponent<Light2D>().intensity = 0.7f;  // not its light: the editor field names B's
    auto& fadeOther = c.AddComponent<LightFade2D>();
    fadeOther.light2D = other;
    fadeOther.duration = 1;
  }
  for (int i = 0; i < 30; ++i) engine.Step(kDt);
  EXPECT_NEAR(own->intensity, 0.5f, 1e-4f);
  EXPECT_NEAR(other->intensity, 0.5f, 1e-4f);
  // Index 2 is the light on C, the third one created. It keeps 0.7 because the fade beside it
  // works on B's light.
  EXPECT_EQ(engine.FindObjectsOfType<Light2D>()[2]->intensity, 0.7f);
}

TEST_F(LightFadeTest, HoldsWhileTheGameClockIsFrozenAndLogsAMissingLight) {
  std::vector<std::string> errors;
  engine.log().SetSink([&](const LogLine& line) {
    if (line.level == LogLevel::Error) errors.push_back(line.text);
  });
  Light2D* light;
  {
    Engine::BuildScope build(engine);
    auto& go = engine.CreateGameObject("Glow");
    light = &go.AddComponent<Light2D>();
    go.AddComponent<LightFade2D>().duration = 1;
    // An object with no light at all. It must log a single error with its name, although 66 frames
    // are stepped.
    engine.CreateGameObject("Dark").AddComponent<LightFade2D>();
  }
  for (int i = 0; i < 6; ++i) engine.Step(kDt);
  Time::SetTimeScale(0);
  // Sixty running frames would complete the one-second fade. Frozen, it stays at 6 / 60 = 0.1.
  for (int i = 0; i < 60; ++i) engine.Step(kDt);
  EXPECT_NEAR(light->intensity, 0.1f, 1e-4f);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("'Dark'"), std::string::npos);
}

}  // namespace

namespace {

// The light or the mesh removed while the prop runs: the fade ends, the water keeps rising
// with nothing left to wave, and nothing reads a removed component.
TEST(PropParts, RemovedMidwayAreLeftAlone) {
  Engine engine;
  engine.log().SetSink({});
  GameObject *glow, *water;
  {
    Engine::BuildScope build(engine);
    glow = &engine.CreateGameObject("Glow");
    glow->AddComponent<Light2D>();
    glow->AddComponent<LightFade2D>().duration = 1;
    water = &engine.CreateGameObject("Water");
    water->transform().SetLocalScale({1, 0.2f, 1});
    water->AddComponent<MeshRenderer>().vertices = {{0, 1, 0}};
    water->AddComponent<ContainerWaterParticles>();
  }
  // Lets both props get under way, so the parts are taken from a running fade and a rising water.
  for (int i = 0; i < 10; ++i) engine.Step(kDt);
  engine.Destroy(*glow->GetComponent<Light2D>());
  engine.Destroy(*water->GetComponent<MeshRenderer>());
  // Read after the removal, so the growth checked below comes from frames without a mesh.
  float before = water->transform().localScale().y;
  for (int i = 0; i < 10; ++i) engine.Step(kDt);
  EXPECT_GT(water->transform().localScale().y, before);
}

}  // namespace
