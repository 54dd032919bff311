// Round dots of one colour (the particles of an age) filled as one shape: the dots' coverage
// is swept straight into a mask, joined where they overlap, and the colour painted through the
// mask once, instead of Cairo filling a path of many arcs. Each dot has the outline Cairo would
// give its arc (kept per size), so the picture is the one Cairo's fill makes.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "engine/core/math.h"

namespace engine::backend::detail {

struct Dot {
  Vector2 center;  // user space
  double radius;   // user units
};

class DotPainter {
 public:
  DotPainter();
  ~DotPainter();
  DotPainter(const DotPainter&) = delete;
  DotPainter& operator=(const DotPainter&) = delete;

  // False when the caller should fill the dots itself (a view that does not keep them round).
  bool Fill(cairo_t* cr, const std::vector<Dot>& dots, Color color);

 private:
  struct Point {
    double x, y;
  };
  // A dot's outline about its centre in device pixels, as its left and right sides from top
  // to bottom.
  struct Outline {
    std::vector<Point> left, right;
    double top = 0, bottom = 0;
    Point leftmost{0, 0}, rightmost{0, 0};
  };
  struct OutlineKey {
    int64_t radius;          // device pixels, in 1/64 steps
    int64_t xx, yx, xy, yy;  // the view's direction, in 1/4096 steps of the unit matrix
    auto tie() const { return std::tie(radius, xx, yx, xy, yy); }
    bool operator<(const OutlineKey& o) const { return tie() < o.tie(); }
  };
  // A dot placed: its sides in device pixels, as ranges of `sides_`, and where its sides
  // reach furthest out.
  struct DeviceDot {
    float top, bottom;
    float minX, maxX, minXAt, maxXAt;  // x extremes and the heights where they lie
    uint32_t left, right;
  };
  // A side's segment from this corner down to the next: x = x0 + (y - y0) * slope until y
  // passes `nextY` (infinite on a side's last corner).
  struct Corner {
    float x0, y0, slope, nextY;
  };
  struct Span {
    float a, b;
    float a0, b0, a1, b1;  // at the pixel row's first and last samples
    uint32_t dot;          // in device_, or kCovered for a run covered all through a row
    uint32_t left, right;  // the side segments reached so far, in sides_
  };
  static constexpr uint32_t kCovered = 0xffffffffu;
  struct Run {
    float a, b;
  };
  const Outline& OutlineFor(const cairo_matrix_t& m, double scale, double deviceRadius,
                            double* fit);

  cairo_surface_t* scratch_;
  cairo_t* scratchCr_;
  std::map<OutlineKey, Outline> outlines_;
  // Kept between calls: no allocation per frame.
  std::vector<DeviceDot> device_;
  std::vector<Corner> sides_;
  std::vector<uint8_t> mask_;
  std::vector<float> edge_, full_;
  std::vector<Span> active_, live_;
  std::vector<Run> inner_, covered_;
};

}  // namespace engine::backend::detail
