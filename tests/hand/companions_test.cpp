// The hand's companions: the skin and trigger of HandPivotCollider, and the outline highlight.
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/physics2d/polygon_collider2d.h"
#include "engine/platform/settings_store.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "game/controller/hand_pivot_collider.h"
#include "game/controller/hand_setter_so.h"
#include "game/controller/sprite_outline_toggle.h"
#include "tests/hand/hand_fixture.h"

namespace handtest {
namespace {

// Puts a sprite renderer and a HandPivotCollider on one object inside a BuildScope, so the
// component wakes only once its skin list and the stored choice are in place.
struct SkinnedHand {
  engine::Engine engine;
  engine::SpriteRenderer* renderer = nullptr;
  engine::PolygonCollider2D* collider = nullptr;

  SkinnedHand(std::optional<int> selected, game::HandSetterRef skins) {
    engine.log().SetSink({});
    // An empty optional leaves the key unwritten, which is a different case from a stored 0. The
    // write has to come before the build scope closes, because the choice is read as the component
    // wakes.
    if (selected) engine::PlayerPrefs::SetInt("SelectedHand", *selected);
    engine::Engine::BuildScope build(engine);
    auto& o = engine.CreateGameObject("HandImage");
    renderer = &o.AddComponent<engine::SpriteRenderer>();
    auto& pivot = o.AddComponent<game::HandPivotCollider>();
    pivot.handSetter = std::move(skins);
  }
  // Counts error lines from the whole engine, so an exact count also shows that nothing else
  // complained.
  size_t Errors() {
    size_t n = 0;
    for (const auto& l : engine.log().lines())
      if (l.level == engine::LogLevel::Error) ++n;
    return n;
  }
};

// The skins differ in size, so the outline found on the trigger tells which of them it was fitted
// to.
game::HandSetterRef ThreeSkins() {
  auto skins = std::make_shared<game::HandSetterSo>();
  for (float half : {0.25f, 0.5f, 0.75f})
    skins->HandsSprites.push_back(SquareSprite("hand" + std::to_string(half), half));
  return skins;
}

// The list has indexes 0 to 2, so 3 is the first one past it. An index out of range falls back to
// skin 0 and logs one error; with nothing stored, skin 0 is shown without an error. No frame is
// stepped, so all this must be done when the build ends.
TEST(HandSkin, TheStoredChoiceIsShownAndTheTriggerFitsIt) {
  struct Case {
    const char* name;
    std::optional<int> selected;
    size_t shown;
    size_t errors;
  };
  const Case cases[] = {
      {"nothing stored", std::nullopt, 0, 0},
      {"hand 2", 2, 2, 0},
      {"past the list", 3, 0, 1},
      {"negative", -1, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto skins = ThreeSkins();
    SkinnedHand hand(c.selected, skins);
    EXPECT_EQ(hand.renderer->sprite, skins->HandsSprites[c.shown]);
    EXPECT_EQ(hand.Errors(), c.errors);
    auto* collider = hand.renderer->gameObject().GetComponent<engine::PolygonCollider2D>();
    // SkinnedHand adds no collider itself, so finding one shows that it came with
    // HandPivotCollider.
    ASSERT_NE(collider, nullptr);
    EXPECT_TRUE(collider->isTrigger);
    ASSERT_EQ(collider->pathCount(), 1);
    EXPECT_EQ(collider->GetPath(0), skins->HandsSprites[c.shown]->outline()[0]);
  }
}

// The renderer starts without a sprite, so keeping it means null here. The trigger must still
// exist even though there is no outline to fit it to.
TEST(HandSkin, AnEmptyOrMissingSkinListKeepsTheSpriteWithOneError) {
  for (bool empty : {true, false}) {
    SCOPED_TRACE(empty ? "empty list" : "no list");
    SkinnedHand hand(1, empty ? std::make_shared<game::HandSetterSo>() : nullptr);
    EXPECT_EQ(hand.renderer->sprite, nullptr);
    EXPECT_EQ(hand.Errors(), 1u);
    auto* collider = hand.renderer->gameObject().GetComponent<engine::PolygonCollider2D>();
    ASSERT_NE(collider, nullptr);
    EXPECT_TRUE(collider->isTrigger);
  }
}

TEST(Outline, TheHighlightFollowsItsFlagOnTheNextFrame) {
  engine::Engine engine;
  auto& o = engine.CreateGameObject("peg");
  auto& sr = o.AddComponent<engine::SpriteRenderer>();
  auto& outline = o.AddComponent<game::SpriteOutlineToggle>();
  outline.color = {1, 0, 0, 1};
  outline.thickness = 3;
  engine.Step(kDt);
  EXPECT_FALSE(sr.material().IsKeywordEnabled("OUTLINE_ON"));

  outline.outlineActive = true;
  engine.Step(kDt);
  EXPECT_TRUE(sr.material().IsKeywordEnabled("OUTLINE_ON"));
  EXPECT_EQ(sr.propertyBlock().GetColor("_OutlineColor"), engine::Color(1, 0, 0, 1));
  EXPECT_EQ(sr.propertyBlock().GetFloat("_OutlineSize"), 3);

  // Off: only the keyword goes; the block keeps its values.
  outline.outlineActive = false;
  engine.Step(kDt);
  EXPECT_FALSE(sr.material().IsKeywordEnabled("OUTLINE_ON"));
  EXPECT_EQ(sr.propertyBlock().GetFloat("_OutlineSize"), 3);
}

// The renderer is looked up on enabling, not in each frame: a frame with the flag on leaves the
// late renderer plain, and only switching the component off and on makes the highlight appear.
TEST(Outline, WithoutASpriteRendererNothingHappens) {
  engine::Engine engine;
  auto& o = engine.CreateGameObject("bare");
  auto& outline = o.AddComponent<game::SpriteOutlineToggle>();
  outline.outlineActive = true;
  engine.Step(kDt);
  // A renderer added later is found when the component is next enabled.
  auto& sr = o.AddComponent<engine::SpriteRenderer>();
  engine.Step(kDt);
  EXPECT_FALSE(sr.material().IsKeywordEnabled("OUTLINE_ON"));
  outline.set_enabled(false);
  outline.set_enabled(true);
  engine.Step(kDt);
  EXPECT_TRUE(sr.material().IsKeywordEnabled("OUTLINE_ON"));
}

}  // namespace
}  // namespace handtest
