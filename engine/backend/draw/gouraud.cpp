// Triangles with a colour per corner, rasterised straight into the image: Cairo's mesh
// patterns do this too, but an order of magnitude slower for screen-sized backgrounds.
//
// A pixel belongs to a triangle when its centre lies inside. Each edge's side test is computed
// the same way (from the edge's endpoints in a fixed order) by both triangles that share it,
// and a centre exactly on an edge goes to the triangle on its right (or below, for a level
// edge): so every centre inside a mesh is drawn exactly once, with no gap and no doubled
// blend along the seams, whatever the frame's size.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/backend/draw/direct_pixels.h"
#include "engine/backend/draw/draw_internal.h"

namespace engine::backend::detail {

namespace {

struct Point {
  double x, y;
};

// One edge's side test: `Side(c) > 0` for centres inside, ties broken toward one side.
struct Edge {
  Point a, b;       // endpoints in a fixed order, whichever triangle asks
  double sign = 0;  // +1 or -1: which side of a -> b is the triangle's inside
  bool keepTies = false;
  double Raw(double x, double y) const { return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x); }
  bool Inside(double x, double y) const {
    double s = Raw(x, y) * sign;
    return s > 0 || (s == 0 && keepTies);
  }
  static Edge Make(Point p, Point q, Point opposite) {
    Edge e;
    bool swap = p.x > q.x || (p.x == q.x && p.y > q.y);
    e.a = swap ? q : p;
    e.b = swap ? p : q;
    double o = e.Raw(opposite.x, opposite.y);
    e.sign = o > 0 ? 1 : o < 0 ? -1 : 0;
    // The inward normal; a tie goes to the triangle it points right (or down) into.
    double nx = -(e.b.y - e.a.y) * e.sign, ny = (e.b.x - e.a.x) * e.sign;
    e.keepTies = nx > 0 || (nx == 0 && ny > 0);
    return e;
  }
};

void FillOne(DirectPixels& pixels, const Point p[3], const Color colors[3]) {
  double area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
  if (!std::isfinite(area) || std::abs(area) < 1e-9) return;
  const Edge edges[3] = {Edge::Make(p[1], p[2], p[0]), Edge::Make(p[2], p[0], p[1]),
                         Edge::Make(p[0], p[1], p[2])};
  for (const Edge& e : edges)
    if (e.sign == 0) return;
  auto inside = [&](int x, int y) {
    double cx = x + 0.5, cy = y + 0.5;
    return edges[0].Inside(cx, cy) && edges[1].Inside(cx, cy) && edges[2].Inside(cx, cy);
  };

  double inv = 1.0 / area;
  // Each barycentric weight is linear in x along a row: w = base + step * x.
  auto weightAt = [&](int i, double sx, double sy) {
    int j = (i + 1) % 3, k = (i + 2) % 3;
    return ((p[j].x - sx) * (p[k].y - sy) - (p[k].x - sx) * (p[j].y - sy)) * inv;
  };
  double step[3];
  for (int i = 0; i < 3; ++i) step[i] = weightAt(i, 1, 0) - weightAt(i, 0, 0);
  const bool opaque = colors[0].a >= 1 && colors[1].a >= 1 && colors[2].a >= 1;
  const float c0[4] = {colors[0].r, colors[0].g, colors[0].b, colors[0].a};
  const float c1[4] = {colors[1].r, colors[1].g, colors[1].b, colors[1].a};
  const float c2[4] = {colors[2].r, colors[2].g, colors[2].b, colors[2].a};
  double minX = std::min({p[0].x, p[1].x, p[2].x}), maxX = std::max({p[0].x, p[1].x, p[2].x});
  double minY = std::min({p[0].y, p[1].y, p[2].y}), maxY = std::max({p[0].y, p[1].y, p[2].y});

  for (const PixelRect& clip : pixels.rects()) {
    if (!(maxX > clip.x0 && minX < clip.x1 && maxY > clip.y0 && minY < clip.y1)) continue;
    int x0 = std::max(clip.x0, static_cast<int>(std::floor(std::max(minX, -1.0 + clip.x0))));
    int x1 = std::min(clip.x1, static_cast<int>(std::ceil(std::min(maxX, 1.0 + clip.x1))));
    int y0 = std::max(clip.y0, static_cast<int>(std::floor(std::max(minY, -1.0 + clip.y0))));
    int y1 = std::min(clip.y1, static_cast<int>(std::ceil(std::min(maxY, 1.0 + clip.y1))));
    for (int y = y0; y < y1; ++y) {
      double sy = y + 0.5;
      // The span of centres where every weight is non-negative, roughly; then settled by the
      // exact side tests at its ends.
      double lo = x0 + 0.5, hi = x1 - 0.5;
      double base[3];
      for (int i = 0; i < 3; ++i) {
        base[i] = weightAt(i, 0, sy);
        if (std::abs(step[i]) < 1e-12) continue;
        double edge = -base[i] / step[i];
        if (step[i] > 0)
          lo = std::max(lo, edge);
        else
          hi = std::min(hi, edge);
      }
      if (lo > hi + 2) continue;
      int xs = std::max(x0, static_cast<int>(std::ceil(std::clamp(lo, -1e9, 1e9) - 0.5)) - 1);
      int xe = std::min(x1 - 1, static_cast<int>(std::floor(std::clamp(hi, -1e9, 1e9) - 0.5)) + 1);
      while (xs <= xe && !inside(xs, y)) ++xs;
      while (xe >= xs && !inside(xe, y)) --xe;
      if (xs > xe) continue;
      // Colour (premultiplied later) is affine across the triangle: start value and a step
      // per pixel along the row.
      double sx0 = xs + 0.5;
      double w0 = base[0] + step[0] * sx0, w1 = base[1] + step[1] * sx0, w2 = 1 - w0 - w1;
      float ch[4], dch[4];
      for (int i = 0; i < 4; ++i) {
        ch[i] = static_cast<float>(w0 * c0[i] + w1 * c1[i] + w2 * c2[i]) * 255.0f;
        dch[i] =
            static_cast<float>(step[0] * c0[i] + step[1] * c1[i] - (step[0] + step[1]) * c2[i]) *
            255.0f;
      }
      uint32_t* row = pixels.At(xs, y);
      const int n = xe - xs + 1;
      if (opaque) {
        // 16.16 fixed point: one add and a clamp per channel and pixel.
        int32_t fr = static_cast<int32_t>(ch[0] * 65536 + 32768),
                fg = static_cast<int32_t>(ch[1] * 65536 + 32768),
                fb = static_cast<int32_t>(ch[2] * 65536 + 32768);
        int32_t dr = static_cast<int32_t>(dch[0] * 65536),
                dg = static_cast<int32_t>(dch[1] * 65536),
                db = static_cast<int32_t>(dch[2] * 65536);
        auto b8 = [](int32_t v) { return static_cast<uint32_t>(std::clamp(v >> 16, 0, 255)); };
        if (dr == 0 && dg == 0 && db == 0) {  // a colour that changes only down the image
          std::fill_n(row, n, 0xff000000u | b8(fr) << 16 | b8(fg) << 8 | b8(fb));
          continue;
        }
        for (int i = 0; i < n; ++i) {
          row[i] = 0xff000000u | b8(fr) << 16 | b8(fg) << 8 | b8(fb);
          fr += dr;
          fg += dg;
          fb += db;
        }
        continue;
      }
      auto byte = [](float v) { return static_cast<uint32_t>(std::clamp(v + 0.5f, 0.0f, 255.0f)); };
      for (int i = 0; i < n; ++i) {
        float a = std::clamp(ch[3], 0.0f, 255.0f) / 255.0f, keep = 1 - a;
        uint32_t d = row[i];
        auto blend = [&](int shift, float src) {
          return byte(std::clamp(src, 0.0f, 255.0f) * a +
                      static_cast<float>((d >> shift) & 0xff) * keep)
                 << shift;
        };
        row[i] = byte(a * 255.0f + static_cast<float>(d >> 24) * keep) << 24 | blend(16, ch[0]) |
                 blend(8, ch[1]) | blend(0, ch[2]);
        for (int c = 0; c < 4; ++c) ch[c] += dch[c];
      }
    }
  }
}

}  // namespace

void FillGouraudTriangles(cairo_t* cr, const std::vector<Vector2>& corners,
                          const std::vector<Color>& colors) {
  size_t n = std::min(corners.size(), colors.size()) / 3 * 3;
  if (n == 0) return;
  std::vector<Point> device(n);
  double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
  for (size_t i = 0; i < n; ++i) {
    double x = corners[i].x, y = corners[i].y;
    cairo_user_to_device(cr, &x, &y);
    device[i] = {x, y};
    if (!std::isfinite(x) || !std::isfinite(y)) continue;
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  }
  if (!(minX <= maxX) || !(minY <= maxY)) return;
  auto toInt = [](double v) { return static_cast<int>(std::clamp(v, -1e9, 1e9)); };
  DirectPixels pixels(cr, {toInt(std::floor(minX)), toInt(std::floor(minY)),
                           toInt(std::ceil(maxX)) + 1, toInt(std::ceil(maxY)) + 1});
  if (!pixels.ok() || pixels.rects().empty()) return;
  for (size_t t = 0; t < n; t += 3) FillOne(pixels, &device[t], &colors[t]);
}

}  // namespace engine::backend::detail
