// A busy frame of play for the renderer's golden images and its benchmark: background,
// pegs (one highlighted), obstacles, the arm line, a mesh, a light, a hit effect and the UI
// over it (panel, labels, buttons in their three looks, a radial fill).
#pragma once

#include <string>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/light2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace fixture {

using namespace engine;

// Assembles a fixed scene in a given engine, from sprites parsed out of inline JSON and small
// helpers that create an object, attach its components and return a reference for further tweaks.
// The scene builder goes from camera and backdrop through the play objects to the canvas and its
// widgets. Positions are constants that depend on one another: the arm's line bends at a peg's
// edge, the glow sits on the star and the hit effect on the spike. Tests also rely on where the
// first button is, so moving one thing can mean moving another.
inline SpriteRef MustSprite(const char* json, const char* name) {
  auto r = ParseSprite(json, name);
  return r.sprite;
}

// The 0.45 radius is used again where the arm's line bends round a peg; change the two together.
inline SpriteRef PegSprite() {
  return MustSprite(R"({"shapes": [
    {"type": "circle", "radius": 0.45, "fill": "#3d5a80", "stroke": {"color": "#1b2a40", "width": 0.06}},
    {"type": "circle", "center": [-0.12, 0.12], "radius": 0.14, "fill": "#ffffff55"}]})",
                    "peg.json");
}
inline SpriteRef BlockSprite() {
  return MustSprite(R"({"shapes": [
    {"type": "rect", "size": [1.6, 1.0], "radius": 0.18, "fill": "#98c1d9", "stroke": {"color": "#3d5a80", "width": 0.06}}]})",
                    "block.json");
}
inline SpriteRef SpikeSprite() {
  return MustSprite(R"({"shapes": [
    {"type": "polygon", "points": [[-0.5, -0.4], [0.5, -0.4], [0, 0.5]], "fill": "#e63946",
     "stroke": {"color": "#7a1c24", "width": 0.05}}]})",
                    "spike.json");
}
// The three finger bars reach out along +x, so at zero rotation the hand points right and a Z
// angle turns it to face the way the arm runs.
inline SpriteRef HandSprite() {
  return MustSprite(R"({"shapes": [
    {"type": "circle", "radius": 0.38, "fill": "#f4c9a0", "stroke": {"color": "#8a5a3c", "width": 0.05}},
    {"type": "rect", "center": [0.38, 0.16], "size": [0.36, 0.14], "radius": 0.07, "fill": "#f4c9a0"},
    {"type": "rect", "center": [0.40, 0.0], "size": [0.40, 0.14], "radius": 0.07, "fill": "#f4c9a0"},
    {"type": "rect", "center": [0.36, -0.16], "size": [0.32, 0.14], "radius": 0.07, "fill": "#f4c9a0"}]})",
                    "hand.json");
}
// The points run clockwise from the top, alternating tips at distance 1 from the centre with
// notches at about 0.38, so the scale passed for this sprite is the star's tip radius.
inline SpriteRef StarSprite() {
  return MustSprite(
      R"({"shapes": [{"type": "polygon", "fill": "#ffd166", "stroke": {"color": "#a0781c", "width": 0.06},
    "points": [[0, 1], [0.22, 0.3], [0.95, 0.31], [0.36, -0.12], [0.59, -0.81], [0, -0.38],
               [-0.59, -0.81], [-0.36, -0.12], [-0.95, 0.31], [-0.22, 0.3]]}]})",
      "star.json");
}

inline GameObject& Sprite(Engine& e, const char* name, SpriteRef s, Vector3 at, float scale = 1,
                          const char* layer = "Default", int order = 0) {
  GameObject& go = e.CreateGameObject(name);
  go.transform().SetPosition(at);
  go.transform().SetLocalScale({scale, scale, 1});
  auto& sr = go.AddComponent<SpriteRenderer>();
  sr.sprite = std::move(s);
  sr.sortingLayerName = layer;
  sr.sortingOrder = order;
  return go;
}

// The anchor is a fraction of the parent's size and pos is the offset from it to the widget's
// centre. On a 540 wide canvas, anchor {0.5, 0} with pos {-180, 70} puts the centre at 270 - 180 =
// 90 across and 70 up.
inline GameObject& Widget(Engine& e, const char* name, Transform& parent, Vector2 anchor,
                          Vector2 pos, Vector2 size) {
  GameObject& go = e.CreateGameObject(name, &parent);
  go.AddComponent<RectTransform2D>().Place(anchor, pos, size);
  return go;
}

inline Text& Label(Engine& e, const char* name, Transform& parent, Vector2 anchor, Vector2 pos,
                   Vector2 size, std::string text, float fontSize, Color color, bool bold = false) {
  auto& t = Widget(e, name, parent, anchor, pos, size).AddComponent<Text>();
  t.text = std::move(text);
  t.fontSize = fontSize;
  t.color = color;
  t.bold = bold;
  return t;
}

