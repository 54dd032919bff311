// A kept image laid straight into the pixels gives exactly what Cairo's OVER paint through the
// same whole-pixel clip gives, translucent and opaque pixels alike, at the target's edges too.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <cstring>

#include "engine/backend/draw/direct_pixels.h"

using engine::backend::detail::PaintKeptImage;
using engine::backend::detail::PixelRect;
using engine::backend::detail::PixmanView;

namespace {

// A picture with every kind of pixel over it: opaque, translucent, clear, anti-aliased edges.
void Paint(cairo_t* cr, double hue) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 60, 40);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, hue, 0.2, 1);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.1, 0.4, hue, 0.3);
  cairo_set_source(cr, g);
  cairo_arc(cr, 30.3, 20.7, 17.2, 0, 6.3);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_set_source_rgba(cr, hue, 0.8, 0.3, 0.55);
  cairo_rectangle(cr, 4.5, 2.25, 22, 9);
  cairo_fill(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
  cairo_move_to(cr, 6, 34);
  cairo_set_font_size(cr, 13);
  cairo_show_text(cr, "Unlock");
}

cairo_surface_t* Picture(int w, int h, double hue, bool clear) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(s);
  if (!clear) {
    cairo_set_source_rgb(cr, 0.2, 0.3, 0.6);
    cairo_paint(cr);
    cairo_scale(cr, w / 60.0, h / 40.0);
  }
  Paint(cr, hue);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  return s;
}

TEST(KeptImagePaint, EqualsCairosPaintThroughTheClip) {
  const struct {
    const char* what;
    int x, y;
    PixelRect clip;
  } cases[] = {
      {"inside the clip", 40, 30, {0, 0, 200, 150}},
      {"cut by the clip on every side", 20, 20, {30, 28, 65, 50}},
      {"half off the target's top left", -25, -15, {0, 0, 200, 150}},
      {"past the target's bottom right", 170, 130, {0, 0, 200, 150}},
      {"clip outside the image", 10, 10, {120, 100, 160, 140}},
      {"clip past the target", 150, 20, {100, 0, 400, 400}},
  };
  cairo_surface_t* image = Picture(60, 40, 0.7, true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    cairo_surface_t* mine = Picture(200, 150, 0.2, false);
    cairo_surface_t* theirs = Picture(200, 150, 0.2, false);
    cairo_t* cr = cairo_create(mine);
    cairo_rectangle(cr, c.clip.x0, c.clip.y0, c.clip.x1 - c.clip.x0, c.clip.y1 - c.clip.y0);
    cairo_clip(cr);
    cairo_translate(cr, 3.5, -2);  // the context's own matrix plays no part
    // Twice over the same place, once through views kept by the caller, as the same
    // two pictures laid twice by Cairo below.
    PaintKeptImage(cr, image, c.x, c.y, &c.clip);
    pixman_image_t* imageView = PixmanView(image);
    pixman_image_t* targetView = PixmanView(mine);
    PaintKeptImage(cr, image, c.x, c.y, &c.clip, imageView, targetView);
    pixman_image_unref(imageView);
    pixman_image_unref(targetView);
    cairo_destroy(cr);
    cr = cairo_create(theirs);
    cairo_rectangle(cr, c.clip.x0, c.clip.y0, c.clip.x1 - c.clip.x0, c.clip.y1 - c.clip.y0);
    cairo_clip(cr);
    cairo_set_source_surface(cr, image, c.x, c.y);
    cairo_paint(cr);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(mine);
    cairo_surface_flush(theirs);
    int differing = 0;
    for (int y = 0; y < 150; ++y) {
      const auto* a = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(mine) +
                                                        y * cairo_image_surface_get_stride(mine));
      const auto* b = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(theirs) +
                                                        y * cairo_image_surface_get_stride(theirs));
      for (int x = 0; x < 200; ++x) differing += a[x] != b[x];
    }
    EXPECT_EQ(differing, 0);
    cairo_surface_destroy(mine);
    cairo_surface_destroy(theirs);
  }
  cairo_surface_destroy(image);
}

}  // namespace
