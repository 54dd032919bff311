// Drawing only what changed over the kept picture: after every step of a sequence (items
// moving, overlapping, appearing, disappearing, turning, growing past their boxes, banners,
// a letterbox) the kept surface shows what a full redraw of the same frame shows, so nothing
// leaves a trail or a stale pixel; an unchanged frame draws nothing and a small change draws
// a small part of the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/draw/draw_frame.h"
#include "engine/render/screen.h"
#include "engine/services/mobile_ads.h"
#include "engine/services/test_ad_network.h"
#include "scene_fixture.h"

using namespace engine;
using namespace engine::backend;

namespace {

template <class T>
T& Named(Engine& e, const std::string& name) {
  for (T* c : e.FindObjectsOfType<T>())
    if (c->gameObject().name() == name) return *c;
  ADD_FAILURE() << "no " << name;
  return *e.FindObjectsOfType<T>().at(0);
}

// Every widget in the fixture has an image or a text.
GameObject& Object(Engine& e, const std::string& name) {
  for (Image* c : e.FindObjectsOfType<Image>())
    if (c->gameObject().name() == name) return c->gameObject();
  for (Text* c : e.FindObjectsOfType<Text>())
    if (c->gameObject().name() == name) return c->gameObject();
  ADD_FAILURE() << "no " << name;
  return e.FindObjectsOfType<Image>().at(0)->gameObject();
}

long Area(const FrameUpdate& u) {
  long a = 0;
  for (const SurfaceRect& r : u.rects) a += static_cast<long>(r.w) * r.h;
  return a;
}

struct Step {
  const char* name;
  std::function<void(Engine&)> change;
};

class PartialRedrawTest : public ::testing::Test {
 protected:
  PartialRedrawTest() { engine.log().SetSink({}); }

  // Runs the steps on a kept surface drawn by UpdateFrame and on one drawn whole each frame;
  // after each, the two must show the same picture. Cached sprite images may differ from
  // directly drawn ones by a step on an edge (`tolerance`); a trail differs by far more.
  void ExpectSameAsFullRedraw(const std::vector<Step>& steps, int width, int height,
                              int tolerance) {
    Surface kept(width, height), full(width, height);
    // Both draw every look twice first, so that still sprites come from the cache in both.
    for (int i = 0; i < 2; ++i) {
      DrawFrame(engine, kept);
      DrawFrame(engine, full);
    }
    for (const Step& step : steps) {
      step.change(engine);
      UpdateFrame(engine, kept);
      DrawFrame(engine, full);
      ImageDifference d = CompareImages(kept, full, tolerance);
      EXPECT_EQ(d.pixelsOverTolerance, 0) << step.name << ": max " << d.maxChannelDelta;
      EXPECT_LT(d.meanChannelDelta, 0.05) << step.name;
      if (d.pixelsOverTolerance > 0) {
        auto dir = std::filesystem::temp_directory_path();
        kept.WritePng(dir / "partial_redraw.kept.png");
        full.WritePng(dir / "partial_redraw.full.png");
        return;
      }
    }
  }

