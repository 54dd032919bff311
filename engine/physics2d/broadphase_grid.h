// A uniform grid over item boxes, rebuilt whenever a box changes. Each cell lists the items
// whose box touches it, in item order.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/physics2d/world_shape.h"

namespace engine::physics {

class UniformGrid {
 public:
  // Items with an empty box are left out.
  void Build(const std::vector<Box>& boxes);
  bool empty() const { return items_.empty(); }

  // Calls visit(item) for every item listed in a cell the box touches; an item may come
  // more than once.
  template <class Visit>
  void VisitBox(const Box& box, Visit&& visit) const {
    if (items_.empty() || !box.Intersects(bounds_)) return;
    int x0 = CellX(box.min.x), x1 = CellX(box.max.x);
    int y0 = CellY(box.min.y), y1 = CellY(box.max.y);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        size_t c = static_cast<size_t>(y * nx_ + x);
        for (uint32_t i = cellStart_[c]; i < cellStart_[c + 1]; ++i) visit(items_[i]);
      }
  }

  // The items of the cell holding p, in item order (none outside the grid).
  template <class Visit>
  void VisitPoint(Vec2d p, Visit&& visit) const {
    if (items_.empty() || !bounds_.Contains(p)) return;
    size_t c = static_cast<size_t>(CellY(p.y) * nx_ + CellX(p.x));
    for (uint32_t i = cellStart_[c]; i < cellStart_[c + 1]; ++i)
      if (!visit(items_[i])) return;
  }

  // Walks the cells along p0 -> p1 in order; visit(item, tEnter) gets each listed item with
  // the segment parameter where the walk entered its cell, and returns false to stop.
  template <class Visit>
  void VisitSegment(Vec2d p0, Vec2d p1, Visit&& visit) const;

 private:
  int CellX(double x) const { return Clamp(std::floor((x - bounds_.min.x) * inv_), nx_); }
  int CellY(double y) const { return Clamp(std::floor((y - bounds_.min.y) * inv_), ny_); }
  // Clamped before the conversion, so far-off or non-finite values stay defined.
  static int Clamp(double v, int n) {
    if (!(v > 0)) return 0;
    return v >= n ? n - 1 : static_cast<int>(v);
  }

  Box bounds_;
  double cell_ = 1, inv_ = 1;
  int nx_ = 0, ny_ = 0;
  std::vector<uint32_t> cellStart_;  // nx * ny + 1 offsets into items_
  std::vector<uint32_t> items_;
};

template <class Visit>
void UniformGrid::VisitSegment(Vec2d p0, Vec2d p1, Visit&& visit) const {
  if (items_.empty()) return;
  const Vec2d d = p1 - p0;
  // Clip to the grid's box.
  double t0 = 0, t1 = 1;
  const double o[2] = {p0.x, p0.y}, dv[2] = {d.x, d.y};
  const double lo[2] = {bounds_.min.x, bounds_.min.y}, hi[2] = {bounds_.max.x, bounds_.max.y};
  for (int k = 0; k < 2; ++k) {
    if (dv[k] == 0) {
      if (o[k] < lo[k] || o[k] > hi[k]) return;
      continue;
    }
    double ta = (lo[k] - o[k]) / dv[k], tb = (hi[k] - o[k]) / dv[k];
    if (ta > tb) std::swap(ta, tb);
    if (ta > t0) t0 = ta;
    if (tb < t1) t1 = tb;
    if (t0 > t1) return;
  }
  Vec2d start = p0 + d * t0;
  int ix = CellX(start.x), iy = CellY(start.y);
  const int sx = d.x > 0 ? 1 : (d.x < 0 ? -1 : 0);
  const int sy = d.y > 0 ? 1 : (d.y < 0 ? -1 : 0);
  constexpr double kFar = 1e300;
  double tMaxX = kFar, tMaxY = kFar, tDx = kFar, tDy = kFar;
  if (sx != 0) {
    double edge = bounds_.min.x + (ix + (sx > 0 ? 1 : 0)) * cell_;
    tMaxX = (edge - p0.x) / d.x;
    tDx = cell_ / std::fabs(d.x);
  }
  if (sy != 0) {
    double edge = bounds_.min.y + (iy + (sy > 0 ? 1 : 0)) * cell_;
    tMaxY = (edge - p0.y) / d.y;
    tDy = cell_ / std::fabs(d.y);
  }
  double tEnter = t0;
  for (;;) {
    size_t c = static_cast<size_t>(iy * nx_ + ix);
    for (uint32_t i = cellStart_[c]; i < cellStart_[c + 1]; ++i)
      if (!visit(items_[i], tEnter)) return;
    if (tMaxX < tMaxY) {
      if (tMaxX > t1) return;
      tEnter = tMaxX;
      ix += sx;
      tMaxX += tDx;
      if (ix < 0 || ix >= nx_) return;
    } else {
      if (tMaxY > t1) return;
      tEnter = tMaxY;
      iy += sy;
      tMaxY += tDy;
      if (iy < 0 || iy >= ny_) return;
    }
  }
}

}  // namespace engine::physics
