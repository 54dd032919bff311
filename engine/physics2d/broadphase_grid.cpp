/*
 * Builds the grid in two passes over the boxes: the first counts the entries of each cell, the
 * second writes item indices into one shared array. The lookups in the header then read a cell as
 * the range between two neighbouring offsets.
 */
#include "engine/physics2d/broadphase_grid.h"

#include <algorithm>

namespace engine::physics {

namespace {
constexpr int kMaxCellsPerAxis = 1024;
}

void UniformGrid::Build(const std::vector<Box>& boxes) {
  items_.clear();
  cellStart_.clear();
  bounds_ = Box{};
  nx_ = ny_ = 0;
  size_t n = 0;
  double sizeSum = 0;
  for (const Box& b : boxes) {
    if (b.empty()) continue;
    bounds_.Grow(b.min);
    bounds_.Grow(b.max);
    sizeSum += std::max(b.max.x - b.min.x, b.max.y - b.min.y);
    ++n;
  }
  if (n == 0) return;
  double w = bounds_.max.x - bounds_.min.x, h = bounds_.max.y - bounds_.min.y;
  // Cells about the size of an average item, but no more than a few per item.
  double cell =
      std::max(sizeSum / static_cast<double>(n), std::sqrt(w * h / (4.0 * static_cast<double>(n))));
  // The axis limits keep a wide, sparse scene from needing too many cells; the tiny minimum avoids
  // dividing by zero when all boxes are a single point.
  cell = std::max({cell, w / kMaxCellsPerAxis, h / kMaxCellsPerAxis, 1e-6});
  cell_ = cell;
  inv_ = 1.0 / cell;
  // A flat extent gives 0 cells, hence the minimum of 1.
  nx_ = std::max(1, static_cast<int>(std::ceil(w * inv_)));
  ny_ = std::max(1, static_cast<int>(std::ceil(h * inv_)));
  nx_ = std::min(nx_, kMaxCellsPerAxis);
  ny_ = std::min(ny_, kMaxCellsPerAxis);

  const size_t cells = static_cast<size_t>(nx_) * static_cast<size_t>(ny_);
  cellStart_.assign(cells + 1, 0);
  auto forCells = [&](const Box& b, auto&& fn) {
    int x0 = CellX(b.min.x), x1 = CellX(b.max.x), y0 = CellY(b.min.y), y1 = CellY(b.max.y);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) fn(static_cast<size_t>(y * nx_ + x));
  };
  for (const Box& b : boxes)
    if (!b.empty()) forCells(b, [&](size_t c) { ++cellStart_[c + 1]; });
  // Counts sit one slot late, so the running sum turns them into starts: counts 2, 0, 1 are stored
  // as 0, 2, 0, 1 and become 0, 2, 2, 3.
  for (size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
  items_.resize(cellStart_[cells]);
  // A moving copy of the starts; cellStart_ itself must stay intact for lookups.
  std::vector<uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
  for (size_t i = 0; i < boxes.size(); ++i)
    if (!boxes[i].empty())
      forCells(boxes[i], [&](size_t c) { items_[fill[c]++] = static_cast<uint32_t>(i); });
}

}  // namespace engine::physics
