// The digest a window uses to leave an unchanged frame alone: every input the renderer draws
// from changes it (and the picture), and a model left alone keeps it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/backend/draw/draw_frame.h"
#include "engine/backend/draw/frame_digest.h"
#include "engine/core/engine.h"
#include "engine/services/mobile_ads.h"
#include "engine/services/test_ad_network.h"
#include "scene_fixture.h"

using namespace engine;
using namespace engine::backend;

namespace {

// Runs one small change at a time against a freshly built scene and checks the frame digest
// together with the rendered picture. Each round lets the scene settle, takes a digest and a
// picture, steps once to prove that time alone alters nothing, then applies the change and
// compares again. The changes reach their targets by component type and object name, so they
// depend on the names used in the fixture scene. A second test covers the surface size and moving
// particles.
template <class T>
T& Named(Engine& e, const std::string& name) {
  for (T* c : e.FindObjectsOfType<T>())
    if (c->gameObject().name() == name) return *c;
  // ADD_FAILURE records the failure without leaving the function, so a reference must still be
  // returned; the first T stands in and the case runs on.
  ADD_FAILURE() << "no " << name;
  return *e.FindObjectsOfType<T>().at(0);
}

TEST(FrameDigest, EveryDrawnInputChangesItAndAnUntouchedModelKeepsIt) {
  struct Case {
    const char* name;
    std::function<void(Engine&)> change;
    // When false, the digest must still differ but the pictures are not compared.
    bool seen = true;  // the backdrop hides the background colour here
  };
  // Declared outside the table because the banner case captures it by reference and the view has
  // to outlive that lambda until the second picture is drawn.
  std::shared_ptr<ads::BannerView> banner;
  const Case cases[] = {
      {"sprite moved",
       [](Engine& e) {
         Named<SpriteRenderer>(e, "Block").transform().SetPosition({0, 0, 0});
       }},
      {"sprite turned",
       [](Engine& e) { Named<SpriteRenderer>(e, "Block").transform().SetEulerZ(40); }},
      {"sprite tint",
       [](Engine& e) {
         Named<SpriteRenderer>(e, "Block").color = {1, 0, 0, 1};
       }},
      {"material colour",
       [](Engine& e) {
         Named<SpriteRenderer>(e, "Block").material().SetMainColor({0, 1, 0, 1});
       }},
      {"sprite swapped",
       [](Engine& e) { Named<SpriteRenderer>(e, "Block").sprite = fixture::StarSprite(); }},
      {"flipped", [](Engine& e) { Named<SpriteRenderer>(e, "HandVisual").flipY = true; }},
      {"outline off",
       [](Engine& e) {
         for (auto* s : e.FindObjectsOfType<SpriteRenderer>())
           s->material().DisableKeyword("OUTLINE_ON");
       }},
      {"outline colour",
       [](Engine& e) {
         for (auto* s : e.FindObjectsOfType<SpriteRenderer>()) {
           MaterialPropertyBlock b;
           // Reads the present block first, so that setting the outline colour keeps the other
           // properties already in it.
           s->GetPropertyBlock(b);
           b.SetColor("_OutlineColor", {0, 0, 1, 1});
           s->SetPropertyBlock(b);
         }
       }},
      {"drawing order",
       [](Engine& e) {
         // Lifts the backdrop over what it normally lies behind; no shape or colour changes, only
         // the order.
         auto& backdrop = Named<MeshRenderer>(e, "Backdrop");
         backdrop.sortingLayerName = "Foreground";
         backdrop.sortingOrder = 1000;
       }},
      {"hidden",
       [](Engine& e) { Named<SpriteRenderer>(e, "Target").gameObject().SetActive(false); }},
      {"line point",
       [](Engine& e) {
         Named<LineRenderer>(e, "Hand").SetPosition(2, {2, 2, 0});
       }},
      {"line width", [](Engine& e) { Named<LineRenderer>(e, "Hand").startWidth = 0.4f; }},
      {"line colour",
       [](Engine& e) {
         Named<LineRenderer>(e, "Hand").material().SetColor("_Color", {0, 1, 0, 1});
       }},
      {"mesh colours",
       [](Engine& e) {
         // Writes one element in place with no setter call, so the digest has to notice the colour
         // data itself.
         Named<MeshRenderer>(e, "Backdrop").colors[0] = {1, 0, 0, 1};
       }},
      {"light", [](Engine& e) { Named<Light2D>(e, "Glow").radius = 3; }},
      {"camera moved",
       [](Engine& e) {
         Camera::main()->transform().SetPosition({0, 1, -10});
         (void)e;
       }},
      {"camera size",
       [](Engine& e) {
         Camera::main()->orthographicSize = 7;
         (void)e;
       }},
      {"background",
       [](Engine&) {
         Camera::main()->backgroundColor = {0, 0, 0, 1};
       },
       false},
      {"text", [](Engine& e) { Named<Text>(e, "TotalCoins").text = "1251 $"; }},
      {"text colour",
       [](Engine& e) {
         Named<Text>(e, "TotalCoins").color = {1, 0, 0, 1};
       }},
      {"font size", [](Engine& e) { Named<Text>(e, "TotalCoins").fontSize = 20; }},
      {"fill", [](Engine& e) { Named<Image>(e, "Fill").fillAmount = 0.3f; }},
      {"panel colour",
       [](Engine& e) {
         Named<Image>(e, "Message").color = {0, 0, 0, 1};
       }},
      {"button held", [](Engine& e) { Named<Button>(e, "HintButton").SetHeld(true); }},
      {"widget moved",
       [](Engine& e) {
         Named<Image>(e, "Message").GetComponent<RectTransform2D>()->anchoredPosition = {0, 100};
       }},
      {"banner shown",
       [&banner](Engine& e) {
         auto& view = banner;  // on the screen while it lives
         view = std::make_shared<ads::BannerView>("banner", ads::AdSize::Banner,
                                                  ads::AdPosition::Bottom);
         view->LoadAd({});
         e.Step(0.1f);
         // A failed ASSERT leaves only this lambda; the test body still goes on to its digest
         // checks.
         ASSERT_TRUE(view->onScreen());
       }},
      {"test ad shown",
       [](Engine& e) {
         // This pointer ends with the lambda, yet the shown ad must still count in the digest and
         // picture taken afterwards.
         std::shared_ptr<ads::InterstitialAd> ad;
         ads::InterstitialAd::Load("unit", {}, [&](auto a, auto) { ad = a; });
         e.Step(0.1f);
         ASSERT_TRUE(ad);
         ad->Show();
         e.Step(0.1f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    engine.log().SetSink({});
    fixture::BuildPlayScene(engine);
    ads::AdsSettings s;
    // With no latency, the single step inside the ad cases is enough for a load to finish.
    for (auto& k : s.kinds) k.latency = 0;
    engine.Subsystem<ads::TestAdNetwork>().SetSettings(s);
    // The hit effect's burst dies away; then nothing in the scene moves by itself.
    for (int i = 0; i < 12; ++i) engine.Step(0.1f);
    // Taken after 12 steps of 0.1, or 1.2 seconds. An earlier digest could differ through the
    // burst alone, and the unchanged check below would fail.
    const uint64_t before = FrameDigest(engine, 540, 960);
    Surface a(540, 960), b(540, 960);
    DrawFrame(engine, a);
    engine.Step(0.1f);
    // Also backs the cases that step the engine themselves: their difference then comes from the
    // ad, not from the time passed.
    EXPECT_EQ(FrameDigest(engine, 540, 960), before) << "nothing changed";
    c.change(engine);
    EXPECT_NE(FrameDigest(engine, 540, 960), before);
    DrawFrame(engine, b);
    // A tolerance of 0 counts a pixel that differs by a single step, so faint changes such as a
    // slight tint are enough.
    if (c.seen) {
      EXPECT_GT(CompareImages(a, b, 0).pixelsOverTolerance, 0) << "the change is seen";
    }
    // Lets go of the view while this round's engine still exists; otherwise it would outlive the
    // engine, which is local to the loop body.
    banner.reset();
  }
}

TEST(FrameDigest, TheSurfaceSizeAndLiveParticlesCount) {
  Engine engine;
  engine.log().SetSink({});
  fixture::BuildPlayScene(engine);
  engine.Step(0.02f);
  const uint64_t digest = FrameDigest(engine, 540, 960);
  // No step lies between these two digests, so only the surface size can make them differ.
  EXPECT_NE(FrameDigest(engine, 1080, 1920), digest);
  engine.Step(0.02f);  // the burst moves on
  EXPECT_NE(FrameDigest(engine, 540, 960), digest);
}

}  // namespace
