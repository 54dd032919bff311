// The grid layout: cells in rows from the top, the row centred, shrunk together to fit, and a
// shrunk grid stepping by whole units so that every cell sits alike on the pixel grid.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/rect_transform.h"

namespace {

using namespace engine;

TEST(GridLayout, ShrunkCellsStepByWholeUnitsInsideTheRect) {
  // Natural sizes against the areas: 37 cells in 5 columns make 8 rows, 656 by 1072 for 510 by
  // 610. The second grid needs 309 by 197 for 280 by 150. The third needs 522 by 256 and fits in
  // 700 by 700.
  const struct {
    const char* what;
    Vector2 area, cell, spacing;
    int columns, count;
    bool shrunk;
  } cases[] = {
      {"level selection: shrunk to fit the rows", {510, 610}, {120, 120}, {14, 16}, 5, 37, true},
      {"an odd number of columns and gaps", {280, 150}, {97, 61}, {9, 7}, 3, 8, true},
      {"fits as it is", {700, 700}, {120, 120}, {14, 16}, 4, 8, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Engine engine;
    GameObject& canvas = engine.CreateGameObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& grid = engine.CreateGameObject("Grid", &canvas.transform());
    grid.AddComponent<RectTransform2D>().Place({0.5f, 0.5f}, {0, 0}, c.area);
    auto& layout = grid.AddComponent<GridLayoutGroup>();
    layout.cellSize = c.cell;
    layout.spacing = c.spacing;
    layout.columns = c.columns;
    for (int i = 0; i < c.count; ++i)
      engine.CreateGameObject("Cell", &grid.transform()).AddComponent<RectTransform2D>();
    // Called directly once the fields and children are in place, so the placement can be read
    // without stepping a frame.
    layout.Rebuild();

    // The first cell's scale is used for the whole grid, since the cells shrink together.
    const float scale = grid.transform().GetChild(0)->localScale().x;
    EXPECT_EQ(scale < 1, c.shrunk);
    for (int i = 0; i < c.count; ++i) {
      auto* rect = grid.transform().GetChild(i)->gameObject().GetComponent<RectTransform2D>();
      // Placed from the grid's top centre: inside its rectangle, to float rounding.
      const Vector2 at = rect->anchoredPosition;
      // Positions are cell centres. x runs from minus to plus half the width, and y runs from 0 at
      // the top down to minus the height.
      const Vector2 half = c.cell * (scale / 2);
      EXPECT_LE(std::abs(at.x) + half.x, c.area.x / 2 + 1e-3f) << "cell " << i;
      EXPECT_LE(at.y + half.y, 1e-3f) << "cell " << i;
      EXPECT_GE(at.y - half.y, -c.area.y - 1e-3f) << "cell " << i;
      // The first cell of a row has no left neighbour to measure from.
      if (i % c.columns == 0) continue;
      auto* left = grid.transform().GetChild(i - 1)->gameObject().GetComponent<RectTransform2D>();
      const float step = at.x - left->anchoredPosition.x;
      EXPECT_GE(step, c.cell.x * scale) << "cells overlap at " << i;
      // Whole steps are promised for a shrunk grid; one that fits keeps its spacing as given.
      if (c.shrunk) {
        EXPECT_EQ(step, std::round(step)) << "cell " << i;
      }
    }
    if (c.shrunk) {
      auto* first = grid.transform().GetChild(0)->gameObject().GetComponent<RectTransform2D>();
      // The child at index columns is the first of the second row, directly below child 0. Both
      // shrunk cases have more than one row, so it exists.
      auto* below =
          grid.transform().GetChild(c.columns)->gameObject().GetComponent<RectTransform2D>();
      const float down = first->anchoredPosition.y - below->anchoredPosition.y;
      EXPECT_EQ(down, std::round(down));
      EXPECT_GE(down, c.cell.y * scale);
    }
  }
}

}  // namespace
