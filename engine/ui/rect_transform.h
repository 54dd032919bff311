// Placement of a UI widget inside its parent's rectangle (or the canvas), in canvas units:
// anchors are fractions of the parent, the pivot a fraction of this rectangle. With equal
// anchors the size is sizeDelta; with spread anchors sizeDelta is added to the anchored span.
// The object's local scale scales the rectangle about its pivot, and its children with it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/canvas.h"

namespace engine {

class RectTransform2D : public Component {
 public:
  Vector2 anchorMin = {0.5f, 0.5f};
  Vector2 anchorMax = {0.5f, 0.5f};
  Vector2 pivot = {0.5f, 0.5f};
  Vector2 anchoredPosition = {0, 0};
  Vector2 sizeDelta = {100, 100};

  // Fills the parent rectangle exactly.
  void Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
  }
  // Anchored at one point of the parent with a fixed size.
  void Place(Vector2 anchor, Vector2 position, Vector2 size) {
    anchorMin = anchorMax = anchor;
    anchoredPosition = position;
    sizeDelta = size;
  }

  // This rectangle on its canvas, after the scales of this object and its UI ancestors.
  UIRectArea CanvasRect() const;
  // The canvas this widget is under, or nullptr.
  Canvas* canvas() const;
};

// Where an object's rectangle lies: in its parent's coordinates, unscaled, and the mapping
// from those to canvas units. A walk down the tree places each child from its parent's
// placement once, where CanvasRect climbs to the canvas for every widget.
struct UIPlacement {
  UIRectArea local;
  Vector2 offset{0, 0};  // canvas point = offset + scale * local point, per axis
  Vector2 scale{1, 1};
  UIRectArea CanvasRect() const;
};
// `parent`: the placement of the object's parent when that is a rectangle and not a canvas;
// null otherwise (the object is then placed in its canvas).
UIPlacement PlaceRect(const GameObject& object, const UIPlacement* parent);

using UIRect = RectTransform2D;

}  // namespace engine
