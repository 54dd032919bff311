/*
 * Paints additive glows onto image surfaces from a bounded store of ready-made pictures. Draw
 * converts a light to device pixels, rounds its look into a key, lets AddLightGradient render the
 * picture on a miss, and adds it at a whole-pixel offset. Trim then drops the least recently used
 * pictures until both limits hold. The pixel total is raised in Draw and lowered in Trim, so the
 * two must count a picture alike.
 */
#include "engine/backend/draw/light_cache.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/backend/draw/draw_internal.h"

namespace engine::backend::detail {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kSubpixel = 8;              // placement steps per pixel
constexpr double kMaxRadius = 1024;       // device pixels; larger lights are drawn directly
constexpr size_t kMaxPixels = 16u << 20;  // cached pixels in all (64 MB)
constexpr size_t kMaxEntries = 64;

// The glow's stops: alpha at the centre and half way out, for a strength.
double CentreAlpha(double strength) {
  return std::min(1.0, 0.6 * strength);
}
double MiddleAlpha(double strength) {
  return std::min(1.0, 0.25 * strength);
}

}  // namespace

void AddLightGradient(cairo_t* cr, Vector2 c, double radius, Color color, double strength) {
  cairo_pattern_t* g = cairo_pattern_create_radial(c.x, c.y, 0, c.x, c.y, radius);
  cairo_pattern_add_color_stop_rgba(g, 0, color.r, color.g, color.b, CentreAlpha(strength));
  cairo_pattern_add_color_stop_rgba(g, 0.5, color.r, color.g, color.b, MiddleAlpha(strength));
  cairo_pattern_add_color_stop_rgba(g, 1, color.r, color.g, color.b, 0);
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  cairo_set_source(cr, g);
  // The current path is not part of what cairo_save keeps, so a leftover path would be filled too,
  // and the caller's path is lost.
  cairo_new_path(cr);
  cairo_arc(cr, c.x, c.y, radius, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_pattern_destroy(g);
}

LightCache::~LightCache() {
  for (auto& [k, e] : entries_) cairo_surface_destroy(e.image);
}

void LightCache::Trim() {
  while (pixels_ > kMaxPixels || entries_.size() > kMaxEntries) {
    auto oldest = std::min_element(entries_.begin(), entries_.end(), [](auto& a, auto& b) {
      return a.second.lastUse < b.second.lastUse;
    });
    // The size is read from the image itself, so this must come before the destroy.
    pixels_ -= static_cast<size_t>(cairo_image_surface_get_width(oldest->second.image)) *
               static_cast<size_t>(cairo_image_surface_get_height(oldest->second.image));
    cairo_surface_destroy(oldest->second.image);
    entries_.erase(oldest);
  }
}

bool LightCache::Draw(cairo_t* cr, Vector2 center, double radius, Color color, float strength) {
  cairo_surface_t* target = cairo_get_target(cr);
  if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) return false;
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  double ax = 0;
  if (!RoundScale(m, &ax)) return false;
  double r = radius * ax;
  double cx = center.x, cy = center.y;
  cairo_user_to_device(cr, &cx, &cy);
  // Rejects NaN and infinity before the rounding to integers below, where they have no valid
  // result.
  if (!std::isfinite(r) || !std::isfinite(cx) || !std::isfinite(cy) || r > kMaxRadius) return false;

  // Below the stops' clamp the glow scales with strength: one image serves every strength.
  const double s = strength;
  const bool linear = CentreAlpha(s) < 1;
  // At 1 / 0.6 the centre alpha is exactly 1 and the middle about 0.417. Strength 0.9 then paints
  // with alpha 0.54, giving 0.54 and 0.225, just as the stops would.
  const double imageStrength = linear ? 1 / 0.6 : s;
  const double alpha = linear ? 0.6 * s : 1;
  auto q = [](float v) {
    return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 1023));
  };
  double wholeX = std::floor(cx), wholeY = std::floor(cy);
  int fx = static_cast<int>(std::lround((cx - wholeX) * kSubpixel)),
      fy = static_cast<int>(std::lround((cy - wholeY) * kSubpixel));
  // Rounding can reach a full pixel: 10.97 gives step 8 of 8, which becomes step 0 of pixel 11.
  if (fx == kSubpixel) {
    fx = 0;
    wholeX += 1;
  }
  if (fy == kSubpixel) {
    fy = 0;
    wholeY += 1;
  }
  Key key{q(color.r) << 20 | q(color.g) << 10 | q(color.b),
          linear ? 0 : static_cast<int32_t>(std::lround(s * 1024)),
          static_cast<int32_t>(std::lround(r * 16)), fx, fy};
  Entry& e = entries_[key];
  e.lastUse = ++clock_;
  if (!e.image) {
    // Uses the key's rounded radius, so the picture does not depend on which light came first.
    double rq = key.radius / 16.0;
    // The margin of 2 holds the sub-pixel shift, under one pixel, and the soft rim.
    int half = static_cast<int>(std::ceil(rq)) + 2;
    int side = 2 * half + 1;
    e.image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
    e.ox = e.oy = -half;
    cairo_t* ic = cairo_create(e.image);
    AddLightGradient(ic,
                     {static_cast<float>(half + static_cast<double>(fx) / kSubpixel),
                      static_cast<float>(half + static_cast<double>(fy) / kSubpixel)},
                     rq, color, imageStrength);
    cairo_destroy(ic);
    pixels_ += static_cast<size_t>(side) * static_cast<size_t>(side);
  }
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  cairo_set_source_surface(cr, e.image, wholeX + e.ox, wholeY + e.oy);
  if (alpha < 1)
    cairo_paint_with_alpha(cr, alpha);
  else
    cairo_paint(cr);
  cairo_restore(cr);
  // The entry just used has the newest stamp, so it goes last.
  Trim();
  return true;
}

}  // namespace engine::backend::detail
