// Where a frame item's drawing can touch the surface: a box of whole pixels holding every
// pixel the item changes, with room for strokes, anti-aliasing and text that overflows its
// widget. A box too large costs a little drawing; one too small would leave stale pixels, so
// every doubt widens it.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/backend/draw/frame_plan.h"

namespace engine::backend::detail {

// Surface pixels from world units, through the plan's camera (the world is drawn with it).
cairo_matrix_t WorldMatrix(const FramePlan& plan);

// The extent of texts laid out at one font size, kept by their inputs so that a widget that
// only moves or scales is not measured again.
class TextExtents {
 public:
  TextExtents();
  ~TextExtents();
  TextExtents(const TextExtents&) = delete;
  TextExtents& operator=(const TextExtents&) = delete;
  struct Extent {
    double widest = 0;  // of the lines' advances, per unit of font size
    double height = 0;  // of all the lines, per unit of font size
    double line = 0;    // of one line, per unit of font size
  };
  Extent Measure(const class engine::Text& text, double wrapWidth);

 private:
  cairo_surface_t* scratch_;
  cairo_t* cr_;
  std::unordered_map<std::string, Extent> known_;
};

PixelRect ItemBounds(Engine& engine, const FramePlan& plan, const PlanItem& item,
                     const cairo_matrix_t& world, TextExtents& texts);

}  // namespace engine::backend::detail
