/*
 * Turns sprite geometry into Cairo paths and paints them in whatever user space the caller has
 * set. ShapePath replaces the context's current path with one shape's contour, and
 * DrawSpriteShapes fills and strokes those contours in list order, so later shapes cover earlier
 * ones. OutlineRing strokes the sprite's separate outline, and has to run before the fills for
 * them to hide its inner half.
 */
#include <algorithm>
#include <cmath>

#include "engine/backend/draw/draw_internal.h"

namespace engine::backend::detail {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Capped at half the shorter side so corner arcs can't overlap: a 10 by 4 box asked for r = 5
  // gets 2.
  r = std::clamp(r, 0.0, std::min(w, h) / 2);
  cairo_new_sub_path(cr);
  if (r <= 0) {
    cairo_rectangle(cr, x, y, w, h);
    return;
  }
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

void ShapePath(cairo_t* cr, const SpriteShape& s) {
  cairo_new_path(cr);
  switch (s.kind) {
    case SpriteShapeKind::Polygon:
      if (s.points.empty()) return;
      cairo_move_to(cr, s.points[0].x, s.points[0].y);
      for (size_t i = 1; i < s.points.size(); ++i) cairo_line_to(cr, s.points[i].x, s.points[i].y);
      cairo_close_path(cr);
      break;
    case SpriteShapeKind::Circle:
      cairo_arc(cr, s.center.x, s.center.y, s.radius, 0, 2 * kPi);
      cairo_close_path(cr);
      break;
    case SpriteShapeKind::RoundedRect:
      RoundedRectPath(cr, s.center.x - s.size.x / 2, s.center.y - s.size.y / 2, s.size.x, s.size.y,
                      s.radius);
      break;
  }
}

void OutlineRing(cairo_t* cr, const Sprite& sprite, const cairo_matrix_t& world, double width,
                 Color c) {
  cairo_new_path(cr);
  for (const auto& path : sprite.outline()) {
    if (path.empty()) continue;
    cairo_move_to(cr, path[0].x, path[0].y);
    for (size_t i = 1; i < path.size(); ++i) cairo_line_to(cr, path[i].x, path[i].y);
    cairo_close_path(cr);
  }
  cairo_save(cr);
  // Cairo has already transformed the path's points, so changing the matrix here affects only the
  // pen: line widths become world units.
  cairo_set_matrix(cr, &world);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // A stroke is centred on its path, so half shows outside: the halo reaches 2 * width, the solid
  // ring width.
  cairo_set_line_width(cr, 4 * width);
  SetColor(cr, {c.r, c.g, c.b, c.a * 0.3f});
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 2 * width);
  SetColor(cr, c);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void DrawSpriteShapes(cairo_t* cr, const Sprite& sprite, Color tint) {
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (const SpriteShape& s : sprite.shapes()) {
    ShapePath(cr, s);
    if (s.hasFill) {
      SetColor(cr, Mul(s.fill, tint));
      if (s.stroke)
        cairo_fill_preserve(cr);
      else
        cairo_fill(cr);
    }
    if (s.stroke) {
      cairo_set_line_width(cr, s.stroke->width);
      SetColor(cr, Mul(s.stroke->color, tint));
      cairo_stroke(cr);
    }
  }
  cairo_new_path(cr);
}

}  // namespace engine::backend::detail
