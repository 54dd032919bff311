// Shared pieces of the Cairo renderer.
#pragma once

#include <cairo.h>

#include <cmath>

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"

namespace engine {
class Engine;
class Text;
struct UIElement;
}  // namespace engine

namespace engine::backend::detail {

inline Color Mul(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
inline void SetColor(cairo_t* cr, Color c) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}
// True when the matrix keeps circles round (equal axes at right angles), with its scale.
inline bool RoundScale(const cairo_matrix_t& m, double* scale) {
  double ax = std::hypot(m.xx, m.yx), ay = std::hypot(m.xy, m.yy);
  if (!(ax > 0) || !std::isfinite(ax) || std::abs(ax - ay) > 1e-9 * ax ||
      std::abs(m.xx * m.xy + m.yx * m.yy) > 1e-9 * ax * ax)
    return false;
  *scale = ax;
  return true;
}

// Adds a sprite shape's path in its own units to the current path.
void ShapePath(cairo_t* cr, const SpriteShape& shape);
void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
// Lines of `text` (split at its newlines, and at words to fit `width` in the current font
// when `wrap` is set).
std::vector<std::string> WrapLines(cairo_t* cr, const std::string& text, double width, bool wrap);
// The highlight ring around a sprite's outline (built in the current user space), stroked
// `width` world units wide through `world` with a faint halo; the sprite's fills then cover
// its inner half.
void OutlineRing(cairo_t* cr, const Sprite& sprite, const cairo_matrix_t& world, double width,
                 Color color);
// Fills and strokes a sprite's shapes in the current user space, tinted.
void DrawSpriteShapes(cairo_t* cr, const Sprite& sprite, Color tint);

// Triangles in user space, three corners each with a colour per corner, blended over the
// image; triangles that share an edge meet without a seam.
void FillGouraudTriangles(cairo_t* cr, const std::vector<Vector2>& corners,
                          const std::vector<Color>& colors);

// A soft light's glow added over the image: a radial gradient from the centre out to `radius`.
void AddLightGradient(cairo_t* cr, Vector2 center, double radius, Color color, double strength);

// A widget's box in surface pixels, y down; `k` is surface pixels per logical screen pixel.
struct Box {
  double x, y, w, h;
};
Box ToSurface(const UIRectArea& r, double scale, double k, int screenHeight);
void SetFont(cairo_t* cr, const Text& text, double unit);
// The font options every text is drawn with.
void SetFontOptions(cairo_t* cr);

// One item of the world, in the world's user space (world units, through the camera).
class SpriteCache;
struct PlanItem;
void DrawWorldItem(cairo_t* cr, const PlanItem& item, SpriteCache& sprites);
// One widget, turned as it is, over what is drawn; the context's user space is the surface's
// pixels and its font options SetFontOptions's.
void DrawWidget(cairo_t* cr, const UIElement& widget, double k, int screenHeight);
// Banners on the screen as test strips at their anchors, over the game (banner_overlay.cpp).
void DrawBanners(Engine& engine, cairo_t* cr, double k, int width, int height);
class Digest;
void AddBannerDigest(Engine& engine, Digest& digest, int width, int height);
// The test ad and the consent dialog over everything, when one is showing (service_overlay.h).
void DrawServiceOverlay(Engine& engine, cairo_t* cr, double k, int width, int height);
// What the overlay shows, for FrameDigest.
class Digest;
void AddServiceOverlayDigest(Engine& engine, Digest& digest);

}  // namespace engine::backend::detail
