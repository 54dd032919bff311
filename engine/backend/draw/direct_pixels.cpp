/*
 * Gives code raw access to ARGB32 pixels while still honouring a Cairo context's clip. A
 * DirectPixels object picks its route when built: straight into the target when the clip is a list
 * of rectangles, otherwise into a layer that its destructor composites. The caller checks ok,
 * writes through At inside the listed rectangles, then lets the object go out of scope. The free
 * functions blend a finished image onto a target through pixman and find the box of its non-clear
 * pixels.
 */
#include "engine/backend/draw/direct_pixels.h"

#include <algorithm>
#include <cmath>

#include <cstddef>
#include <cstdint>

namespace engine::backend::detail {

DirectPixels::DirectPixels(cairo_t* cr, PixelRect area) : cr_(cr) {
  target_ = cairo_get_target(cr);
  if (cairo_surface_get_type(target_) != CAIRO_SURFACE_TYPE_IMAGE ||
      cairo_image_surface_get_format(target_) != CAIRO_FORMAT_ARGB32)
    return;
  // Set before the area is tested: an area wholly outside the image is still ok, just with no
  // rectangles to write.
  ok_ = true;
  const PixelRect image{0, 0, cairo_image_surface_get_width(target_),
                        cairo_image_surface_get_height(target_)};
  area = area.Intersect(image);
  if (area.empty()) return;

  // The clip in device space.
  cairo_save(cr);
  // With the identity matrix, the clip is reported in device pixels and not in the caller's units.
  cairo_identity_matrix(cr);
  cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr);
  double cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;
  cairo_clip_extents(cr, &cx0, &cy0, &cx1, &cy1);
  cairo_restore(cr);
  if (list->status == CAIRO_STATUS_SUCCESS) {
    for (int i = 0; i < list->num_rectangles; ++i) {
      const cairo_rectangle_t& r = list->rectangles[i];
      PixelRect p{static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
                  static_cast<int>(std::lround(r.x + r.width)),
                  static_cast<int>(std::lround(r.y + r.height))};
      p = p.Intersect(area);
      if (!p.empty()) rects_.push_back(p);
    }
    cairo_rectangle_list_destroy(list);
    // Cairo requires a flush before its pixels are touched directly, so that pending drawing lands
    // first.
    cairo_surface_flush(target_);
    data_ = cairo_image_surface_get_data(target_);
    stride_ = cairo_image_surface_get_stride(target_);
    touched_ = area;
    return;
  }
  cairo_rectangle_list_destroy(list);
  // A clip of partial pixels or curves: draw into a clear layer over the clip's extents and
  // let Cairo composite it through the clip.
  PixelRect extents{static_cast<int>(std::floor(cx0)), static_cast<int>(std::floor(cy0)),
                    static_cast<int>(std::ceil(cx1)), static_cast<int>(std::ceil(cy1))};
  // The extents were rounded outwards to include partly covered pixels: a clip from 10.3 to 20.6
  // spans pixels 10 up to, not including, 21.
  area = area.Intersect(extents);
  if (area.empty()) return;
  layer_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, area.x1 - area.x0, area.y1 - area.y0);
  if (cairo_surface_status(layer_) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(layer_);
    layer_ = nullptr;
    return;
  }
  cairo_surface_flush(layer_);
  data_ = cairo_image_surface_get_data(layer_);
  stride_ = cairo_image_surface_get_stride(layer_);
  // At subtracts this origin, so callers use device coordinates on either route.
  originX_ = area.x0;
  originY_ = area.y0;
  rects_.push_back(area);
}

