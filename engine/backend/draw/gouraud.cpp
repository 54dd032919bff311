// Triangles with a colour per corner, rasterised straight into the image: Cairo's mesh
// patterns do this too, but an order of magnitude slower for screen-sized backgrounds.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/backend/draw/draw_internal.h"

namespace engine::backend::detail {

void FillGouraudTriangle(cairo_t* cr, const Vector2 user[3], const Color colors[3]) {
  cairo_surface_t* target = cairo_get_target(cr);
  if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE ||
      cairo_image_surface_get_format(target) != CAIRO_FORMAT_ARGB32)
    return;
  double px[3], py[3];
  for (int i = 0; i < 3; ++i) {
    px[i] = user[i].x;
    py[i] = user[i].y;
    cairo_user_to_device(cr, &px[i], &py[i]);
  }
  double area = (px[1] - px[0]) * (py[2] - py[0]) - (px[2] - px[0]) * (py[1] - py[0]);
  if (!std::isfinite(area) || std::abs(area) < 1e-9) return;

  // Only what lies inside the current clip (the letterboxed screen) and the image.
  double cx0, cy0, cx1, cy1;
  cairo_clip_extents(cr, &cx0, &cy0, &cx1, &cy1);
  cairo_user_to_device(cr, &cx0, &cy0);
  cairo_user_to_device(cr, &cx1, &cy1);
  int w = cairo_image_surface_get_width(target), h = cairo_image_surface_get_height(target);
  double lox = std::max({0.0, std::min(cx0, cx1), std::min({px[0], px[1], px[2]})});
  double hix =
      std::min({static_cast<double>(w), std::max(cx0, cx1), std::max({px[0], px[1], px[2]})});
  double loy = std::max({0.0, std::min(cy0, cy1), std::min({py[0], py[1], py[2]})});
  double hiy =
      std::min({static_cast<double>(h), std::max(cy0, cy1), std::max({py[0], py[1], py[2]})});
  if (lox >= hix || loy >= hiy) return;
  // The clip's extents come back through the user space a hair off a whole pixel; that
  // hair must not take in a pixel row or column outside the clip.
  constexpr double kHair = 1e-6;
  int x0 = static_cast<int>(std::floor(lox + kHair)), x1 = static_cast<int>(std::ceil(hix - kHair));
  int y0 = static_cast<int>(std::floor(loy + kHair)), y1 = static_cast<int>(std::ceil(hiy - kHair));

  cairo_surface_flush(target);
  unsigned char* data = cairo_image_surface_get_data(target);
  int stride = cairo_image_surface_get_stride(target);
  double inv = 1.0 / area;
  // Each barycentric weight is linear in x along a row: w = base + step * x.
  auto weightAt = [&](int i, double sx, double sy) {
    int j = (i + 1) % 3, k = (i + 2) % 3;
    return ((px[j] - sx) * (py[k] - sy) - (px[k] - sx) * (py[j] - sy)) * inv;
  };
  double step[3];
  for (int i = 0; i < 3; ++i) step[i] = weightAt(i, 1, 0) - weightAt(i, 0, 0);
  bool opaque = colors[0].a >= 1 && colors[1].a >= 1 && colors[2].a >= 1;
  for (int y = y0; y < y1; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    double sy = y + 0.5;
    // The span of pixel centres where every weight is non-negative.
    double lo = x0 + 0.5, hi = x1 - 0.5;
    double base[3];
    for (int i = 0; i < 3; ++i) {
      base[i] = weightAt(i, 0, sy);
      if (std::abs(step[i]) < 1e-12) {
        if (base[i] < 0) lo = hi + 1;
        continue;
      }
      double edge = -base[i] / step[i];
      if (step[i] > 0)
        lo = std::max(lo, edge);
      else
        hi = std::min(hi, edge);
    }
    int xs = std::max(x0, static_cast<int>(std::ceil(lo - 0.5)));
    int xe = std::min(x1 - 1, static_cast<int>(std::floor(hi - 0.5)));
    if (xs > xe) continue;
    // Colour (premultiplied later) is affine across the triangle: start value and a step per
    // pixel along the row.
    double sx0 = xs + 0.5;
    double w0 = base[0] + step[0] * sx0, w1 = base[1] + step[1] * sx0, w2 = 1 - w0 - w1;
    float ch[4], dch[4];
    const float c0[4] = {colors[0].r, colors[0].g, colors[0].b, colors[0].a};
    const float c1[4] = {colors[1].r, colors[1].g, colors[1].b, colors[1].a};
    const float c2[4] = {colors[2].r, colors[2].g, colors[2].b, colors[2].a};
    for (int i = 0; i < 4; ++i) {
      ch[i] = static_cast<float>(w0 * c0[i] + w1 * c1[i] + w2 * c2[i]) * 255.0f;
      dch[i] = static_cast<float>(step[0] * c0[i] + step[1] * c1[i] - (step[0] + step[1]) * c2[i]) *
               255.0f;
    }
    auto byte = [](float v) { return static_cast<uint32_t>(std::clamp(v + 0.5f, 0.0f, 255.0f)); };
    if (opaque) {
      // 16.16 fixed point: one add and a clamp per channel and pixel.
      int32_t fr = static_cast<int32_t>(ch[0] * 65536 + 32768),
              fg = static_cast<int32_t>(ch[1] * 65536 + 32768),
              fb = static_cast<int32_t>(ch[2] * 65536 + 32768);
      int32_t dr = static_cast<int32_t>(dch[0] * 65536), dg = static_cast<int32_t>(dch[1] * 65536),
              db = static_cast<int32_t>(dch[2] * 65536);
      auto b8 = [](int32_t v) { return static_cast<uint32_t>(std::clamp(v >> 16, 0, 255)); };
      for (int x = xs; x <= xe; ++x) {
        row[x] = 0xff000000u | b8(fr) << 16 | b8(fg) << 8 | b8(fb);
        fr += dr;
        fg += dg;
        fb += db;
      }
      continue;
    }
    for (int x = xs; x <= xe; ++x) {
      float a = std::clamp(ch[3], 0.0f, 255.0f) / 255.0f, keep = 1 - a;
      uint32_t d = row[x];
      auto blend = [&](int shift, float src) {
        return byte(std::clamp(src, 0.0f, 255.0f) * a +
                    static_cast<float>((d >> shift) & 0xff) * keep)
               << shift;
      };
      row[x] = byte(a * 255.0f + static_cast<float>(d >> 24) * keep) << 24 | blend(16, ch[0]) |
               blend(8, ch[1]) | blend(0, ch[2]);
      for (int i = 0; i < 4; ++i) ch[i] += dch[i];
    }
  }
  cairo_surface_mark_dirty_rectangle(target, x0, y0, x1 - x0, y1 - y0);
}

}  // namespace engine::backend::detail
