#include "engine/ui/rect_transform.h"

#include "engine/core/engine.h"

namespace engine {

namespace {

// Canvas point = offset + scale * local point (per axis).
struct Mapping {
  Vector2 offset{0, 0};
  Vector2 scale{1, 1};
  Vector2 Apply(Vector2 p) const { return {offset.x + scale.x * p.x, offset.y + scale.y * p.y}; }
};

struct Placed {
  UIRectArea local;  // in the parent's coordinates, unscaled
  Mapping toCanvas;  // from this rectangle's coordinates (same frame as `local`)
};

Placed PlaceOf(const GameObject& object) {
  Transform* parent = object.transform().parent();
  UIRectArea parentRect;
  Mapping parentMap;
  const RectTransform2D* self = object.GetComponent<RectTransform2D>();
  if (parent && !parent->gameObject().GetComponent<Canvas>() &&
      parent->gameObject().GetComponent<RectTransform2D>()) {
    Placed p = PlaceOf(parent->gameObject());
    parentRect = p.local;
    parentMap = p.toCanvas;
  } else {
    const Canvas* canvas = parent ? parent->gameObject().GetComponent<Canvas>() : nullptr;
    if (!canvas) canvas = object.GetComponent<Canvas>();
    parentRect = canvas ? canvas->rect() : UIRectArea{{0, 0}, Canvas::kReferenceResolution};
  }
  if (!self) return {parentRect, parentMap};

  Vector2 ps = parentRect.size();
  Vector2 aMin{parentRect.min.x + ps.x * self->anchorMin.x,
               parentRect.min.y + ps.y * self->anchorMin.y};
  Vector2 aMax{parentRect.min.x + ps.x * self->anchorMax.x,
               parentRect.min.y + ps.y * self->anchorMax.y};
  Vector2 size = aMax - aMin + self->sizeDelta;
  Vector2 pivotPos{aMin.x + (aMax.x - aMin.x) * self->pivot.x + self->anchoredPosition.x,
                   aMin.y + (aMax.y - aMin.y) * self->pivot.y + self->anchoredPosition.y};
  Vector2 min{pivotPos.x - size.x * self->pivot.x, pivotPos.y - size.y * self->pivot.y};
  UIRectArea local{min, min + size};

  Vector3 s3 = object.transform().localScale();
  Vector2 s{s3.x, s3.y};
  // Scale about the pivot, then through the parent's mapping.
  Mapping m;
  m.scale = {parentMap.scale.x * s.x, parentMap.scale.y * s.y};
  Vector2 fixed = parentMap.Apply(pivotPos);
  m.offset = {fixed.x - m.scale.x * pivotPos.x, fixed.y - m.scale.y * pivotPos.y};
  return {local, m};
}

}  // namespace

UIRectArea RectTransform2D::CanvasRect() const {
  Placed p = PlaceOf(gameObject());
  Vector2 a = p.toCanvas.Apply(p.local.min), b = p.toCanvas.Apply(p.local.max);
  return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

Canvas* RectTransform2D::canvas() const {
  for (Transform* t = &transform(); t; t = t->parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>()) return c;
  return nullptr;
}

}  // namespace engine
