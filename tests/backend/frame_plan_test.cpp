// The frame plan keeps the list of components it draws between frames; whatever changes the
// live set (a renderer or canvas added, switched off or on, destroyed, its object deactivated
// or reactivated, a scene's worth replaced) must show in the very next plan.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/backend/draw/frame_plan.h"
#include "scene_fixture.h"

using namespace engine;
using namespace engine::backend;

namespace {

// What the plan holds against what the engine says is live, by kind.
void ExpectPlanMatchesTheLiveSet(Engine& e, const std::string& when) {
  const backend::detail::FramePlan plan = backend::detail::BuildFramePlan(e, 540, 960);
  std::vector<const SpriteRenderer*> sprites;
  size_t widgets = 0;
  for (const auto& it : plan.items) {
    if (it.kind == backend::detail::ItemKind::Sprite) sprites.push_back(it.sprite);
    if (it.kind == backend::detail::ItemKind::Widget) ++widgets;
  }
  std::vector<const SpriteRenderer*> live;
  for (SpriteRenderer* s : e.FindObjectsOfType<SpriteRenderer>()) live.push_back(s);
  std::sort(sprites.begin(), sprites.end());
  std::sort(live.begin(), live.end());
  EXPECT_EQ(sprites, live) << when;
  EXPECT_EQ(widgets, CollectUI(e).size()) << when;
}

TEST(FramePlan, FollowsEveryChangeToTheLiveComponents) {
  Engine engine;
  engine.log().SetSink({});
  fixture::BuildPlayScene(engine);
  engine.Step(0.02f);
  GameObject& extra = fixture::Sprite(engine, "Extra", fixture::PegSprite(), {1, 1, 0});
  SpriteRenderer& peg = *extra.GetComponent<SpriteRenderer>();
  Canvas* canvas = engine.FindObjectsOfType<Canvas>().at(0);
  const struct {
    const char* what;
    std::function<void()> change;
  } steps[] = {
      {"as built", [] {}},
      {"a renderer switched off", [&] { peg.set_enabled(false); }},
      {"and on", [&] { peg.set_enabled(true); }},
      {"its object deactivated", [&] { extra.SetActive(false); }},
      {"and reactivated", [&] { extra.SetActive(true); }},
      {"a renderer added",
       [&] {
         fixture::Sprite(engine, "More", fixture::StarSprite(), {0, 2, 0});
       }},
      {"the canvas switched off", [&] { canvas->set_enabled(false); }},
      {"and on", [&] { canvas->set_enabled(true); }},
      {"a renderer destroyed", [&] { engine.Destroy(peg); }},
      {"and gone at clean-up", [&] { engine.Step(0.02f); }},
      {"an object destroyed", [&] { engine.Destroy(extra); }},
      {"and gone", [&] { engine.Step(0.02f); }},
  };
  for (const auto& s : steps) {
    s.change();
    ExpectPlanMatchesTheLiveSet(engine, s.what);
  }
}

// A plan kept from one engine is never taken for another's, even at the same address.
TEST(FramePlan, ANewEngineIsSeenAfresh) {
  for (int round = 0; round < 3; ++round) {
    Engine engine;
    engine.log().SetSink({});
    fixture::BuildPlayScene(engine);
    if (round == 1) fixture::Sprite(engine, "Extra", fixture::PegSprite(), {1, 1, 0});
    ExpectPlanMatchesTheLiveSet(engine, "round " + std::to_string(round));
  }
}

}  // namespace
