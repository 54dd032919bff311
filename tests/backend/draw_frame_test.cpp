// The renderer: golden images of headless frames, within a small per-pixel tolerance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/backend/draw/draw_frame.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "scene_fixture.h"

using namespace engine;
using namespace engine::backend;

namespace {

const std::filesystem::path kGoldenDir = std::filesystem::path(HANDLINE_TEST_DATA_DIR) / "golden";

// Compares with the stored image; HANDLINE_UPDATE_GOLDEN=1 rewrites it instead. The
// frame is written next to the build for a look when it differs.
void ExpectGolden(const Surface& frame, const std::string& name) {
  std::filesystem::path golden = kGoldenDir / (name + ".png");
  if (std::getenv("HANDLINE_UPDATE_GOLDEN")) {
    std::filesystem::create_directories(kGoldenDir);
    ASSERT_TRUE(frame.WritePng(golden));
    return;
  }
  std::string error;
  auto want = Surface::ReadPng(golden, &error);
  ASSERT_TRUE(want) << error << " (run with HANDLINE_UPDATE_GOLDEN=1 to make it)";
  ImageDifference d = CompareImages(frame, *want, 8);
  EXPECT_TRUE(d.sameSize);
  // Anti-aliased edges may move by a step; no pixel may be clearly different.
  if (d.pixelsOverTolerance > 0 || !d.sameSize) {
    auto out = std::filesystem::temp_directory_path() / (name + ".actual.png");
    frame.WritePng(out);
    ADD_FAILURE() << name << ": " << d.pixelsOverTolerance << " pixels differ by more than 8 (max "
                  << d.maxChannelDelta << "); this frame: " << out;
  }
}

class DrawFrameTest : public ::testing::Test {
 protected:
  Engine engine;
  void SetUp() override { engine.log().SetSink({}); }
};

TEST_F(DrawFrameTest, PlaySceneMatchesGolden) {
  fixture::BuildPlayScene(engine);
  for (int i = 0; i < 3; ++i) engine.Step(0.05f);  // particles a little way out
  Surface frame(540, 960);
  DrawStats stats = DrawFrame(engine, frame);
  EXPECT_GT(stats.worldItems, 10);
  EXPECT_GT(stats.uiItems, 10);
  ExpectGolden(frame, "play_scene");
}

TEST_F(DrawFrameTest, CachedSpritesLookLikeDrawnOnes) {
  fixture::BuildPlayScene(engine, /*busy=*/true);
  Surface first(540, 960), again(540, 960);
  DrawFrame(engine, first);  // the first use of each look is drawn directly
  DrawFrame(engine, again);
  DrawFrame(engine, again);  // now from cached images
  ImageDifference d = CompareImages(first, again, 40);
  EXPECT_EQ(d.pixelsOverTolerance, 0) << "max " << d.maxChannelDelta;
  EXPECT_LT(d.meanChannelDelta, 0.05);
}

TEST_F(DrawFrameTest, HiDpiSurfaceDrawsTheSameFrameLarger) {
  fixture::BuildPlayScene(engine);
  engine.Step(0.1f);
  Surface small(540, 960), large(1080, 1920);
  DrawFrame(engine, small);
  DrawFrame(engine, large);
  // Sampled inside flat and gradient areas: the same colours, give or take a step.
  for (auto [x, y] : {std::pair{20, 20}, {270, 900}, {100, 500}, {500, 300}}) {
    Rgba8 a = small.At(x, y), b = large.At(2 * x + 1, 2 * y + 1);
    EXPECT_NEAR(a.r, b.r, 6) << x << "," << y;
    EXPECT_NEAR(a.g, b.g, 6) << x << "," << y;
    EXPECT_NEAR(a.b, b.b, 6) << x << "," << y;
  }
}

TEST_F(DrawFrameTest, EmptyEngineAndDegenerateInputsDrawWithoutFault) {
  Surface frame(54, 96);
  DrawFrame(engine, frame);  // no camera, no UI
  EXPECT_EQ(frame.At(10, 10).a, 255);

  Engine::BuildScope build(engine);
  GameObject& cam = engine.CreateGameObject("cam");
  cam.SetTag("MainCamera");
  cam.AddComponent<Camera>().orthographicSize = 0;  // nothing of the world shows
  auto& mesh = engine.CreateGameObject("m").AddComponent<MeshRenderer>();
  mesh.vertices = {{0, 0, 0}, {1, 0, 0}};
  mesh.triangles = {0, 1, 5, -1};
  auto& zero = engine.CreateGameObject("z");
  zero.transform().SetLocalScale({0, 0, 0});
  zero.AddComponent<SpriteRenderer>().sprite = fixture::PegSprite();
  engine.CreateGameObject("l").AddComponent<LineRenderer>().SetPositionCount(1);
  // Shaded triangles far off the image, across its edges and with non-finite corners.
  auto& shaded = engine.CreateGameObject("shaded").AddComponent<MeshRenderer>();
  shaded.vertices = {{-1e6f, -3, 0}, {1e6f, -3, 0}, {0, 1e6f, 0}, {NAN, 0, 0}, {2, INFINITY, 0}};
  shaded.triangles = {0, 1, 2, 2, 3, 4};
  shaded.colors = {{1, 0, 0, 0.5f}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}, {0, 0, 0, 1}};
  cam.transform().SetEulerZ(33);
  DrawFrame(engine, frame);
  cam.GetComponent<Camera>()->orthographicSize = 5;
  DrawFrame(engine, frame);
  SUCCEED();
}

