#include "engine/backend/draw/particle_dots.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/backend/draw/draw_internal.h"

namespace engine::backend::detail {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Coverage is sampled on this many rows a pixel, exactly along each row (as Cairo's own
// rasteriser does).
constexpr int kRows = 15;
constexpr double kMaxRadius = 512;  // device pixels; larger dots are left to Cairo
constexpr size_t kMaxOutlines = 8192;

int64_t Q(double v, double steps) {
  return static_cast<int64_t>(std::llround(v * steps));
}

}  // namespace

DotPainter::DotPainter()
    : scratch_(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1)),
      scratchCr_(cairo_create(scratch_)) {}

DotPainter::~DotPainter() {
  cairo_destroy(scratchCr_);
  cairo_surface_destroy(scratch_);
}

const DotPainter::Outline& DotPainter::OutlineFor(const cairo_matrix_t& m, double scale,
                                                  double deviceRadius, double* fit) {
  OutlineKey key{Q(deviceRadius, 64), Q(m.xx / scale, 4096), Q(m.yx / scale, 4096),
                 Q(m.xy / scale, 4096), Q(m.yy / scale, 4096)};
  double keyed = static_cast<double>(key.radius) / 64;
  *fit = deviceRadius / keyed;
  auto found = outlines_.find(key);
  if (found != outlines_.end()) return found->second;
  if (outlines_.size() >= kMaxOutlines) outlines_.clear();

  // Cairo's own flattening of the arc, for a dot of the keyed size in this view.
  cairo_matrix_t linear = m;
  linear.x0 = linear.y0 = 0;
  cairo_set_matrix(scratchCr_, &linear);
  cairo_new_path(scratchCr_);
  cairo_arc(scratchCr_, 0, 0, keyed / scale, 0, 2 * kPi);
  cairo_close_path(scratchCr_);
  cairo_path_t* path = cairo_copy_path_flat(scratchCr_);
  std::vector<Point> ring;
  for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
    const cairo_path_data_t& d = path->data[i];
    if (d.header.type != CAIRO_PATH_MOVE_TO && d.header.type != CAIRO_PATH_LINE_TO) continue;
    double x = path->data[i + 1].point.x, y = path->data[i + 1].point.y;
    cairo_matrix_transform_distance(&linear, &x, &y);
    ring.push_back({x, y});
  }
  cairo_path_destroy(path);
  cairo_new_path(scratchCr_);

  Outline& o = outlines_[key];
  if (ring.size() < 3) return o;
  // Split the convex ring at its top and bottom into the two sides, each running down.
  size_t top = 0, bottom = 0;
  for (size_t i = 1; i < ring.size(); ++i) {
    if (ring[i].y < ring[top].y) top = i;
    if (ring[i].y > ring[bottom].y) bottom = i;
  }
  std::vector<Point> a, b;
  for (size_t i = top;; i = (i + 1) % ring.size()) {
    a.push_back(ring[i]);
    if (i == bottom) break;
  }
  for (size_t i = top;; i = (i + ring.size() - 1) % ring.size()) {
    b.push_back(ring[i]);
    if (i == bottom) break;
  }
  // The side whose second point lies further left is the left one.
  double ax = a.size() > 1 ? a[1].x : a[0].x, bx = b.size() > 1 ? b[1].x : b[0].x;
  if (ax <= bx) {
    o.left = std::move(a);
    o.right = std::move(b);
  } else {
    o.left = std::move(b);
    o.right = std::move(a);
  }
  o.top = ring[top].y;
  o.bottom = ring[bottom].y;
  o.leftmost = *std::min_element(ring.begin(), ring.end(),
                                 [](const Point& p, const Point& q) { return p.x < q.x; });
  o.rightmost = *std::max_element(ring.begin(), ring.end(),
                                  [](const Point& p, const Point& q) { return p.x < q.x; });
  return o;
}

