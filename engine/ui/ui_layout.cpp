/*
 * Flattens the UI trees into one list in draw order, which hit testing reads from the end.
 * CollectUI sorts the outermost canvases and Visit walks each depth first, parents before
 * children. The parent's placement, the content scale and the turns are handed down, so each
 * rectangle is placed once. Objects without an enabled image, text or button add no element, but
 * their children are still visited.
 */
#include "engine/ui/ui_layout.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

template <class T>
T* EnabledOn(const GameObject& object) {
  T* c = object.GetComponent<T>();
  return c && c->enabled() ? c : nullptr;
}

// `parentPlace`: the parent's placement when the parent is a rectangle and not a canvas.
void Visit(GameObject& object, Canvas& canvas, float scale, float contentScale,
           const std::vector<UITurn>& parentTurns, const UIPlacement* parentPlace,
           std::vector<UIElement>& out) {
  if (!object.activeInHierarchy()) return;
  auto* rt = object.GetComponent<RectTransform2D>();
  UIPlacement place;
  if (rt) {
    place = PlaceRect(object, parentPlace);
    // The smaller axis, so that scaled text still fits a rect squeezed on one side.
    Vector3 s = object.transform().localScale();
    contentScale *= std::min(std::abs(s.x), std::abs(s.y));
  }
  // Only a rectangle turns its content; most are not turned, which needs no angle.
  float degrees = 0;
  if (rt) {
    const Quaternion q = object.transform().localRotation();
    if (q.z != 0 || q.x != 0 || q.y != 0) {
      degrees = q.eulerZ();
      // Brings the angle to at most 180: 350 becomes -10, and a turn just short of 360 falls under
      // the threshold below.
      if (degrees > 180) degrees -= 360;
    }
  }
  const bool turned = rt && std::abs(degrees) > 1e-4f;
  std::vector<UITurn> ownTurns;
  if (turned) {
    UIRectArea r = place.CanvasRect();
    ownTurns = parentTurns;
    // Ancestors' turns come first and this one last; its centre is the pivot's canvas point before
    // any turn.
    ownTurns.push_back(
        {degrees, r.min + Vector2{r.size().x * rt->pivot.x, r.size().y * rt->pivot.y}});
  }
  // A reference, so an unturned object shares its ancestors' list without a copy; ownTurns lives
  // until the recursion below returns.
  const std::vector<UITurn>& turns = turned ? ownTurns : parentTurns;
  UIElement e;
  e.object = &object;
  e.canvas = &canvas;
  e.scale = scale;
  e.contentScale = contentScale;
  e.image = EnabledOn<Image>(object);
  e.text = EnabledOn<Text>(object);
  e.button = EnabledOn<Button>(object);
  if (e.image || e.text || e.button) {
    e.rect = rt ? place.CanvasRect() : canvas.rect();
    e.turns = turns;
    out.push_back(std::move(e));
  }
  Transform& t = object.transform();
  if (t.childCount() == 0) return;
  // Must match where PlaceOf stops climbing, or CanvasRect and this walk would disagree. A
  // canvas's children get null and are placed in the canvas's own area.
  const UIPlacement* childPlace = rt && !object.GetComponent<Canvas>() ? &place : nullptr;
  for (int i = 0; i < t.childCount(); ++i)
    Visit(t.GetChild(i)->gameObject(), canvas, scale, contentScale, turns, childPlace, out);
}

// A nested canvas is reached by the walk of the outer one; starting from it as well would list its
// widgets twice. Its sortingOrder therefore has no effect here.
bool UnderAnotherCanvas(const Canvas& canvas) {
  for (Transform* t = canvas.transform().parent(); t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) return true;
  return false;
}

}  // namespace

std::vector<UIElement> CollectUI(Engine& engine) {
  return CollectUI(engine.FindObjectsOfType<Canvas>());
}

std::vector<UIElement> CollectUI(const std::vector<Canvas*>& found) {
  std::vector<Canvas*> canvases;
  for (Canvas* c : found)
    if (!UnderAnotherCanvas(*c)) canvases.push_back(c);
  // Stable, so canvases of equal order keep the order they were given in.
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  std::vector<UIElement> out;
  for (Canvas* c : canvases) Visit(c->gameObject(), *c, c->scaleFactor(), 1, {}, nullptr, out);
  return out;
}

}  // namespace engine
