// Shared pieces of the Cairo renderer.
#pragma once

#include <cairo.h>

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

// Adds a sprite shape's path in its own units to the current path.
void ShapePath(cairo_t* cr, const SpriteShape& shape);
void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
// Lines of `text` (split at its newlines, and at words to fit `width` in the current font
// when `wrap` is set).
std::vector<std::string> WrapLines(cairo_t* cr, const std::string& text, double width, bool wrap);
// Fills and strokes a sprite's shapes in the current user space, tinted.
void DrawSpriteShapes(cairo_t* cr, const Sprite& sprite, Color tint);

// A triangle in user space with a colour per corner, blended over the image.
void FillGouraudTriangle(cairo_t* cr, const Vector2 user[3], const Color colors[3]);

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