// The background image and the Button share one object, and the caption is a child of the same
// size, centred on it. The Button is returned so that the caller can set its state.
inline Button& MakeButton(Engine& e, const char* name, Transform& parent, Vector2 pos,
                          std::string label, Color color) {
  GameObject& go = Widget(e, name, parent, {0.5f, 0}, pos, {150, 64});
  auto& img = go.AddComponent<Image>();
  img.color = color;
  img.cornerRadius = 18;
  Button& b = go.AddComponent<Button>();
  auto& t = Label(e, "Label", go.transform(), {0.5f, 0.5f}, {0, 0}, {150, 64}, std::move(label), 26,
                  Color::white(), true);
  (void)t;
  return b;
}

// `busy` adds many more pegs and particles, for the benchmark.
inline void BuildPlayScene(Engine& e, bool busy = false) {
  // Lives until the function returns, so the whole scene is created within one scope.
  Engine::BuildScope build(e);
  GameObject& camObj = e.CreateGameObject("Main Camera");
  camObj.SetTag("MainCamera");
  camObj.transform().SetPosition({0, 0, -10});
  auto& cam = camObj.AddComponent<Camera>();
  cam.orthographicSize = 6;
  cam.backgroundColor = {0.93f, 0.95f, 0.97f, 1};

  // Background band as a mesh with vertex colours.
  auto& mesh = e.CreateGameObject("Backdrop").AddComponent<MeshRenderer>();
  mesh.sortingLayerName = "Background";
  mesh.vertices = {{-4, -7, 0}, {4, -7, 0}, {4, 7, 0}, {-4, 7, 0}};
  // Two triangles share the diagonal from corner 0, bottom left, to corner 2, top right.
  mesh.triangles = {0, 1, 2, 0, 2, 3};
  // One colour per vertex in the same order: the two bottom corners are bluish and the two top
  // ones warm, which gives a vertical gradient.
  mesh.colors = {{0.85f, 0.91f, 0.96f, 1},
                 {0.85f, 0.91f, 0.96f, 1},
                 {0.99f, 0.97f, 0.93f, 1},
                 {0.99f, 0.97f, 0.93f, 1}};

  // Parsed once and shared by the three pegs and the extra ones of the busy scene.
  SpriteRef peg = PegSprite();
  Vector3 pegs[] = {{-1.5f, 1.5f, 0}, {1.4f, -0.4f, 0}, {-0.8f, -2.2f, 0}};
  for (int i = 0; i < 3; ++i) {
    GameObject& p = Sprite(e, "Peg", peg, pegs[i]);
    // The highlighted peg is the one the arm bends round. The keyword turns the outline on, while
    // its colour and size go through the property block.
    if (i == 1) {
      auto& sr = *p.GetComponent<SpriteRenderer>();
      sr.material().EnableKeyword("OUTLINE_ON");
      MaterialPropertyBlock mpb;
      mpb.SetColor("_OutlineColor", {1, 0.85f, 0.2f, 1});
      mpb.SetFloat("_OutlineSize", 2);
      sr.SetPropertyBlock(mpb);
    }
  }
  // Ten columns 0.6 apart from x = -2.8 to 2.6, and six rows 0.5 apart from y = -5 to -2.5; i = 37
  // lands in column 7 of row 3, at (1.4, -3.5).
  if (busy)
    for (int i = 0; i < 60; ++i)
      Sprite(e, "ExtraPeg", peg,
             {-2.8f + 0.6f * static_cast<float>(i % 10), -5 + 0.5f * static_cast<float>(i / 10), 0},
             0.5f);
  Sprite(e, "Block", BlockSprite(), {1.5f, 2.8f, 0}).transform().SetEulerZ(15);
  Sprite(e, "Spike", SpikeSprite(), {-2, -0.2f, 0}, 0.9f);
  Sprite(e, "Target", StarSprite(), {1.8f, 4.3f, 0}, 0.6f, "Foreground", 5);

  // Orders 119, 120 and 121 on one layer stack the start peg, the line and the hand, in that
  // order.
  GameObject& start = Sprite(e, "ArmStart", PegSprite(), {0, -4.6f, 0}, 0.5f, "Foreground", 119);
  start.GetComponent<SpriteRenderer>()->color = {0.3f, 0.3f, 0.3f, 1};
  GameObject& arm = e.CreateGameObject("Hand");
  auto& line = arm.AddComponent<LineRenderer>();
  line.sortingLayerName = "Foreground";
  line.sortingOrder = 120;
  line.startWidth = line.endWidth = 0.15f;
  line.numCornerVertices = line.numCapVertices = 5;
  line.material().SetColor("_Color", {0.1f, 0.1f, 0.12f, 1});
  // From the start peg, past the right edge of the peg at (1.4, -0.4), whose radius is 0.45, to
  // the hand's position.
  line.SetPositions({{0, -4.6f, 0}, {1.4f + 0.45f, -0.4f, 0}, {-0.6f, 3.2f, 0}});
  GameObject& hand = Sprite(e, "HandVisual", HandSprite(), {-0.6f, 3.2f, 0}, 1, "Foreground", 121);
  // The direction of the line's last stretch: from (1.85, -0.4) to (-0.6, 3.2) is -2.45 across and
  // 3.6 up, about 124 degrees.
  hand.transform().SetEulerZ(124);

  GameObject& lightObj = e.CreateGameObject("Glow");
  lightObj.transform().SetPosition({1.8f, 4.3f, 0});
  auto& light = lightObj.AddComponent<Light2D>();
  light.color = {1, 0.85f, 0.4f, 1};
  light.radius = 1.6f;
  light.intensity = 1;

  GameObject& fx = e.CreateGameObject("HitParticle");
  fx.transform().SetPosition({-2, -0.2f, 0});
  auto& ps = fx.AddComponent<ParticleSystem>();
  // Both counts stay under the limit of 1000 set next, so the burst is not cut short.
  ps.burstCount = busy ? 400 : 24;
  ps.maxParticles = 1000;

  // UI.
  GameObject& canvasObj = e.CreateGameObject("Canvas");
  canvasObj.AddComponent<Canvas>();
  Transform& c = canvasObj.transform();
  // Set up by hand because Widget takes a single anchor point. Anchors at both top corners stretch
  // the bar across the canvas, so a sizeDelta of {0, 90} adds nothing to the width and makes it 90
  // high, hanging from its top edge.
  GameObject& bar = e.CreateGameObject("TopBar", &c);
  auto& barRect = bar.AddComponent<RectTransform2D>();
  barRect.anchorMin = {0, 1};
  barRect.anchorMax = {1, 1};
  barRect.pivot = {0.5f, 1};
  barRect.sizeDelta = {0, 90};
  bar.AddComponent<Image>().color = {0.16f, 0.2f, 0.28f, 0.92f};
  // Centred 110 from the left edge and 200 wide, it spans 10 to 210; the coins label mirrors it
  // with the same margin of 10 on the right.
  Label(e, "LevelNumber", bar.transform(), {0, 0.5f}, {110, 0}, {200, 60}, "Level :3", 30,
        Color::white(), true);
  Label(e, "TotalCoins", bar.transform(), {1, 0.5f}, {-100, 0}, {180, 60}, "1250 $", 30,
        {1, 0.84f, 0.3f, 1}, true);

  GameObject& ring = Widget(e, "Timer", c, {0.5f, 1}, {0, -150}, {90, 90});
  auto& ringBack = ring.AddComponent<Image>();
  ringBack.color = {0.16f, 0.2f, 0.28f, 0.25f};
  // Half the 90 side, which rounds the square into a full disc behind the fill.
  ringBack.cornerRadius = 45;
  GameObject& fill = Widget(e, "Fill", ring.transform(), {0.5f, 0.5f}, {0, 0}, {90, 90});
  auto& fillImg = fill.AddComponent<Image>();
  fillImg.sprite =
      MustSprite(R"({"shapes": [{"type": "circle", "radius": 1, "fill": "#2a9d8f"}]})", "dot.json");
  fillImg.fillMethod = FillMethod::Radial360;
  // 0.65 of a full turn, a sweep of 234 degrees.
  fillImg.fillAmount = 0.65f;

  // The window tests take the first Button found as this one and click at its place, so keep it
  // first and where it is.
  MakeButton(e, "HintButton", c, {-180, 70}, "Hint", {0.16f, 0.62f, 0.56f, 1});
  // Held down, between a button at rest and one that is not interactable, so the three looks
  // appear side by side.
  MakeButton(e, "RestartButton", c, {0, 70}, "Restart", {0.9f, 0.44f, 0.32f, 1}).SetHeld(true);
  MakeButton(e, "ShieldButton", c, {180, 70}, "Shield", {0.23f, 0.35f, 0.6f, 1}).interactable =
      false;

  GameObject& panel = Widget(e, "Message", c, {0.5f, 0.5f}, {0, -250}, {420, 90});
  auto& pImg = panel.AddComponent<Image>();
  pImg.color = {1, 1, 1, 0.85f};
  pImg.cornerRadius = 20;
  Label(e, "Text", panel.transform(), {0.5f, 0.5f}, {0, 0}, {400, 90},
        "Drag the hand around the pegs to reach the star", 22, {0.15f, 0.15f, 0.2f, 1});
}

}  // namespace fixture
