// Widgets drawn once into small images and then copied: a screen often shows the same look
// many times in one frame (a column of badges pulsing together), and copying pixels is far
// cheaper than filling rounded panels and laying out text. A look is everything the widget's
// drawing reads but its whole-pixel place, so its sub-pixel place is part of it (to a 256th
// of a pixel) and the copy has the pixels drawing it would give, but for a step of a channel
// on an edge. An image is made on a look's second use in a frame or the next few, and
// dropped once no frame has used it for a while.
#pragma once

#include <cairo.h>

#include <cstdint>

#include "engine/backend/draw/frame_plan.h"

namespace engine::backend::detail {

// One per surface, so that what a frame shows never depends on what another surface drew.
class WidgetCache {
 public:
  WidgetCache();
  ~WidgetCache();
  WidgetCache(const WidgetCache&) = delete;
  WidgetCache& operator=(const WidgetCache&) = delete;

  // Draws the widget, which covers at most `bounds` on the surface, from the cache when it
  // can and directly when it cannot (a look's first use, a large widget, a turned context).
  // `clip`: the whole-pixel rectangle the context is clipped to, when it is one.
  void Draw(cairo_t* cr, const UIElement& widget, const PixelRect& bounds, double k,
            int screenHeight, const PixelRect* clip);
  // Ends a frame's drawing: looks unused for some frames are forgotten.
  void EndFrame();

 private:
  struct Impl;
  Impl* impl_;
};

}  // namespace engine::backend::detail
