// Materials, property blocks and what a renderer draws with.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sorting_layer.h"
#include "engine/render/sprite_renderer.h"

using namespace engine;

namespace {

// Checks the values a renderer ends up drawing with, and the point list of a line. A renderer
// looks a property up in its property block first and then in its own material, so the tests set
// one and read the effective value. Blocks are passed by copy in both directions. LogHas searches
// the stored log lines for the error about a bad index.
bool LogHas(Engine& e, std::string_view part) {
  for (const auto& l : e.log().lines())
    if (l.text.find(part) != std::string::npos) return true;
  return false;
}

TEST(Material, KeywordsAndProperties) {
  Material m;
  EXPECT_TRUE(m.HasProperty("_Color"));
  EXPECT_EQ(m.GetColor("_Color"), Color::white());
  EXPECT_FALSE(m.HasProperty("_Missing"));
  // A missing property reads as a clear colour or as 0, so HasProperty is the way to tell it from
  // a stored zero.
  EXPECT_EQ(m.GetColor("_Missing"), Color::clear());
  EXPECT_EQ(m.GetFloat("_Missing"), 0);

  m.EnableKeyword("OUTLINE_ON");
  // Enabled twice but switched off by one DisableKeyword below: keywords are on or off, not
  // counted.
  m.EnableKeyword("OUTLINE_ON");
  EXPECT_TRUE(m.IsKeywordEnabled("OUTLINE_ON"));
  m.DisableKeyword("OUTLINE_ON");
  EXPECT_FALSE(m.IsKeywordEnabled("OUTLINE_ON"));
  m.DisableKeyword("NEVER_SET");  // harmless

  m.SetFloat("_OutlineSize", 2.5f);
  m.SetColor("_Color", {0, 0, 0, 1});
  EXPECT_EQ(m.GetFloat("_OutlineSize"), 2.5f);
  EXPECT_EQ(m.GetColor("_Color"), Color::black());
}

TEST(Material, PropertyBlockOverridesOnlyWhatItHoldsAndCopiesOut) {
  Engine engine;
  auto& sr = engine.CreateGameObject("peg").AddComponent<SpriteRenderer>();
  // The outline properties exist on the sprite material with defaults.
  EXPECT_EQ(sr.EffectiveColor("_OutlineColor"), Color::white());
  EXPECT_EQ(sr.EffectiveFloat("_OutlineSize"), 1);

  MaterialPropertyBlock mpb;
  // Fills mpb with the renderer's current block, which is empty until one has been set.
  sr.GetPropertyBlock(mpb);
  EXPECT_TRUE(mpb.isEmpty());
  mpb.SetColor("_OutlineColor", {1, 0, 0, 1});
  mpb.SetFloat("_OutlineSize", 3);
  // A block is a value: nothing changes until it is set back.
  EXPECT_EQ(sr.EffectiveFloat("_OutlineSize"), 1);
  sr.SetPropertyBlock(mpb);
  EXPECT_EQ(sr.EffectiveColor("_OutlineColor"), (Color{1, 0, 0, 1}));
  EXPECT_EQ(sr.EffectiveFloat("_OutlineSize"), 3);
  EXPECT_EQ(sr.EffectiveColor("_Color"), Color::white());  // not in the block: material's

  MaterialPropertyBlock read;
  sr.GetPropertyBlock(read);
  EXPECT_EQ(read.GetFloat("_OutlineSize"), 3);
  // Clears this copy alone. The renderer keeps its block, and its outline size is still 3.
  read.Clear();
  EXPECT_TRUE(read.isEmpty());
  EXPECT_EQ(sr.EffectiveFloat("_OutlineSize"), 3);
}

TEST(Material, EachRendererHasItsOwnInstance) {
  Engine engine;
  auto& a = engine.CreateGameObject("a").AddComponent<LineRenderer>();
  auto& b = engine.CreateGameObject("b").AddComponent<LineRenderer>();
  // material() gives the renderer's own instance, so neither the colour nor the keyword reaches b.
  a.material().SetColor("_Color", Color::green());
  a.material().EnableKeyword("OUTLINE_ON");
  EXPECT_EQ(b.material().GetColor("_Color"), Color::white());
  EXPECT_FALSE(b.material().IsKeywordEnabled("OUTLINE_ON"));
}

TEST(SortingLayers, NamedLayersInDrawingOrder) {
  EXPECT_EQ(SortingLayer::GetLayerValueFromName("Background"), 0);
  EXPECT_EQ(SortingLayer::GetLayerValueFromName("Default"), 1);
  EXPECT_EQ(SortingLayer::GetLayerValueFromName("Foreground"), 2);
  EXPECT_EQ(SortingLayer::GetLayerValueFromName("UI"), 3);
  // Names are matched by exact case, and an unknown one gives -1. DrawValue instead falls back to
  // the Default layer.
  EXPECT_EQ(SortingLayer::GetLayerValueFromName("foreground"), -1);
  EXPECT_EQ(SortingLayer::DrawValue("Nope"), SortingLayer::DrawValue("Default"));
}

TEST(LineRenderer, PositionsCountAndWorldSpace) {
  Engine engine;
  engine.log().SetSink({});
  GameObject& go = engine.CreateGameObject("arm");
  // Away from the origin, so that world and local points differ: (3, 4, 0) is drawn as given in
  // world space and at (13, 4, 0) in local space.
  go.transform().SetPosition({10, 0, 0});
  auto& line = go.AddComponent<LineRenderer>();
  line.SetPositionCount(3);
  line.SetPosition(0, {0, 0, 0});
  line.SetPosition(1, {1, 2, 0});
  line.SetPosition(2, {3, 4, 0});
  EXPECT_EQ(line.positionCount(), 3);
  EXPECT_EQ(line.GetPosition(1), (Vector3{1, 2, 0}));
  EXPECT_EQ(line.WorldPositions()[2], (Vector3{3, 4, 0}));  // world space: as given

  line.useWorldSpace = false;
  EXPECT_EQ(line.WorldPositions()[2], (Vector3{13, 4, 0}));

  line.SetPosition(3, {9, 9, 9});  // out of range: ignored with an error line
  EXPECT_EQ(line.positionCount(), 3);
  EXPECT_TRUE(LogHas(engine, "SetPosition"));
  // Reading outside the list gives the origin rather than failing.
  EXPECT_EQ(line.GetPosition(-1), Vector3::zero());

  line.SetPositionCount(2);  // shrinking keeps the first points
  EXPECT_EQ(line.GetPosition(1), (Vector3{1, 2, 0}));
  line.SetPositionCount(4);  // growing adds points at the origin
  EXPECT_EQ(line.GetPosition(3), Vector3::zero());
  // A negative count is taken as zero and empties the line.
  line.SetPositionCount(-1);
  EXPECT_EQ(line.positionCount(), 0);
}

}  // namespace