TEST_F(DrawFrameTest, LineTakesTheMaterialColourAndOutlineFollowsTheKeyword) {
  Engine::BuildScope build(engine);
  GameObject& camObj = engine.CreateGameObject("cam");
  camObj.SetTag("MainCamera");
  auto& cam = camObj.AddComponent<Camera>();
  cam.backgroundColor = Color::white();
  auto& line = engine.CreateGameObject("arm").AddComponent<LineRenderer>();
  line.startWidth = line.endWidth = 0.5f;
  line.SetPositions({{-2, 0, 0}, {2, 0, 0}});
  line.material().SetColor("_Color", Color::green());
  GameObject& peg = fixture::Sprite(engine, "peg", fixture::PegSprite(), {0, 3, 0});
  auto& sr = *peg.GetComponent<SpriteRenderer>();
  MaterialPropertyBlock mpb;
  mpb.SetColor("_OutlineColor", {1, 0, 0, 1});
  mpb.SetFloat("_OutlineSize", 3);
  sr.SetPropertyBlock(mpb);

  Surface frame(540, 960);
  DrawFrame(engine, frame);
  Vector3 mid = cam.WorldToScreenPoint({0, 0, 0});
  EXPECT_EQ(frame.At(static_cast<int>(mid.x), 960 - static_cast<int>(mid.y)),
            (Rgba8{0, 255, 0, 255}));
  // Just outside the peg: background while the keyword is off, the outline colour when on.
  Vector3 ring = cam.WorldToScreenPoint({0.45f + 0.08f, 3, 0});
  int rx = static_cast<int>(ring.x), ry = 960 - static_cast<int>(ring.y);
  EXPECT_EQ(frame.At(rx, ry), (Rgba8{255, 255, 255, 255}));
  sr.material().EnableKeyword("OUTLINE_ON");
  DrawFrame(engine, frame);
  EXPECT_EQ(frame.At(rx, ry), (Rgba8{255, 0, 0, 255}));
}

}  // namespace

namespace {

TEST_F(DrawFrameTest, ImageFillAmountCutsAlongItsMethod) {
  GameObject& canvas = engine.CreateGameObject("Canvas");
  canvas.AddComponent<Canvas>();
  // A 200 x 200 red panel centred on the screen.
  GameObject& go = engine.CreateGameObject("Bar", &canvas.transform());
  go.AddComponent<RectTransform2D>().Place({0.5f, 0.5f}, {0, 0}, {200, 200});
  Image& img = go.AddComponent<Image>();
  img.color = {1, 0, 0, 1};
  Surface frame(540, 960);
  auto red = [&](int x, int y) { return frame.At(x, y).r > 200 && frame.At(x, y).g < 50; };
  // Screen points: left/right and top/bottom quarters of the panel, in surface pixels.
  const int left = 220, right = 320, top = 430, bottom = 530, midX = 270, midY = 480;

  img.fillAmount = 0.5f;  // horizontal from the left
  DrawFrame(engine, frame);
  EXPECT_TRUE(red(left, midY));
  EXPECT_FALSE(red(right, midY));
  img.fillOrigin = 1;  // from the right
  DrawFrame(engine, frame);
  EXPECT_FALSE(red(left, midY));
  EXPECT_TRUE(red(right, midY));

  img.fillMethod = FillMethod::Vertical;
  img.fillOrigin = 0;  // from the bottom
  DrawFrame(engine, frame);
  EXPECT_TRUE(red(midX, bottom));
  EXPECT_FALSE(red(midX, top));

  img.fillMethod = FillMethod::Radial360;
  img.fillAmount = 0.25f;  // clockwise from the top: the upper right quarter
  DrawFrame(engine, frame);
  EXPECT_TRUE(red(right, top));
  EXPECT_FALSE(red(left, top));
  EXPECT_FALSE(red(right, bottom));

  img.fillAmount = 0;
  DrawFrame(engine, frame);
  EXPECT_FALSE(red(right, top));
  img.fillAmount = NAN;  // read as full
  DrawFrame(engine, frame);
  EXPECT_TRUE(red(left, bottom));
}

}  // namespace

