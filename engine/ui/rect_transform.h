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

using UIRect = RectTransform2D;

}  // namespace engine
