// Writing pixels straight into the drawing's image, within whatever clip the context has: the
// clip's whole-pixel rectangles when it is made of them, else a scratch layer over the area
// that is composited through the clip when done. Used where Cairo's own paths cost too much
// (shaded triangles, particle dots).
#pragma once

#include <cairo.h>
#include <pixman.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/backend/draw/pixel_rect.h"

namespace engine::backend::detail {

class DirectPixels {
 public:
  // Prepares writing within `area` (device pixels) of the context's ARGB32 image target.
  DirectPixels(cairo_t* cr, PixelRect area);
  // Hands the pixels back: marks them changed, or composites the layer through the clip.
  ~DirectPixels();
  DirectPixels(const DirectPixels&) = delete;
  DirectPixels& operator=(const DirectPixels&) = delete;

  // False when the target is not an ARGB32 image (nothing may be written then).
  bool ok() const { return ok_; }
  // The rectangles that may be written, inside `area`; none when nothing shows.
  const std::vector<PixelRect>& rects() const { return rects_; }
  // Premultiplied ARGB of device pixel (x, y), which must lie in one of `rects()`.
  uint32_t* At(int x, int y) {
    return reinterpret_cast<uint32_t*>(data_ +
                                       static_cast<std::ptrdiff_t>(y - originY_) * stride_) +
           (x - originX_);
  }

 private:
  cairo_t* cr_;
  cairo_surface_t* target_ = nullptr;
  cairo_surface_t* layer_ = nullptr;
  bool ok_ = false;
  unsigned char* data_ = nullptr;
  int stride_ = 0;
  int originX_ = 0, originY_ = 0;  // device position of data_'s first pixel
  PixelRect touched_;
  std::vector<PixelRect> rects_;
};

// Lays a kept premultiplied ARGB32 image over the context's target with its top-left at
// device pixel (x, y). With `clip`, the whole-pixel rectangle the context is clipped to, the
// pixels are blended here exactly as Cairo's OVER blends them, without the set-up Cairo does
// for every call; without one (or when the target is not an ARGB32 image) Cairo paints it
// through whatever clip the context has.
// `imageView` and `targetView`, when given, are pixman's views of the two (PixmanView),
// kept by the caller: making them for every paint costs more than a small paint.
void PaintKeptImage(cairo_t* cr, cairo_surface_t* image, int x, int y, const PixelRect* clip,
                    pixman_image_t* imageView = nullptr, pixman_image_t* targetView = nullptr);

// Pixman's view of an ARGB32 Cairo image's pixels (a new reference), or null for any other.
pixman_image_t* PixmanView(cairo_surface_t* image);

// The part of an ARGB32 image that is not fully clear, in its own pixels (empty when all is).
PixelRect InkedPart(cairo_surface_t* image);

}  // namespace engine::backend::detail
