#include "engine/backend/draw/sprite_cache.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>

#include "engine/backend/draw/draw_internal.h"

namespace engine::backend::detail {

namespace {

constexpr int kSubpixel = 8;              // placement steps per pixel
constexpr int kRingSubpixel = 32;         // finer for the ring's hard, bright edges
constexpr int kMaxSide = 512;             // larger looks are drawn directly
constexpr size_t kMaxPixels = 16u << 20;  // cached pixels in all (64 MB)

struct Key {
  const Sprite* sprite;
  int64_t xx, yx, xy, yy;  // the matrix's linear part, in 1/4096 steps
  uint32_t tint;
  int fx, fy;  // sub-pixel phase
  // The highlight ring instead of the fills: its width in 1/4096 device pixels (0 for the
  // fills) and the view's direction, which shapes the pen.
  int64_t ring = 0, wxx = 0, wyx = 0, wxy = 0, wyy = 0;
  auto tie() const {
    return std::tie(sprite, xx, yx, xy, yy, tint, fx, fy, ring, wxx, wyx, wxy, wyy);
  }
  bool operator<(const Key& o) const { return tie() < o.tie(); }
};

struct Entry {
  SpriteRef keep;  // the key's sprite stays alive while cached
  cairo_surface_t* image = nullptr;
  int ox = 0, oy = 0;  // device offset of the image's top-left from the sprite's origin pixel
  int uses = 0;
  uint64_t lastUse = 0;
};

}  // namespace

struct SpriteCache::Impl {
  std::map<Key, Entry> entries;
  size_t pixels = 0;
  uint64_t clock = 0;
  ~Impl() { Clear(); }
  void Clear() {
    for (auto& [k, e] : entries)
      if (e.image) cairo_surface_destroy(e.image);
    entries.clear();
    pixels = 0;
  }
  // Drops the least recently used half when over budget.
  void Trim() {
    if (pixels <= kMaxPixels && entries.size() <= 4096) return;
    std::vector<uint64_t> ages;
    for (auto& [k, e] : entries) ages.push_back(e.lastUse);
    std::nth_element(ages.begin(), ages.begin() + static_cast<ptrdiff_t>(ages.size() / 2),
                     ages.end());
    uint64_t cut = ages[ages.size() / 2];
    for (auto it = entries.begin(); it != entries.end();) {
      if (it->second.lastUse <= cut) {
        if (it->second.image) {
          pixels -= static_cast<size_t>(cairo_image_surface_get_width(it->second.image) *
                                        cairo_image_surface_get_height(it->second.image));
          cairo_surface_destroy(it->second.image);
        }
        it = entries.erase(it);
      } else {
        ++it;
      }
    }
  }
};

namespace {

int64_t Q(double v) {
  return static_cast<int64_t>(std::llround(v * 4096));
}

uint32_t PackTint(Color c) {
  auto b = [](float v) {
    return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
  };
  return b(c.r) << 24 | b(c.g) << 16 | b(c.b) << 8 | b(c.a);
}

}  // namespace

SpriteCache::SpriteCache() : impl_(new Impl) {}
SpriteCache::~SpriteCache() {
  delete impl_;
}

bool SpriteCache::Draw(cairo_t* cr, const SpriteRef& sprite, Color tint) {
  return DrawLook(cr, sprite, tint, nullptr, 0);
}

bool SpriteCache::DrawOutline(cairo_t* cr, const SpriteRef& sprite, const cairo_matrix_t& world,
                              double width, Color color) {
  return DrawLook(cr, sprite, color, &world, width);
}

bool SpriteCache::DrawLook(cairo_t* cr, const SpriteRef& sprite, Color tint,
                           const cairo_matrix_t* world, double ringWidth) {
  cairo_surface_t* target = cairo_get_target(cr);
  if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) return false;
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  // Where the sprite's origin lands in device pixels, split into whole pixels and steps.
  double dx = m.x0, dy = m.y0;
  // Rounded to the nearest step; a full step carries into the whole pixel.
  const int steps = world ? kRingSubpixel : kSubpixel;
  auto split = [steps](double v, double& whole, int& phase) {
    whole = std::floor(v);
    phase = static_cast<int>(std::lround((v - whole) * steps));
    if (phase == steps) {
      whole += 1;
      phase = 0;
    }
  };
  double fxD = 0, fyD = 0;
  int fx = 0, fy = 0;
  split(dx, fxD, fx);
  split(dy, fyD, fy);

  Key key{sprite.get(), Q(m.xx), Q(m.yx), Q(m.xy), Q(m.yy), PackTint(tint), fx, fy};
  double ringScale = 0;  // device pixels per world unit, for the ring
  if (world) {
    if (!RoundScale(*world, &ringScale)) return false;
    key.ring = std::max<int64_t>(1, Q(ringWidth * ringScale));
    key.wxx = Q(world->xx / ringScale);
    key.wyx = Q(world->yx / ringScale);
    key.wxy = Q(world->xy / ringScale);
    key.wyy = Q(world->yy / ringScale);
  }
  Impl& c = *impl_;
  Entry& e = c.entries[key];
  e.lastUse = ++c.clock;
  if (!e.image) {
    if (++e.uses < 2) {
      if (!e.keep) e.keep = sprite;
      return false;
    }
    // The sprite's extent through the linear part, with room for strokes and anti-aliasing.
    double margin = 0;
    for (const SpriteShape& s : sprite->shapes())
      if (s.stroke) margin = std::max(margin, static_cast<double>(s.stroke->width));
    Vector2 lo = sprite->boundsMin(), hi = sprite->boundsMax();
    double minX = 1e30, minY = 1e30, maxX = -1e30, maxY = -1e30;
    for (double x : {lo.x - margin, hi.x + margin})
      for (double y : {lo.y - margin, hi.y + margin}) {
        double px = m.xx * x + m.xy * y, py = m.yx * x + m.yy * y;
        minX = std::min(minX, px);
        maxX = std::max(maxX, px);
        minY = std::min(minY, py);
        maxY = std::max(maxY, py);
      }
    if (world) {  // the ring reaches twice its width out from the outline
      double reach = 2 * ringWidth * ringScale;
      minX -= reach;
      minY -= reach;
      maxX += reach;
      maxY += reach;
    }
    if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) ||
        !std::isfinite(maxY))
      return false;
    int ox = static_cast<int>(std::floor(minX)) - 2, oy = static_cast<int>(std::floor(minY)) - 2;
    int w = static_cast<int>(std::ceil(maxX)) + 2 - ox,
        h = static_cast<int>(std::ceil(maxY)) + 2 - oy;
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return false;
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* ic = cairo_create(img);
    cairo_matrix_t local = m;
    local.x0 = -ox + static_cast<double>(fx) / steps;
    local.y0 = -oy + static_cast<double>(fy) / steps;
    cairo_set_matrix(ic, &local);
    if (world) {
      cairo_matrix_t pen = *world;
      pen.x0 = pen.y0 = 0;
      OutlineRing(ic, *sprite, pen, ringWidth, tint);
    } else {
      DrawSpriteShapes(ic, *sprite, tint);
    }
    cairo_destroy(ic);
    e.image = img;
    e.ox = ox;
    e.oy = oy;
    e.keep = sprite;
    c.pixels += static_cast<size_t>(w) * static_cast<size_t>(h);
  }
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_set_source_surface(cr, e.image, fxD + e.ox, fyD + e.oy);
  cairo_paint(cr);
  cairo_restore(cr);
  c.Trim();
  return true;
}

}  // namespace engine::backend::detail
