// Meshes drawn as one surface: no seam and no doubled line where two triangles meet, at any
// frame size, and shaded and flat meshes alike.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/backend/draw/draw_frame.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"

using namespace engine;
using namespace engine::backend;

namespace {

constexpr int kColumns = 8;
constexpr float kColumnWidth = 0.25f;

// A translucent band of thin columns over a red background, each column two triangles, the
// top edge waved so the diagonals cross pixel centres at many slopes (like the water).
void BuildBand(Engine& engine, bool shaded) {
  Engine::BuildScope build(engine);
  GameObject& camObj = engine.CreateGameObject("cam");
  camObj.SetTag("MainCamera");
  auto& cam = camObj.AddComponent<Camera>();
  cam.orthographicSize = 6;
  cam.backgroundColor = {1, 0, 0, 1};
  GameObject& go = engine.CreateGameObject("band");
  go.transform().SetPosition({0, -2, 0});
  go.transform().SetLocalScale({1, 1.37f, 1});
  auto& mesh = go.AddComponent<MeshRenderer>();
  const Color deep{0.07f, 0.23f, 0.6f, 0.85f}, top{0.3f, 0.54f, 0.88f, 0.85f};
  for (int i = 0; i <= kColumns; ++i) {
    float x = -kColumns * kColumnWidth / 2 + kColumnWidth * static_cast<float>(i);
    mesh.vertices.push_back({x, 0, 0});
    mesh.vertices.push_back({x, 1 + 0.04f * std::sin(7.3f * x), 0});
    mesh.colors.push_back(shaded ? deep : top);
    mesh.colors.push_back(top);
  }
  for (int i = 0; i < kColumns; ++i) {
    int b0 = 2 * i, t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
    mesh.triangles.insert(mesh.triangles.end(), {b0, b1, t1, b0, t1, t0});
  }
}

// Pixels inside the band (two pixels in from its outline) that stand out from both
// neighbours along a row or a column: a gap shows the red behind, a doubled edge is
// darker. The band's colour changes by well under a step a pixel, so 3 steps is a seam.
std::string Seams(const Surface& frame) {
  auto blueish = [&](int x, int y) {
    Rgba8 p = frame.At(x, y);
    return p.b > p.r + 60;
  };
  std::string found;
  int count = 0;
  for (int y = 2; y < frame.height() - 2; ++y)
    for (int x = 2; x < frame.width() - 2; ++x) {
      if (!blueish(x - 2, y) || !blueish(x + 2, y) || !blueish(x, y - 2) || !blueish(x, y + 2))
        continue;
      Rgba8 c = frame.At(x, y);
      auto standsOut = [&](Rgba8 a, Rgba8 b) {
        for (int ch = 0; ch < 3; ++ch) {
          int v = (&c.r)[ch], p = (&a.r)[ch], q = (&b.r)[ch];
          if (std::abs(v - p) > 3 && std::abs(v - q) > 3 && (v - p) * (v - q) > 0) return true;
        }
        return false;
      };
      if (standsOut(frame.At(x - 1, y), frame.At(x + 1, y)) ||
          standsOut(frame.At(x, y - 1), frame.At(x, y + 1))) {
        if (++count <= 3) found += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
      }
    }
  return count ? std::to_string(count) + " seam pixels, first at" + found : "";
}

TEST(MeshDraw, TrianglesMeetWithoutSeamAtOddFrameSizes) {
  // At 405 x 720 every column edge lies on pixel centres, in the 1000 x 600 window every
  // second one.
  for (bool shaded : {true, false})
    for (auto [w, h] : {std::pair{405, 720}, {1000, 600}, {540, 960}, {333, 591}, {811, 1443}}) {
      Engine engine;
      engine.log().SetSink({});
      BuildBand(engine, shaded);
      Surface frame(w, h);
      DrawFrame(engine, frame);
      std::string seams = Seams(frame);
      EXPECT_EQ(seams, "") << (shaded ? "shaded" : "flat") << " at " << w << "x" << h;
      if (!seams.empty())
        frame.WritePng(std::filesystem::temp_directory_path() /
                       ("mesh_seam_" + std::to_string(w) + "x" + std::to_string(h) + ".png"));
    }
}

}  // namespace
