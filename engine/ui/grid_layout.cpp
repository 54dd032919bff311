#include "engine/ui/grid_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void GridLayoutGroup::Rebuild() {
  auto* self = gameObject().GetComponent<RectTransform2D>();
  if (!self) return;
  Transform& t = transform();
  const int count = t.childCount();
  const int perRow = std::max(1, columns);
  const int rows = (count + perRow - 1) / perRow;
  const Vector2 area = self->CanvasRect().size();

  // Shrink the cells and the gaps together when the grid would not fit.
  float scale = 1;
  if (rows > 0) {
    float wide = perRow * cellSize.x + (perRow - 1) * spacing.x;
    float tall = rows * cellSize.y + (rows - 1) * spacing.y;
    if (wide > 0 && area.x > 0) scale = std::min(scale, area.x / wide);
    if (tall > 0 && area.y > 0) scale = std::min(scale, area.y / tall);
  }
  const Vector2 cell = cellSize * scale;
  const Vector2 gap = spacing * scale;
  // A shrunk grid steps from cell to cell by whole units, so that every cell sits alike on
  // the pixel grid: cells at different fractions of a pixel draw differently and cannot share
  // one kept picture of a look (a screen of pulsing badges). Gaps narrow by under a unit;
  // cells never overlap for it.
  auto step = [scale](float exact, float cellWidth) {
    const float whole = std::floor(exact);
    return scale < 1 && whole >= cellWidth ? whole : exact;
  };
  const float pitchX = step(cell.x + gap.x, cell.x), pitchY = step(cell.y + gap.y, cell.y);
  const float firstX = -static_cast<float>(perRow - 1) * pitchX / 2;

  for (int i = 0; i < count; ++i) {
    auto* rect = t.GetChild(i)->gameObject().GetComponent<RectTransform2D>();
    if (!rect) continue;
    const int row = i / perRow, column = i % perRow;
    // Anchored at the top centre of the grid; the row is centred.
    float x = firstX + static_cast<float>(column) * pitchX;
    float y = -cell.y / 2 - static_cast<float>(row) * pitchY;
    // A shrunk cell is scaled, so what the cell holds shrinks with it.
    rect->Place({0.5f, 1}, {x, y}, cellSize);
    rect->pivot = {0.5f, 0.5f};
    t.GetChild(i)->SetLocalScale({scale, scale, 1});
  }
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform2D& rect) {
  if (auto* grid = rect.gameObject().GetComponent<GridLayoutGroup>()) grid->Rebuild();
}

}  // namespace engine
