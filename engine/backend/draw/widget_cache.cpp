#include "engine/backend/draw/widget_cache.h"

#include <algorithm>
#include <cmath>

#include <unordered_map>
#include <vector>

#include "engine/backend/draw/digest.h"
#include "engine/backend/draw/direct_pixels.h"
#include "engine/backend/draw/draw_internal.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"

namespace engine::backend::detail {

namespace {

constexpr long kMaxLookPixels = 160000;  // larger widgets are drawn directly
constexpr size_t kMaxPixels = 8u << 20;  // cached pixels in all (32 MB)
constexpr uint64_t kKeepFrames = 4;      // frames a look is kept unused

struct Entry {
  cairo_surface_t* image = nullptr;
  pixman_image_t* view = nullptr;  // pixman's view of `image`
  int x = 0, y = 0;                // the image's top-left from the widget's whole-pixel place
  PixelRect ink;                   // the part of the image that is not clear
  int uses = 0;
  uint64_t lastFrame = 0;
  SpriteRef keep;  // the look's sprite stays alive, so its address names no other
};

}  // namespace

struct WidgetCache::Impl {
  std::unordered_map<uint64_t, Entry> entries;
  // Widgets drawn from a kept image in the last frame and in this one: one of them with a new
  // look (a badge pulsing in step with others) gets its image at once, not on a second use.
  std::vector<const GameObject*> keptLast, keptNow;  // keptLast sorted
  size_t pixels = 0;
  uint64_t frame = 0;
  // Pixman's view of the surface drawn into, made again when its pixels are other ones.
  pixman_image_t* target = nullptr;
  const unsigned char* targetData = nullptr;
  int targetWidth = 0, targetHeight = 0, targetStride = 0;
  ~Impl() {
    for (auto& [key, e] : entries) Release(e);
    if (target) pixman_image_unref(target);
  }
  static void Release(Entry& e) {
    if (e.view) pixman_image_unref(e.view);
    if (e.image) cairo_surface_destroy(e.image);
  }
  pixman_image_t* TargetView(cairo_surface_t* surface) {
    if (cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) return nullptr;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int w = cairo_image_surface_get_width(surface),
              h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    if (!target || data != targetData || w != targetWidth || h != targetHeight ||
        stride != targetStride) {
      if (target) pixman_image_unref(target);
      target = PixmanView(surface);
      targetData = data;
      targetWidth = w;
      targetHeight = h;
      targetStride = stride;
    }
    return target;
  }
  void Drop(std::unordered_map<uint64_t, Entry>::iterator it) {
    if (it->second.image)
      pixels -= static_cast<size_t>(cairo_image_surface_get_width(it->second.image)) *
                static_cast<size_t>(cairo_image_surface_get_height(it->second.image));
    Release(it->second);
    entries.erase(it);
  }
};

WidgetCache::WidgetCache() : impl_(new Impl) {}
WidgetCache::~WidgetCache() {
  delete impl_;
}

void WidgetCache::Draw(cairo_t* cr, const UIElement& e, const PixelRect& bounds, double k,
                       int screenHeight, const PixelRect* clip) {
  auto direct = [&] { DrawWidget(cr, e, k, screenHeight); };
  if (bounds.empty() || cairo_surface_get_type(cairo_get_target(cr)) != CAIRO_SURFACE_TYPE_IMAGE)
    return direct();
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  if (m.xx != 1 || m.yy != 1 || m.xy != 0 || m.yx != 0) return direct();
  const Box b = ToSurface(e.rect, e.scale, k, screenHeight);
  const double x = m.x0 + b.x, y = m.y0 + b.y;
  if (!std::isfinite(x) || !std::isfinite(y) || std::abs(x) > 1e6 || std::abs(y) > 1e6)
    return direct();
  // The widget's whole-pixel place; everything else about its drawing is its look.
  const double wx = std::floor(x), wy = std::floor(y);
  const int ix = bounds.x0 - 1 - static_cast<int>(wx), iy = bounds.y0 - 1 - static_cast<int>(wy);
  const int iw = bounds.x1 - bounds.x0 + 2, ih = bounds.y1 - bounds.y0 + 2;
  if (static_cast<long>(iw) * ih > kMaxLookPixels) return direct();

  // Places and sizes count to a 256th of a pixel: widgets laid out alike come out of float
  // arithmetic a few millionths apart, and a look shared within that differs from drawing
  // each alone by at most one step of a channel on an edge.
  Digest d;
  auto add = [&d](double v) {
    if (std::abs(v) < 1e12)
      d.Add(static_cast<int64_t>(std::llround(v * 256)));
    else
      d.Add(v);
  };
  add(x - wx);
  add(y - wy);
  d.Add(ix);
  d.Add(iy);
  d.Add(iw);
  d.Add(ih);
  add(b.w);
  add(b.h);
  const double unit = e.scale * k;
  add(unit * 256);  // a size ratio: to about one part in 65536
  d.Add(e.turns.size());
  for (const UITurn& t : e.turns) {
    add(t.degrees);
    add(t.pivot.x * unit - b.x);
    add((screenHeight * k - t.pivot.y * unit) - b.y);
  }
  AddWidgetLook(d, e);

  Impl& c = *impl_;
  Entry& en = c.entries[d.value()];
  en.lastFrame = c.frame;
  if (!en.image) {
    if (++en.uses < 2 && !std::binary_search(c.keptLast.begin(), c.keptLast.end(), e.object))
      return direct();
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, iw, ih);
    cairo_t* ic = cairo_create(image);
    SetFontOptions(ic);
    cairo_translate(ic, m.x0 - wx - ix, m.y0 - wy - iy);
    DrawWidget(ic, e, k, screenHeight);
    cairo_destroy(ic);
    cairo_surface_flush(image);
    en.image = image;
    en.x = ix;
    en.y = iy;
    en.ink = InkedPart(image);
    en.view = PixmanView(image);
    if (e.image) en.keep = e.image->sprite;
    c.pixels += static_cast<size_t>(iw) * static_cast<size_t>(ih);
  }
  // Only the inked part is laid over: a caption's box is mostly clear, and a neighbour's
  // wide box reaching into a changed rectangle often has nothing to show there.
  const int px = static_cast<int>(wx) + en.x, py = static_cast<int>(wy) + en.y;
  if (clip) {
    const PixelRect inked{px + en.ink.x0, py + en.ink.y0, px + en.ink.x1, py + en.ink.y1};
    const PixelRect part = inked.Intersect(*clip);
    if (part.empty()) return;
    PaintKeptImage(cr, en.image, px, py, &part, en.view, c.TargetView(cairo_get_target(cr)));
  } else {
    PaintKeptImage(cr, en.image, px, py, nullptr);
  }
  c.keptNow.push_back(e.object);
}

void WidgetCache::EndFrame() {
  Impl& c = *impl_;
  for (auto it = c.entries.begin(); it != c.entries.end();) {
    auto next = std::next(it);
    if (it->second.lastFrame + kKeepFrames < c.frame || c.pixels > kMaxPixels) c.Drop(it);
    it = next;
  }
  std::sort(c.keptNow.begin(), c.keptNow.end());
  c.keptLast.swap(c.keptNow);
  c.keptNow.clear();
  ++c.frame;
}

}  // namespace engine::backend::detail
