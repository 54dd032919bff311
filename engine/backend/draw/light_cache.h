// Soft lights drawn from images: a light's radial glow is rendered once for its look (radius
// and colour in device pixels, sub-pixel placement to an eighth of a pixel) and then added
// over each frame, which is far cheaper than a gradient computed per pixel. A light fading in
// or out reuses its image at a lower strength.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <map>
#include <tuple>

#include "engine/core/math.h"

namespace engine::backend::detail {

class LightCache {
 public:
  LightCache() = default;
  ~LightCache();
  LightCache(const LightCache&) = delete;
  LightCache& operator=(const LightCache&) = delete;

  // Adds the glow of a light at `center` (user space) with `radius` (user units) and the
  // given colour and strength. False when the caller should draw it directly (a skewed or
  // stretched view, a light too large to keep).
  bool Draw(cairo_t* cr, Vector2 center, double radius, Color color, float strength);

 private:
  struct Key {
    uint32_t rgb;
    int32_t strength;  // 0 for the shared image of the unclamped range
    int32_t radius;    // 1/16 pixel
    int fx, fy;        // sub-pixel phase
    auto tie() const { return std::tie(rgb, strength, radius, fx, fy); }
    bool operator<(const Key& o) const { return tie() < o.tie(); }
  };
  struct Entry {
    cairo_surface_t* image = nullptr;
    int ox = 0, oy = 0;  // the image's top-left relative to the centre's whole pixel
    uint64_t lastUse = 0;
  };
  void Trim();

  std::map<Key, Entry> entries_;
  size_t pixels_ = 0;
  uint64_t clock_ = 0;
};

}  // namespace engine::backend::detail
