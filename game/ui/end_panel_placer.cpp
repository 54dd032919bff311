/*
 * Chooses between two card slots by trying them. StateRects turns the end state's sprites and
 * effects into canvas rectangles, PutCard moves the card, and Covers compares the moved card with
 * those rectangles. Place ties them together, on opening with the upper slot first and on each
 * update with the current slot first.
 */
#include "game/ui/end_panel_placer.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/level/game_manager.h"

namespace game {

namespace {

using engine::UIRectArea;
using engine::Vector2;
using engine::Vector3;

// The first point replaces the rectangle outright, so its starting value never stretches the
// result.
void Grow(UIRectArea& r, Vector2 p, bool& empty) {
  if (empty) {
    r = {p, p};
    empty = false;
    return;
  }
  r.min = {std::min(r.min.x, p.x), std::min(r.min.y, p.y)};
  r.max = {std::max(r.max.x, p.x), std::max(r.max.y, p.y)};
}

void Collect(const engine::Transform& t, std::vector<const engine::GameObject*>& out) {
  // An inactive object ends the walk for its whole subtree.
  if (!t.gameObject().activeInHierarchy()) return;
  out.push_back(&t.gameObject());
  for (int i = 0; i < t.childCount(); ++i) Collect(*t.GetChild(i), out);
}

}  // namespace

std::vector<UIRectArea> EndPanelPlacer::StateRects(float reach) const {
  std::vector<UIRectArea> rects;
  GameManager* gm = GameManager::Instance.get();
  engine::Camera* cam = engine::Camera::main();
  if (!gm || !gm->currentLevel || !cam || !card || !card->canvas()) return rects;
  engine::Transform& level = gm->currentLevel->transform();
  // An empty result counts as nothing to avoid, so Place keeps its first choice. With stateChild 1
  // the level needs at least two children.
  if (level.childCount() <= stateChild) return rects;
  const float k = card->canvas()->scaleFactor();
  auto toCanvas = [&](Vector3 world) {
    Vector3 s = cam->WorldToScreenPoint(world);
    // Screen pixels become canvas units, the units of the card's own rectangle: at a scale factor
    // of 1.5, pixel 960 is 640.
    return Vector2(s.x / k, s.y / k);
  };
  std::vector<const engine::GameObject*> objects;
  Collect(*level.GetChild(stateChild), objects);
  for (const engine::GameObject* o : objects) {
    if (auto* sr = o->GetComponent<engine::SpriteRenderer>(); sr && sr->enabled() && sr->sprite) {
      UIRectArea r;
      bool empty = true;
      const Vector2 lo = sr->sprite->boundsMin(), hi = sr->sprite->boundsMax();
      // All four corners are needed, since on a rotated object any of them can be the outermost.
      for (Vector2 c : {lo, hi, Vector2(lo.x, hi.y), Vector2(hi.x, lo.y)})
        Grow(r, toCanvas(o->transform().TransformPoint({c.x, c.y, 0})), empty);
      rects.push_back(r);
    }
    if (auto* ps = o->GetComponent<engine::ParticleSystem>(); ps && ps->enabled()) {
      UIRectArea r;
      bool empty = true;
      const Vector3 at = o->transform().position();
      // With a reach of 0.8, an emitter at (2, 1) counts from (1.2, 0.2) to (2.8, 1.8).
      for (Vector2 d : {Vector2(-1, -1), Vector2(1, 1)})
        Grow(r, toCanvas(at + Vector3(d.x, d.y, 0) * reach), empty);
      rects.push_back(r);
    }
  }
  return rects;
}

void EndPanelPlacer::PutCard(bool upper) {
  upper_ = upper;
  // Anchor and pivot share one edge, so the position below is simply the gap from that edge,
  // negative when measured down from the top.
  card->anchorMin = card->anchorMax = {0.5f, upper ? 1.0f : 0.0f};
  card->pivot = {0.5f, upper ? 1.0f : 0.0f};
  card->anchoredPosition = {0, upper ? -topInset : bottomInset};
  if (glow) {
    glow->anchorMin = glow->anchorMax = card->anchorMin;
    glow->pivot = card->pivot;
    // The glow starts glowPad nearer the edge than the card: with the defaults -126 against -150
    // above, and 66 against 90 below.
    glow->anchoredPosition = {0, upper ? -topInset + glowPad : bottomInset - glowPad};
  }
}

// Needs a card, which Place checks first. The card is widened by margin on each side and the
// comparison is strict: with a right edge at 300 and a margin of 10, a rectangle starting at 309
// covers it and one at 310 does not.
bool EndPanelPlacer::Covers(const std::vector<UIRectArea>& rects) const {
  UIRectArea c = card->CanvasRect();
  for (const UIRectArea& r : rects)
    if (r.min.x < c.max.x + margin && r.max.x > c.min.x - margin && r.min.y < c.max.y + margin &&
        r.max.y > c.min.y - margin)
      return true;
  return false;
}

void EndPanelPlacer::Place(bool keepWhenClear) {
  if (!card) return;
  const std::vector<UIRectArea> rects = StateRects(particleReach);
  const bool current = upper_;
  // The card has to be moved before the test, because Covers reads its actual rectangle.
  PutCard(keepWhenClear ? current : true);
  if (!Covers(rects)) return;
  // PutCard has just updated upper_, so this is the slot not yet tried.
  PutCard(!upper_);
  if (!Covers(rects)) return;
  PutCard(keepWhenClear ? current : true);  // covered either way: keep the first choice
}

void EndPanelPlacer::OnEnable() {
  Place(false);
}

void EndPanelPlacer::Update() {
  Place(true);
}

}  // namespace game