  Engine engine;
};

TEST_F(PartialRedrawTest, WorldAndUiChangesEndAsAFullRedraw) {
  fixture::BuildPlayScene(engine);
  ads::AdsSettings settings;
  for (auto& k : settings.kinds) k.latency = 0;
  engine.Subsystem<ads::TestAdNetwork>().SetSettings(settings);
  std::shared_ptr<ads::BannerView> banner;
  std::vector<Step> steps;
  // A sprite crossing the screen over others, in small steps and a jump.
  for (int i = 0; i < 6; ++i)
    steps.push_back({"block moves", [i](Engine& e) {
                       Named<SpriteRenderer>(e, "Block")
                           .transform()
                           .SetPosition({1.5f - 0.37f * static_cast<float>(i),
                                         2.8f - 0.6f * static_cast<float>(i), 0});
                     }});
  steps.push_back({"block jumps", [](Engine& e) {
                     Named<SpriteRenderer>(e, "Block").transform().SetPosition({-2.5f, -4, 0});
                   }});
  steps.push_back({"block turns",
                   [](Engine& e) { Named<SpriteRenderer>(e, "Block").transform().SetEulerZ(70); }});
  steps.push_back({"spike goes over the block, then under it", [](Engine& e) {
                     auto& spike = Named<SpriteRenderer>(e, "Spike");
                     spike.transform().SetPosition({-2.2f, -3.8f, 0});
                     spike.sortingOrder = 3;
                   }});
  steps.push_back(
      {"spike under", [](Engine& e) { Named<SpriteRenderer>(e, "Spike").sortingOrder = -3; }});
  steps.push_back({"outline off", [](Engine& e) {
                     for (auto* s : e.FindObjectsOfType<SpriteRenderer>())
                       s->material().DisableKeyword("OUTLINE_ON");
                   }});
  steps.push_back({"hit effect runs", [](Engine& e) { e.Step(0.05f); }});
  steps.push_back({"hit effect runs on", [](Engine& e) { e.Step(0.05f); }});
  steps.push_back({"light moves and grows", [](Engine& e) {
                     auto& l = Named<Light2D>(e, "Glow");
                     l.transform().SetPosition({-1, 1, 0});
                     l.radius = 2.4f;
                   }});
  steps.push_back({"arm bends", [](Engine& e) {
                     Named<LineRenderer>(e, "Hand").SetPositions(
                         {{0, -4.6f, 0}, {-2, 0, 0}, {2.5f, 1, 0}, {-0.6f, 5, 0}});
                   }});
  steps.push_back({"hand goes with it", [](Engine& e) {
                     Named<SpriteRenderer>(e, "HandVisual").transform().SetPosition({-0.6f, 5, 0});
                   }});
  steps.push_back({"mesh shrinks", [](Engine& e) {
                     Named<MeshRenderer>(e, "Backdrop").vertices = {
                         {-3, -5, 0}, {3, -5, 0}, {3, 5, 0}, {-3, 5, 0}};
                   }});
  steps.push_back(
      {"a button moves", [](Engine& e) {
         Object(e, "HintButton").GetComponent<RectTransform2D>()->anchoredPosition = {-120, 200};
       }});
  steps.push_back({"a button turns", [](Engine& e) {
                     Object(e, "HintButton").transform().SetLocalRotation(Quaternion::EulerZ(40));
                   }});
  steps.push_back({"a button grows", [](Engine& e) {
                     Object(e, "RestartButton").transform().SetLocalScale({1.3f, 1.3f, 1});
                   }});
  GameObject* bar = &Object(engine, "TopBar");
  steps.push_back({"the top bar turns",
                   [bar](Engine&) { bar->transform().SetLocalRotation(Quaternion::EulerZ(-8)); }});
  steps.push_back({"a label outgrows its box", [](Engine& e) {
                     auto& t = Named<Text>(e, "LevelNumber");
                     t.wrap = false;
                     t.text = "Level :3 of a great many more levels";
                   }});
  steps.push_back({"a label wraps onto more lines than its box holds", [](Engine& e) {
                     auto& t = Named<Text>(e, "TotalCoins");
                     t.wrap = true;
                     t.text = "1250 coins, and more coins, and many more coins still";
                   }});
  steps.push_back(
      {"the timer fills", [](Engine& e) { Named<Image>(e, "Fill").fillAmount = 0.9f; }});
  steps.push_back({"the top bar goes", [bar](Engine&) { bar->SetActive(false); }});
  steps.push_back({"the top bar comes back", [bar](Engine&) { bar->SetActive(true); }});
  steps.push_back({"a peg goes", [](Engine& e) {
                     e.Destroy(Named<SpriteRenderer>(e, "Peg").gameObject());
                     e.Step(0);
                   }});
  steps.push_back(
      {"a star appears", [](Engine& e) {
         fixture::Sprite(e, "NewStar", fixture::StarSprite(), {0.5f, -1, 0}, 1.4f, "Foreground", 2);
       }});
  steps.push_back({"a banner shows", [&banner](Engine& e) {
                     banner = std::make_shared<ads::BannerView>(
                         "test-banner/7", ads::AdSize::Banner, ads::AdPosition::Top);
                     banner->LoadAd({});
                     e.Step(0);
                   }});
  steps.push_back({"the banner goes", [&banner](Engine&) { banner->Hide(); }});
  steps.push_back({"nothing changes", [](Engine&) {}});
  ExpectSameAsFullRedraw(steps, 540, 960, 40);
}

// Without cached sprites the pictures are the same but for a step of rounding where a
// stroke's anti-aliased edge is rasterised inside a clip.
TEST_F(PartialRedrawTest, UiAndLinesWithoutSpritesMatchAFullRedrawToARoundingStep) {
  fixture::BuildPlayScene(engine);
  for (auto* s : engine.FindObjectsOfType<SpriteRenderer>()) engine.Destroy(s->gameObject());
  engine.Step(0);
  std::vector<Step> steps;
  for (int i = 0; i < 5; ++i)
    steps.push_back({"a button slides over the other", [i](Engine& e) {
                       Object(e, "HintButton").GetComponent<RectTransform2D>()->anchoredPosition = {
                           -180 + 40.3f * static_cast<float>(i), 70 + 3.7f * static_cast<float>(i)};
                     }});
  steps.push_back({"the arm swings", [](Engine& e) {
                     Named<LineRenderer>(e, "Hand").SetPositions({{0, -4.6f, 0}, {-2.4f, 2, 0}});
                   }});
  steps.push_back({"the hit effect runs", [](Engine& e) { e.Step(0.04f); }});
  steps.push_back(
      {"the coins change", [](Engine& e) { Named<Text>(e, "TotalCoins").text = "99 $"; }});
  steps.push_back({"it stops", [](Engine&) {}});
  // A letterboxed surface too: the bars stay black, the screen between them as drawn whole.
  ExpectSameAsFullRedraw(steps, 540, 960, 1);
  Object(engine, "HintButton").GetComponent<RectTransform2D>()->anchoredPosition = {-180, 70};
  ExpectSameAsFullRedraw(steps, 700, 900, 1);
}

// A pulsing widget changes the same rectangle frame after frame over still ones, whose
// picture is kept and copied back; when one of those changes, it is drawn again.
TEST_F(PartialRedrawTest, APulseOverStillWidgetsEndsAsAFullRedraw) {
  fixture::BuildPlayScene(engine);
  std::vector<Step> steps;
  auto pulse = [](float scale) {
    return [scale](Engine& e) {
      Object(e, "Fill").transform().SetLocalScale({scale, scale, 1});
      Object(e, "HintButton").transform().SetLocalScale({scale, scale, 1});
    };
  };
  for (int i = 0; i < 12; ++i) {
    steps.push_back({"pulse", pulse(1 + 0.01f * static_cast<float>(i % 3))});
    if (i == 5)
      steps.push_back({"the ring under it changes", [](Engine& e) {
                         Named<Image>(e, "Timer").color = {0.9f, 0.2f, 0.2f, 0.8f};
                       }});
  }
  steps.push_back({"it stops", [](Engine&) {}});
  ExpectSameAsFullRedraw(steps, 540, 960, 40);
}

// Badges side by side that overlap a little, each over its own button, pulsing together:
// each badge's rectangle is drawn on its own, over its own kept picture of what lies under it.
TEST_F(PartialRedrawTest, PulsingBadgesThatOverlapEndAsAFullRedraw) {
  GameObject& canvas = engine.CreateGameObject("Canvas");
  canvas.AddComponent<Canvas>();
  std::vector<GameObject*> badges;
  for (int i = 0; i < 4; ++i) {
    const float x = -150 + 90 * static_cast<float>(i);
    GameObject& button = engine.CreateGameObject("Button", &canvas.transform());
    button.AddComponent<RectTransform2D>().Place({0.5f, 0.5f}, {x, 0}, {80, 80});
    Image& face = button.AddComponent<Image>();
    face.color = {0.2f + 0.2f * static_cast<float>(i), 0.5f, 0.9f - 0.2f * static_cast<float>(i),
                  1};
    face.cornerRadius = 10;
    GameObject& badge = engine.CreateGameObject("Badge", &button.transform());
    badge.AddComponent<RectTransform2D>().Place({0.5f, 0.5f}, {0, -30}, {100, 30});
    Image& panel = badge.AddComponent<Image>();
    panel.color = {0.6f, 0.2f, 0.7f, 0.8f};
    panel.cornerRadius = 12;
    Text& caption = badge.AddComponent<Text>();
    caption.text = "Unlock";
    caption.fontSize = 18;
    badges.push_back(&badge);
  }
  std::vector<Step> steps;
  for (int i = 0; i < 10; ++i) {
    const float scale = 1 + 0.04f * static_cast<float>(i % 3);
    steps.push_back({"pulse", [badges, scale](Engine&) {
                       for (GameObject* b : badges) b->transform().SetLocalScale({scale, scale, 1});
                     }});
  }
  steps.push_back({"it stops", [](Engine&) {}});
  ExpectSameAsFullRedraw(steps, 540, 960, 2);
}

TEST_F(PartialRedrawTest, OnlyWhatChangedIsDrawnAgain) {
  fixture::BuildPlayScene(engine);
  Surface kept(540, 960);
  FrameUpdate first = UpdateFrame(engine, kept);
  EXPECT_TRUE(first.changed);
  EXPECT_TRUE(first.whole);  // nothing kept yet

  FrameUpdate same = UpdateFrame(engine, kept);
  EXPECT_FALSE(same.changed);
  EXPECT_TRUE(same.rects.empty());

  // One label changes: its box and no more than a little around it.
  Named<Text>(engine, "TotalCoins").text = "1300 $";
  FrameUpdate label = UpdateFrame(engine, kept);
  EXPECT_TRUE(label.changed);
  EXPECT_FALSE(label.whole);
  EXPECT_GT(Area(label), 0);
  EXPECT_LT(Area(label), 540 * 960 / 10);
  EXPECT_GT(label.stats.uiItems, 0);
  EXPECT_LT(label.stats.uiItems, 5);

  // The camera moves everything.
  engine.FindObjectsOfType<Camera>().at(0)->transform().SetPosition({0.5f, 0, -10});
  EXPECT_TRUE(UpdateFrame(engine, kept).whole);
  // So does a new screen size, and a change over most of the screen.
  engine.Subsystem<ScreenState>().width = 600;
  EXPECT_TRUE(UpdateFrame(engine, kept).whole);
  engine.FindObjectsOfType<Camera>().at(0)->backgroundColor = {0.2f, 0.2f, 0.2f, 1};
  EXPECT_TRUE(UpdateFrame(engine, kept).whole);
  Named<MeshRenderer>(engine, "Backdrop").colors.at(0) = {1, 0, 0, 1};
  EXPECT_TRUE(UpdateFrame(engine, kept).whole);
  // A resized surface has lost its picture.
  kept.Resize(270, 480);
  EXPECT_TRUE(UpdateFrame(engine, kept).whole);
}

// A caption on one line is bounded tightly while it is clearly narrower than its box; as
// the box narrows past the point where it breaks onto a second line, each frame must still
// end as a full redraw does.
TEST_F(PartialRedrawTest, ACaptionThatComesToBreakEndsAsAFullRedraw) {
  GameObject& canvas = engine.CreateGameObject("Canvas");
  canvas.AddComponent<Canvas>();
  GameObject& label = engine.CreateGameObject("Caption", &canvas.transform());
  label.AddComponent<RectTransform2D>().Place({0.5f, 0.5f}, {0, 0}, {220, 40});
  Text& text = label.AddComponent<Text>();
  text.text = "Unlock level";
  text.fontSize = 20;
  text.wrap = true;
  GameObject& below = engine.CreateGameObject("Below", &canvas.transform());
  below.AddComponent<RectTransform2D>().Place({0.5f, 0.5f}, {0, -40}, {220, 30});
  below.AddComponent<Image>().color = {0.3f, 0.5f, 0.8f, 1};
  std::vector<Step> steps;
  for (int i = 0; i < 40; ++i)
    steps.push_back({"the box narrows", [&label, i](Engine&) {
                       label.GetComponent<RectTransform2D>()->Place(
                           {0.5f, 0.5f}, {0, 0}, {220 - 4.1f * static_cast<float>(i), 40});
                     }});
  steps.push_back({"it stops", [](Engine&) {}});
  ExpectSameAsFullRedraw(steps, 540, 960, 2);
}

// Badges apart from each other, each on its own button over a panel, and one label that
// slides along: what a screen of pulsing badges and a moving part give the change check.
class SettlingTest : public PartialRedrawTest {
 protected:
  SettlingTest() {
    GameObject& canvas = engine.CreateGameObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& panel = engine.CreateGameObject("Panel", &canvas.transform());
    panel.AddComponent<RectTransform2D>().Place({0.5f, 0.5f}, {0, 0}, {500, 300});
    panel.AddComponent<Image>().color = {0.2f, 0.3f, 0.5f, 1};
    for (int i = 0; i < 3; ++i) {
      GameObject& button = engine.CreateGameObject("Button", &panel.transform());
      button.AddComponent<RectTransform2D>().Place(
          {0.5f, 0.5f}, {-150 + 150 * static_cast<float>(i), 0}, {110, 110});
      Image& face = button.AddComponent<Image>();
      face.color = {0.3f, 0.6f, 0.9f, 1};
      face.cornerRadius = 14;
      GameObject& badge = engine.CreateGameObject("Badge", &button.transform());
      badge.AddComponent<RectTransform2D>().Place({0.5f, 0.5f}, {0, -30}, {90, 30});
      Image& back = badge.AddComponent<Image>();
      back.color = {0.6f, 0.2f, 0.7f, 0.9f};
      back.cornerRadius = 12;
      Text& caption = badge.AddComponent<Text>();
      caption.text = "Unlock";
      caption.fontSize = 18;
      badges.push_back(&badge);
    }
    GameObject& note = engine.CreateGameObject("Note", &canvas.transform());
    note.AddComponent<RectTransform2D>().Place({0.5f, 0.5f}, {-100, 300}, {80, 30});
    Text& moving = note.AddComponent<Text>();
    moving.text = "moving";
    moving.fontSize = 16;
    slider = &note;
  }
  void Pulse(int frame) {
    const float f = 1 + 0.06f * std::sin(0.2f * static_cast<float>(frame));
    for (GameObject* b : badges) b->transform().SetLocalScale({f, f, 1});
  }
  std::vector<GameObject*> badges;
  GameObject* slider = nullptr;
};

// Pulsing badges need a slightly different rectangle each frame; within a cycle each
// settles on one that holds all of them, and from then on only the badges are drawn, over
// the kept picture of their buttons, and the picture stays a full redraw's.
TEST_F(SettlingTest, APulseSettlesOnOneRectangleAndDrawsOnlyTheBadges) {
  Surface kept(540, 960), full(540, 960);
  for (int frame = 0; frame < 40; ++frame) {  // more than a cycle of the pulse
    Pulse(frame);
    UpdateFrame(engine, kept);
  }
  std::vector<SurfaceRect> settled;
  for (int frame = 40; frame < 72; ++frame) {
    Pulse(frame);
    FrameUpdate u = UpdateFrame(engine, kept);
    ASSERT_TRUE(u.changed);
    ASSERT_FALSE(u.whole);
    EXPECT_EQ(u.stats.uiItems, 3) << "frame " << frame;  // the badges, not their buttons
    if (settled.empty()) settled = u.rects;
    EXPECT_EQ(u.rects, settled) << "frame " << frame;
    DrawFrame(engine, full);
    ImageDifference d = CompareImages(kept, full, 2);
    EXPECT_EQ(d.pixelsOverTolerance, 0) << "frame " << frame << ": max " << d.maxChannelDelta;
  }
}

// Something that moves on does not drag a growing rectangle behind it.
TEST_F(SettlingTest, AMovingLabelsRectangleStaysNearItsSize) {
  Surface kept(540, 960);
  UpdateFrame(engine, kept);
  long most = 0, first = 0;
  for (int frame = 1; frame < 60; ++frame) {
    slider->GetComponent<RectTransform2D>()->Place(
        {0.5f, 0.5f}, {-100 + 3.0f * static_cast<float>(frame), 300}, {80, 30});
    FrameUpdate u = UpdateFrame(engine, kept);
    ASSERT_TRUE(u.changed);
    if (frame == 1) first = Area(u);
    most = std::max(most, Area(u));
  }
  // A rectangle may grow to twice what a step needs; the path is three times that long.
  EXPECT_LE(most, 2 * first);
}

}  // namespace
