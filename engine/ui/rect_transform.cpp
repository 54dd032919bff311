/*
 * Turns anchors, pivot, size and local scale into a rectangle on the canvas. PlaceRect does one
 * level: it lays the object out in its parent's unscaled coordinates and composes the mapping from
 * there to canvas units. PlaceOf recurses to the topmost UI ancestor and applies PlaceRect on the
 * way back down. Rotation takes no part.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {

namespace {

UIPlacement PlaceOf(const GameObject& object) {
  Transform* parent = object.transform().parent();
  // The climb ends at a canvas or at a parent without a rectangle; PlaceRect then starts from the
  // canvas area.
  if (parent && !parent->gameObject().GetComponent<Canvas>() &&
      parent->gameObject().GetComponent<RectTransform2D>()) {
    UIPlacement p = PlaceOf(parent->gameObject());
    return PlaceRect(object, &p);
  }
  return PlaceRect(object, nullptr);
}

}  // namespace

UIPlacement PlaceRect(const GameObject& object, const UIPlacement* parentPlace) {
  UIRectArea parentRect;
  Vector2 parentOffset{0, 0}, parentScale{1, 1};
  const RectTransform2D* self = object.GetComponent<RectTransform2D>();
  if (parentPlace) {
    parentRect = parentPlace->local;
    parentOffset = parentPlace->offset;
    parentScale = parentPlace->scale;
  } else {
    Transform* parent = object.transform().parent();
    const Canvas* canvas = parent ? parent->gameObject().GetComponent<Canvas>() : nullptr;
    if (!canvas) canvas = object.GetComponent<Canvas>();
    parentRect = canvas ? canvas->rect() : UIRectArea{{0, 0}, Canvas::kReferenceResolution};
  }
  if (!self) return {parentRect, parentOffset, parentScale};

  Vector2 ps = parentRect.size();
  Vector2 aMin{parentRect.min.x + ps.x * self->anchorMin.x,
               parentRect.min.y + ps.y * self->anchorMin.y};
  Vector2 aMax{parentRect.min.x + ps.x * self->anchorMax.x,
               parentRect.min.y + ps.y * self->anchorMax.y};
  // In a parent 540 wide, anchors 0 and 1 with sizeDelta -40 give 500; a centred pivot lies at
  // 270, so the rectangle runs from 20 to 520.
  Vector2 size = aMax - aMin + self->sizeDelta;
  Vector2 pivotPos{aMin.x + (aMax.x - aMin.x) * self->pivot.x + self->anchoredPosition.x,
                   aMin.y + (aMax.y - aMin.y) * self->pivot.y + self->anchoredPosition.y};
  Vector2 min{pivotPos.x - size.x * self->pivot.x, pivotPos.y - size.y * self->pivot.y};
  UIRectArea local{min, min + size};

  Vector3 s3 = object.transform().localScale();
  Vector2 s{s3.x, s3.y};
  // Scale about the pivot, then through the parent's mapping.
  UIPlacement m;
  m.local = local;
  m.scale = {parentScale.x * s.x, parentScale.y * s.y};
  // The pivot's canvas point comes from the parent's mapping alone, and the offset is solved to
  // keep it there. With the pivot at 270 and scale 0.5 the offset is 135, so 20..520 lands on
  // 145..395.
  Vector2 fixed{parentOffset.x + parentScale.x * pivotPos.x,
                parentOffset.y + parentScale.y * pivotPos.y};
  m.offset = {fixed.x - m.scale.x * pivotPos.x, fixed.y - m.scale.y * pivotPos.y};
  return m;
}

UIRectArea UIPlacement::CanvasRect() const {
  Vector2 a{offset.x + scale.x * local.min.x, offset.y + scale.y * local.min.y};
  Vector2 b{offset.x + scale.x * local.max.x, offset.y + scale.y * local.max.y};
  // A negative scale swaps the corners; Contains and size() need min below max.
  return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

UIRectArea RectTransform2D::CanvasRect() const {
  return PlaceOf(gameObject()).CanvasRect();
}

Canvas* RectTransform2D::canvas() const {
  for (Transform* t = &transform(); t; t = t->parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>()) return c;
  return nullptr;
}

}  // namespace engine
