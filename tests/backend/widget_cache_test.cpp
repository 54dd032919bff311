// Widgets of one look drawn many times come from kept images; each must still show exactly
// what drawing it alone gives, wherever it sits to a fraction of a pixel, whatever its size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/backend/draw/draw_frame.h"
#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

using namespace engine;
using namespace engine::backend;

namespace {

struct Badge {
  const char* name;
  Vector2 position;  // canvas units from the screen's centre
  Vector2 size;
  float degrees = 0;
};

// The largest channel difference between two surfaces inside a box around a screen point.
int MaxDelta(const Surface& a, const Surface& b, Vector2 centre) {
  int most = 0;
  const int cx = 270 + static_cast<int>(centre.x), cy = 480 - static_cast<int>(centre.y);
  for (int y = cy - 45; y < cy + 45; ++y)
    for (int x = cx - 75; x < cx + 75; ++x) {
      auto p = a.At(x, y), q = b.At(x, y);
      most = std::max({most, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
    }
  return most;
}

TEST(WidgetCache, RepeatedLooksMatchEachWidgetDrawnAlone) {
  Engine engine;
  engine.log().SetSink({});
  GameObject& canvas = engine.CreateGameObject("Canvas");
  canvas.AddComponent<Canvas>();
  // One look (a translucent panel with a caption) at whole, quarter and odd sub-pixel places,
  // a little wider, and turned.
  const std::vector<Badge> badges = {
      {"whole", {-120, 400}, {104, 38}},
      {"same again", {120, 400}, {104, 38}},
      {"a quarter right", {-119.75f, 300}, {104, 38}},
      {"half right", {120.5f, 300}, {104, 38}},
      {"an eighth right", {-119.875f, 200}, {104, 38}},
      {"a quarter up", {120, 200.25f}, {104, 38}},
      {"half up", {-120, 100.5f}, {104, 38}},
      {"odd", {120.3f, 100.6f}, {104, 38}},
      {"wider", {-120, 0}, {104.4f, 38}},
      {"taller", {120, 0}, {104, 38.3f}},
      {"turned", {-120, -100}, {104, 38}, 7},
      {"turned back", {120, -100}, {104, 38}, -7},
      {"other colour", {-120, -200}, {104, 38}},
      {"other caption", {120, -200}, {104, 38}},
  };

  std::vector<GameObject*> objects;
  for (const Badge& b : badges) {
    GameObject& go = engine.CreateGameObject(b.name, &canvas.transform());
    go.AddComponent<RectTransform2D>().Place({0.5f, 0.5f}, b.position, b.size);
    go.transform().SetEulerZ(b.degrees);
    Image& image = go.AddComponent<Image>();
    image.color = std::string(b.name) == "other colour" ? Color(0.2f, 0.6f, 0.3f, 0.7f)
                                                        : Color(0.5f, 0.2f, 0.8f, 0.7f);
    image.cornerRadius = 12;
    Text& text = go.AddComponent<Text>();
    text.text = std::string(b.name) == "other caption" ? "Unlocks" : "Unlock";
    text.fontSize = 20;
    text.color = {1, 1, 1, 0.9f};
    objects.push_back(&go);
  }
  Surface kept(540, 960);
  for (int i = 0; i < 3; ++i) DrawFrame(engine, kept);  // each look used often enough to keep

  for (size_t j = 0; j < badges.size(); ++j) {
    for (size_t i = 0; i < objects.size(); ++i) objects[i]->SetActive(i == j);
    Surface alone(540, 960);
    DrawFrame(engine, alone);  // a fresh surface: drawn directly
    // A kept image is made by drawing the panel and caption together, then laid over.
    EXPECT_LE(MaxDelta(kept, alone, badges[j].position), 2) << badges[j].name;
  }
}

}  // namespace
