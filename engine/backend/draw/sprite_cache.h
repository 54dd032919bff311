// Sprites drawn once into small images and then copied: a level shows the same peg or block
// many times at the same size, and copying pixels is far cheaper than filling curves. An
// image is made on a look's second use (one-off looks, like a turning hand, are drawn
// directly) and kept while it is used; sub-pixel placement is kept to an eighth of a pixel.
#pragma once

#include <cairo.h>

#include "engine/backend/draw/light_cache.h"
#include "engine/backend/draw/particle_dots.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace engine::backend::detail {

// One per surface, so that what a frame shows never depends on what another surface drew.
// It also holds the surface's other caches, which live as long.
class SpriteCache {
 public:
  SpriteCache();
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  // Draws the sprite through the current matrix, from the cache when it can. False when the
  // caller should draw it directly (a look's first use, a sprite too large to keep).
  bool Draw(cairo_t* cr, const SpriteRef& sprite, Color tint);

  // The highlight ring around the sprite's outline, `width` world units wide through
  // `world` (the view without the object), from the cache when it can; false as above.
  bool DrawOutline(cairo_t* cr, const SpriteRef& sprite, const cairo_matrix_t& world, double width,
                   Color color);

  // The surface's other kept images.
  LightCache& lights() { return lights_; }
  DotPainter& dots() { return dots_; }

 private:
  bool DrawLook(cairo_t* cr, const SpriteRef& sprite, Color tint, const cairo_matrix_t* world,
                double ringWidth);

  LightCache lights_;
  DotPainter dots_;
  struct Impl;
  Impl* impl_;
};

}  // namespace engine::backend::detail
