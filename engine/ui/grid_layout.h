// A grid layout: places the children of its object in rows from the top left, `columns`
// to a row, in child order. Cells keep `cellSize` unless the rows would run out of the
// rectangle, in which case every cell is scaled down (with what it holds) until they fit,
// and the cells step by whole units.
// The layout is applied when it is rebuilt, not every frame.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class RectTransform2D;

class GridLayoutGroup : public Component {
 public:
  Vector2 cellSize = {100, 100};
  Vector2 spacing = {10, 10};
  int columns = 4;

  // Sets every child's rectangle now.
  void Rebuild();
};

class LayoutRebuilder {
 public:
  // Applies the layout on the rectangle's object, when it has one.
  static void ForceRebuildLayoutImmediate(RectTransform2D& rect);
};

}  // namespace engine