bool DotPainter::Fill(cairo_t* cr, const std::vector<Dot>& dots, Color color) {
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  double scale = 0;
  if (!RoundScale(m, &scale)) return false;
  cairo_surface_t* target = cairo_get_target(cr);
  if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) return false;
  cairo_set_tolerance(scratchCr_, cairo_get_tolerance(cr));

  device_.clear();
  sides_.clear();
  double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
  for (const Dot& d : dots) {
    double x = d.center.x, y = d.center.y, r = d.radius * scale;
    cairo_user_to_device(cr, &x, &y);
    if (!(r >= 1.0 / 64) || !std::isfinite(x) || !std::isfinite(y)) continue;
    if (r > kMaxRadius) return false;
    double fit = 1;
    const Outline& outline = OutlineFor(m, scale, r, &fit);
    if (outline.left.empty()) continue;
    DeviceDot dd;
    dd.top = static_cast<float>(y + outline.top * fit);
    dd.bottom = static_cast<float>(y + outline.bottom * fit);
    dd.minX = static_cast<float>(x + outline.leftmost.x * fit);
    dd.minXAt = static_cast<float>(y + outline.leftmost.y * fit);
    dd.maxX = static_cast<float>(x + outline.rightmost.x * fit);
    dd.maxXAt = static_cast<float>(y + outline.rightmost.y * fit);
    auto place = [&](const std::vector<Point>& side) {
      auto from = static_cast<uint32_t>(sides_.size());
      for (size_t i = 0; i < side.size(); ++i) {
        Corner c{static_cast<float>(x + side[i].x * fit), static_cast<float>(y + side[i].y * fit),
                 0, std::numeric_limits<float>::infinity()};
        if (i + 1 < side.size()) {
          double dy = side[i + 1].y - side[i].y;
          c.slope = dy > 0 ? static_cast<float>((side[i + 1].x - side[i].x) / dy) : 0;
          c.nextY = static_cast<float>(y + side[i + 1].y * fit);
        }
        sides_.push_back(c);
      }
      return from;
    };
    dd.left = place(outline.left);
    dd.right = place(outline.right);
    device_.push_back(dd);
    minX = std::min(minX, x - r - 1);
    maxX = std::max(maxX, x + r + 1);
    minY = std::min(minY, y - r - 1);
    maxY = std::max(maxY, y + r + 1);
  }
  if (device_.empty()) return true;

  // Only the part that can show: the clip's extents within the image.
  double cx0, cy0, cx1, cy1;
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_clip_extents(cr, &cx0, &cy0, &cx1, &cy1);
  cairo_restore(cr);
  cx0 = std::max(cx0, 0.0);
  cy0 = std::max(cy0, 0.0);
  cx1 = std::min(cx1, static_cast<double>(cairo_image_surface_get_width(target)));
  cy1 = std::min(cy1, static_cast<double>(cairo_image_surface_get_height(target)));
  int bx0 = static_cast<int>(std::floor(std::max(minX, cx0)));
  int by0 = static_cast<int>(std::floor(std::max(minY, cy0)));
  int bx1 = static_cast<int>(std::ceil(std::min(maxX, cx1)));
  int by1 = static_cast<int>(std::ceil(std::min(maxY, cy1)));
  if (bx0 >= bx1 || by0 >= by1) return true;
  const int w = bx1 - bx0, h = by1 - by0;
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, w);
  mask_.assign(static_cast<size_t>(stride) * static_cast<size_t>(h), 0);
  edge_.assign(static_cast<size_t>(w) + 2, 0);
  full_.assign(static_cast<size_t>(w) + 2, 0);

  // A sweep down the sample rows: the dots crossing each row, kept in order of their left
  // ends (which move little from row to row), their spans joined where they overlap. A dot
  // that lies, all through a pixel row, inside what other dots cover all through it adds
  // nothing there and sits the row out: in a dense burst that is most of them.
  std::sort(device_.begin(), device_.end(),
            [](const DeviceDot& a, const DeviceDot& b) { return a.top < b.top; });
  active_.clear();
  size_t next = 0;
  const float left = static_cast<float>(bx0), right = static_cast<float>(bx1);
  // Where a side crosses the row `y`, walking its segments down.
  auto cross = [&](uint32_t& at, float y) {
    while (y > sides_[at].nextY) ++at;
    const Corner& c = sides_[at];
    return c.x0 + (y - c.y0) * c.slope;
  };
  for (int py = by0; py < by1; ++py) {
    const float first = static_cast<float>(py + 0.5 / kRows);
    const float last = static_cast<float>(py + (kRows - 0.5) / kRows);
    while (next < device_.size() && device_[next].top < last) {
      const DeviceDot& d = device_[next];
      active_.push_back({0, 0, 0, 0, 0, 0, static_cast<uint32_t>(next++), d.left, d.right});
    }
    // Each dot's span at the row's first and last samples: a convex outline covers at least
    // their overlap on every sample between, and at most their hull (or its widest reach).
    // Kept in order of left ends, which change little from row to row, so the runs below
    // come nearly sorted.
    size_t kept = 0;
    for (size_t i = 0; i < active_.size(); ++i) {
      Span sp = active_[i];
      const DeviceDot& d = device_[sp.dot];
      if (d.bottom <= first) continue;
      // The walk of the sides resumes from the row's start.
      sp.a0 = cross(sp.left, first);
      sp.b0 = cross(sp.right, first);
      sp.a1 = sp.b1 = 0;
      if (d.top < first && d.bottom > last) {
        uint32_t l = sp.left, r = sp.right;
        sp.a1 = cross(l, last);
        sp.b1 = cross(r, last);
      }
      size_t j = kept++;
      while (j > 0 && active_[j - 1].a0 > sp.a0) {
        active_[j] = active_[j - 1];
        --j;
      }
      active_[j] = sp;
    }
    active_.resize(kept);
    inner_.clear();
    for (const Span& sp : active_) {
      const DeviceDot& d = device_[sp.dot];
      if (!(d.top < first && d.bottom > last)) continue;
      Run run{std::max({sp.a0, sp.a1, left}), std::min({sp.b0, sp.b1, right})};
      if (!(run.a < run.b)) continue;
      size_t j = inner_.size();
      inner_.push_back(run);
      while (j > 0 && inner_[j - 1].a > run.a) {
        inner_[j] = inner_[j - 1];
        --j;
      }
      inner_[j] = run;
    }
    covered_.clear();
    for (const Run& run : inner_) {
      if (!covered_.empty() && run.a <= covered_.back().b)
        covered_.back().b = std::max(covered_.back().b, run.b);
      else
        covered_.push_back(run);
    }
    live_.clear();
    for (const Run& run : covered_) live_.push_back({run.a, run.b, 0, 0, 0, 0, kCovered, 0, 0});
    for (const Span& sp : active_) {
      const DeviceDot& d = device_[sp.dot];
      if (d.top < first && d.bottom > last && !covered_.empty()) {
        float oa = d.minXAt > first && d.minXAt < last ? d.minX : std::min(sp.a0, sp.a1);
        float ob = d.maxXAt > first && d.maxXAt < last ? d.maxX : std::max(sp.b0, sp.b1);
        auto run = std::upper_bound(covered_.begin(), covered_.end(), oa,
                                    [](float v, const Run& c) { return v < c.a; });
        if (run != covered_.begin() && std::prev(run)->b >= ob) continue;
      }
      live_.push_back(sp);
    }

    // The cells this row's spans reach.
    size_t touchedFrom = static_cast<size_t>(w), touchedTo = 0;
    for (int k = 0; k < kRows; ++k) {
      const float sy = static_cast<float>(py + (k + 0.5) / kRows);
      // Each live dot's span on this sample row, in order of left ends.
      for (size_t i = 0; i < live_.size(); ++i) {
        Span sp = live_[i];
        if (sp.dot != kCovered) {
          const DeviceDot& d = device_[sp.dot];
          if (d.top < sy && d.bottom > sy) {
            sp.a = std::max(cross(sp.left, sy), left);
            sp.b = std::min(cross(sp.right, sy), right);
          } else {
            sp.a = sp.b = left;
          }
        }
        // Insertion into order by left end: nearly sorted already.
        size_t j = i;
        while (j > 0 && live_[j - 1].a > sp.a) {
          live_[j] = live_[j - 1];
          --j;
        }
        live_[j] = sp;
      }
      float runA = 0, runB = -1;
      auto emit = [&](float a, float b) {
        if (a >= b) return;
        int ia = static_cast<int>(a), ib = static_cast<int>(b);
        size_t ca = static_cast<size_t>(ia - bx0), cb = static_cast<size_t>(ib - bx0);
        touchedFrom = std::min(touchedFrom, ca);
        touchedTo = std::max(touchedTo, cb + 1);
        if (ia == ib) {
          edge_[ca] += b - a;
        } else {
          edge_[ca] += static_cast<float>(ia + 1) - a;
          full_[ca + 1] += 1;
          full_[cb] -= 1;
          edge_[cb] += b - static_cast<float>(ib);
        }
      };
      for (const Span& sp : live_) {
        if (sp.a >= sp.b) continue;
        if (sp.a > runB) {
          emit(runA, runB);
          runA = sp.a;
          runB = sp.b;
        } else {
          runB = std::max(runB, sp.b);
        }
      }
      emit(runA, runB);
    }
    if (touchedFrom >= touchedTo) continue;
    uint8_t* row = mask_.data() + static_cast<size_t>(py - by0) * static_cast<size_t>(stride);
    float run = 0;
    const size_t end = std::min(touchedTo, static_cast<size_t>(w));
    for (size_t c = touchedFrom; c < end; ++c) {
      run += full_[c];
      float cover = (edge_[c] + run) * (255.0f / kRows);
      edge_[c] = full_[c] = 0;
      row[c] = static_cast<uint8_t>(std::clamp(cover + 0.5f, 0.0f, 255.0f));
    }
    for (size_t c = end; c < touchedTo; ++c) edge_[c] = full_[c] = 0;
  }

  cairo_surface_t* maskImage =
      cairo_image_surface_create_for_data(mask_.data(), CAIRO_FORMAT_A8, w, h, stride);
  cairo_save(cr);
  cairo_identity_matrix(cr);
  SetColor(cr, color);
  cairo_mask_surface(cr, maskImage, bx0, by0);
  cairo_restore(cr);
  cairo_surface_destroy(maskImage);
  return true;
}

}  // namespace engine::backend::detail