namespace {

TEST_F(DrawFrameTest, AWidgetTurnedAboutZIsDrawnTurnedWithItsChildren) {
  GameObject& canvas = engine.CreateGameObject("Canvas");
  canvas.AddComponent<Canvas>();
  // A tall 40 x 200 red bar standing on the screen's centre (its pivot at its bottom), with a
  // blue square centred on its top edge.
  GameObject& bar = engine.CreateGameObject("Bar", &canvas.transform());
  auto& rect = bar.AddComponent<RectTransform2D>();
  rect.Place({0.5f, 0.5f}, {0, 0}, {40, 200});
  rect.pivot = {0.5f, 0};
  bar.AddComponent<Image>().color = {1, 0, 0, 1};
  GameObject& tip = engine.CreateGameObject("Tip", &bar.transform());
  tip.AddComponent<RectTransform2D>().Place({0.5f, 1}, {0, 0}, {40, 40});
  tip.AddComponent<Image>().color = {0, 0, 1, 1};
  Surface frame(540, 960);
  auto red = [&](int x, int y) { return frame.At(x, y).r > 200 && frame.At(x, y).b < 50; };
  auto blue = [&](int x, int y) { return frame.At(x, y).b > 200 && frame.At(x, y).r < 50; };

  DrawFrame(engine, frame);  // upright: surface y 480 up to 280
  EXPECT_TRUE(red(270, 380));
  EXPECT_TRUE(blue(270, 280));
  EXPECT_FALSE(red(170, 480));

  // A quarter turn counter-clockwise about its bottom: it lies to the left, the tip with it.
  bar.transform().SetLocalRotation(Quaternion::EulerZ(90));
  DrawFrame(engine, frame);
  EXPECT_FALSE(red(270, 380));
  EXPECT_TRUE(red(170, 480));
  EXPECT_TRUE(blue(70, 480));
}

}  // namespace

namespace {

// The inked columns of a row band: the width the text takes on the surface.
int InkedWidth(const Surface& frame, int top, int bottom) {
  int lo = frame.width(), hi = -1;
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < frame.width(); ++x)
      if (frame.At(x, y).r > 128) {
        lo = std::min(lo, x);
        hi = std::max(hi, x);
      }
  return hi < lo ? 0 : hi - lo + 1;
}

TEST_F(DrawFrameTest, TextInAScaledDownWidgetShrinksWithIt) {
  GameObject& canvas = engine.CreateGameObject("Canvas");
  canvas.AddComponent<Canvas>();
  GameObject& cell = engine.CreateGameObject("Cell", &canvas.transform());
  cell.AddComponent<RectTransform2D>().Place({0.5f, 0.5f}, {0, 0}, {400, 100});
  GameObject& label = engine.CreateGameObject("Label", &cell.transform());
  label.AddComponent<RectTransform2D>().Stretch();
  Text& text = label.AddComponent<Text>();
  text.text = "WWWWWW";
  text.fontSize = 40;
  text.color = {1, 0, 0, 1};
  text.wrap = false;
  Surface frame(540, 960);

  DrawFrame(engine, frame);
  const int full = InkedWidth(frame, 430, 530);
  ASSERT_GT(full, 150);
  cell.transform().SetLocalScale({0.5f, 0.5f, 1});
  DrawFrame(engine, frame);
  const int half = InkedWidth(frame, 430, 530);
  EXPECT_NEAR(half, full / 2, 6);
}

}  // namespace