// The context must outlive this object and have the intended clip at this point, since the layer
// is painted through whatever clip is then in force.
DirectPixels::~DirectPixels() {
  if (layer_) {
    cairo_surface_mark_dirty(layer_);
    cairo_save(cr_);
    cairo_identity_matrix(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
    cairo_set_source_surface(cr_, layer_, originX_, originY_);
    cairo_paint(cr_);
    cairo_restore(cr_);
    cairo_surface_destroy(layer_);
  } else if (data_ && !touched_.empty()) {
    cairo_surface_mark_dirty_rectangle(target_, touched_.x0, touched_.y0, touched_.x1 - touched_.x0,
                                       touched_.y1 - touched_.y0);
  }
}

// The view borrows the surface's pixels without clearing or owning them, so the surface must
// outlive it. The caller unrefs the view.
pixman_image_t* PixmanView(cairo_surface_t* image) {
  if (cairo_surface_get_type(image) != CAIRO_SURFACE_TYPE_IMAGE ||
      cairo_image_surface_get_format(image) != CAIRO_FORMAT_ARGB32)
    return nullptr;
  return pixman_image_create_bits_no_clear(
      PIXMAN_a8r8g8b8, cairo_image_surface_get_width(image), cairo_image_surface_get_height(image),
      reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(image)),
      cairo_image_surface_get_stride(image));
}

void PaintKeptImage(cairo_t* cr, cairo_surface_t* image, int x, int y, const PixelRect* clip,
                    pixman_image_t* imageView, pixman_image_t* targetView) {
  cairo_surface_t* target = cairo_get_target(cr);
  if (!clip || cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE ||
      cairo_image_surface_get_format(target) != CAIRO_FORMAT_ARGB32 ||
      cairo_image_surface_get_format(image) != CAIRO_FORMAT_ARGB32) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, image, x, y);
    cairo_paint(cr);
    cairo_restore(cr);
    return;
  }
  const int iw = cairo_image_surface_get_width(image), ih = cairo_image_surface_get_height(image);
  const PixelRect targetRect{0, 0, cairo_image_surface_get_width(target),
                             cairo_image_surface_get_height(target)};
  // The visible part in target pixels. An image 100 wide at x = -10 with a clip from 0 to 50 gives
  // columns 0 to 50, read from source column 0 - (-10) = 10.
  const PixelRect r = PixelRect{x, y, x + iw, y + ih}.Intersect(*clip).Intersect(targetRect);
  if (r.empty()) return;
  cairo_surface_flush(target);
  cairo_surface_flush(image);
  pixman_image_t* dst = targetView ? targetView : PixmanView(target);
  pixman_image_t* src = imageView ? imageView : PixmanView(image);
  pixman_image_composite32(PIXMAN_OP_OVER, src, nullptr, dst, r.x0 - x, r.y0 - y, 0, 0, r.x0, r.y0,
                           r.x1 - r.x0, r.y1 - r.y0);
  // Views passed in stay the caller's; those made here are released.
  if (!imageView) pixman_image_unref(src);
  if (!targetView) pixman_image_unref(dst);
  cairo_surface_mark_dirty_rectangle(target, r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
}

PixelRect InkedPart(cairo_surface_t* image) {
  cairo_surface_flush(image);
  const int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
  const int stride = cairo_image_surface_get_stride(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  // Starts inside out, so the first inked row sets every edge through min and max.
  PixelRect ink{w, h, 0, 0};
  for (int y = 0; y < h; ++y) {
    const auto* row =
        reinterpret_cast<const uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    int x0 = 0;
    while (x0 < w && row[x0] == 0) ++x0;
    if (x0 == w) continue;
    // Needs no lower bound: the inked pixel at x0 stops the scan.
    int x1 = w;
    while (row[x1 - 1] == 0) --x1;
    // Right and bottom edges are exclusive: ink in columns 3 to 7 of row 2 alone gives {3, 2, 8,
    // 3}. Rows go downwards, so the latest one is the bottom.
    ink = {std::min(ink.x0, x0), std::min(ink.y0, y), std::max(ink.x1, x1), y + 1};
  }
  return ink.empty() ? PixelRect{} : ink;
}

}  // namespace engine::backend::detail
