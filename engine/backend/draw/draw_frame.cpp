#include "engine/backend/draw/draw_frame.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "engine/backend/draw/digest.h"
#include "engine/backend/draw/draw_internal.h"
#include "engine/backend/draw/frame_plan.h"
#include "engine/backend/draw/item_bounds.h"
#include "engine/backend/draw/sprite_cache.h"
#include "engine/backend/draw/widget_cache.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace engine::backend {

namespace {

using detail::FramePlan;
using detail::ItemKind;
using detail::PixelRect;
using detail::PlanItem;

// The kept items by digest, for pairing each new item with an equal kept one: open
// addressing in slots kept with the surface, emptied by a new generation number, so that a
// frame of hundreds of widgets allocates nothing for it.
class DigestTable {
 public:
  struct Entry {
    uint64_t digest = 0;
    int kept = 0, matched = 0;
    PixelRect bounds;
  };
  void Reset(size_t items) {
    size_t size = 64;
    while (size < 2 * items) size *= 2;
    if (slots_.size() != size) {
      slots_.assign(size, {});
      generation_ = 0;
    }
    ++generation_;
  }
  // The entry of `digest`, made empty when it is new.
  Entry& Find(uint64_t digest) {
    Slot& s = SlotOf(digest);
    if (s.generation != generation_) {
      s.generation = generation_;
      s.entry = {digest, 0, 0, {}};
    }
    return s.entry;
  }
  // The entry of `digest`, or null.
  Entry* Lookup(uint64_t digest) {
    Slot& s = SlotOf(digest);
    return s.generation == generation_ ? &s.entry : nullptr;
  }

 private:
  struct Slot {
    uint64_t generation = 0;
    Entry entry;
  };
  // Where `digest` is, or the empty slot where it would go.
  Slot& SlotOf(uint64_t digest) {
    const size_t mask = slots_.size() - 1;
    for (size_t i = (digest ^ (digest >> 29)) & mask;; i = (i + 1) & mask) {
      Slot& s = slots_[i];
      if (s.generation != generation_ || s.entry.digest == digest) return s;
    }
  }
  std::vector<Slot> slots_;
  uint64_t generation_ = 0;
};

// The items by where they lie, in square cells of the surface: a frame of many small
// changed rectangles (a screen of pulsing badges) finds the few items each one meets
// without testing every item of the frame for every rectangle.
class ItemBuckets {
 public:
  void Fill(const std::vector<PixelRect>& bounds, int width, int height) {
    columns_ = std::max(1, (width + kCell - 1) / kCell);
    rows_ = std::max(1, (height + kCell - 1) / kCell);
    cells_.resize(static_cast<size_t>(columns_) * rows_);
    for (auto& cell : cells_) cell.clear();
    for (size_t i = 0; i < bounds.size(); ++i) {
      int c0, r0, c1, r1;
      if (!Span(bounds[i], c0, r0, c1, r1)) continue;
      for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
          cells_[static_cast<size_t>(r) * columns_ + c].push_back(static_cast<uint32_t>(i));
    }
  }
  // The items whose cells `rect` meets, each once and in drawing order.
  void Meeting(const PixelRect& rect, std::vector<uint32_t>& out) const {
    out.clear();
    int c0, r0, c1, r1;
    if (!Span(rect, c0, r0, c1, r1)) return;
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c) {
        const auto& cell = cells_[static_cast<size_t>(r) * columns_ + c];
        out.insert(out.end(), cell.begin(), cell.end());
      }
    if (c0 == c1 && r0 == r1) return;  // one cell's list is in order already
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
  }

 private:
  static constexpr int kCell = 64;
  bool Span(const PixelRect& r, int& c0, int& r0, int& c1, int& r1) const {
    if (r.empty()) return false;
    c0 = std::clamp(r.x0 / kCell, 0, columns_ - 1);
    r0 = std::clamp(r.y0 / kCell, 0, rows_ - 1);
    c1 = std::clamp((r.x1 - 1) / kCell, 0, columns_ - 1);
    r1 = std::clamp((r.y1 - 1) / kCell, 0, rows_ - 1);
    return r.x1 > 0 && r.y1 > 0 && r.x0 < columns_ * kCell && r.y0 < rows_ * kCell;
  }
  int columns_ = 1, rows_ = 1;
  std::vector<std::vector<uint32_t>> cells_;
};

// What the last frame drawn into a surface held, item by item, and the caches that live
// with the surface.
struct SurfaceState {
  detail::SpriteCache sprites;
  detail::WidgetCache widgets;
  detail::TextExtents texts;
  bool kept = false;  // `items` and `shared` describe the surface's picture
  uint64_t shared = 0;
  struct Item {
    uint64_t digest;
    PixelRect bounds;
  };
  std::vector<Item> items;
  // Where a changed rectangle was drawn again, the picture of what lies under its first
  // changed item, by a digest of what it was made of: the next frame that draws the same
  // rectangle over the same items copies it back instead of drawing them again (a still
  // backdrop under a pulsing button). Each rectangle keeps its own pixels, so rectangles
  // may overlap.
  struct Under {
    PixelRect rect;
    uint64_t key;
    std::vector<uint32_t> pixels;  // the rectangle's rows, one after another
  };
  std::vector<Under> unders;
  // A frame's working lists, kept so that their room is reused.
  DigestTable seen;
  std::vector<uint64_t> newOrder, keptOrder;
  std::vector<PixelRect> bounds, changed;
  std::vector<char> fresh;
  std::vector<int> changedAt;
  ItemBuckets buckets;
  std::vector<uint32_t> candidates;
  SurfaceState() = default;
  SurfaceState(const SurfaceState&) = delete;
  SurfaceState& operator=(const SurfaceState&) = delete;
};

SurfaceState& StateOf(Surface& surface) {
  auto& state = surface.rendererState();
  if (!state) state = std::make_shared<SurfaceState>();
  return *static_cast<SurfaceState*>(state.get());
}

// Past this share of the screen, drawing everything costs no more than clipping to it.
constexpr double kWholeShare = 0.6;
// More rectangles than this are merged: each costs a clip box and an upload.
constexpr size_t kMostRects = 48;

PixelRect Union(const PixelRect& a, const PixelRect& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// At least half of the smaller one lies in the other.
bool MostlyOverlap(const PixelRect& a, const PixelRect& b) {
  if (!a.Meets(b)) return false;
  return 2 * a.Intersect(b).area() >= std::min(a.area(), b.area());
}

// Pixels two rectangles to show may leave uncovered between them and still be shown as one.
constexpr long kShowSlack = 1024;

// For drawing (`toShow` false), joins rectangles that mostly cover the same pixels (an item's
// old and new place), then the cheapest pairs until few are left. Others stay apart, even
// side by side or overlapping a little: a rectangle draws every item over its first changed
// one, so one rectangle over a row of pulsing badges would draw the row's buttons again;
// each is drawn whole on its own, so shared pixels come out right twice. For showing, where
// each rectangle costs a copy to the screen, also those that overlap or lie close together.
std::vector<PixelRect> Merge(const std::vector<PixelRect>& changed, bool toShow) {
  auto waste = [](const PixelRect& a, const PixelRect& b) {
    return Union(a, b).area() - a.area() - b.area();
  };
  auto join = [&](const PixelRect& a, const PixelRect& b) {
    if (toShow) return a.Meets(b) || waste(a, b) <= kShowSlack;
    return MostlyOverlap(a, b);
  };
  std::vector<PixelRect> rects;
  for (PixelRect r : changed) {
    for (size_t j = 0; j < rects.size();) {
      if (join(rects[j], r)) {
        r = Union(r, rects[j]);
        rects[j] = rects.back();
        rects.pop_back();
        j = 0;  // the larger box may now meet others
      } else {
        ++j;
      }
    }
    rects.push_back(r);
  }
  while (rects.size() > kMostRects) {
    size_t bi = 0, bj = 1;
    long best = waste(rects[0], rects[1]);
    for (size_t i = 0; i < rects.size(); ++i)
      for (size_t j = i + 1; j < rects.size(); ++j)
        if (long w = waste(rects[i], rects[j]); w < best) {
          best = w;
          bi = i;
          bj = j;
        }
    rects[bi] = Union(rects[bi], rects[bj]);
    rects.erase(rects.begin() + static_cast<long>(bj));
  }
  return rects;
}

// A rectangle may grow to this many times the area it needs to settle on one drawn before.
constexpr long kSettleGrowth = 2;

bool Holds(const PixelRect& outer, const PixelRect& inner) {
  return outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && inner.x1 <= outer.x1 &&
         inner.y1 <= outer.y1;
}

// Something that changes a little every frame (a pulsing badge) needs a slightly different
// rectangle each time, and a new rectangle cannot use the picture kept under the old one. So a
// rectangle takes the place of one drawn last frame that holds it, or grows to hold both when
// they mostly overlap and it stays near its size: within a cycle of the motion it settles on
// the largest, and from then on what lies under it is copied back, not drawn.
void Settle(std::vector<PixelRect>& rects, const std::vector<SurfaceState::Under>& last) {
  for (PixelRect& r : rects) {
    for (const auto& u : last) {
      if (Holds(u.rect, r)) {
        if (u.rect.area() <= kSettleGrowth * r.area()) r = u.rect;
        break;
      }
      if (!MostlyOverlap(u.rect, r)) continue;
      const PixelRect both = Union(u.rect, r);
      if (both.area() <= kSettleGrowth * r.area()) {
        r = both;
        break;
      }
    }
  }
  // Two that settled on one rectangle are drawn once.
  std::vector<PixelRect> kept;
  for (const PixelRect& r : rects) {
    bool held = false;
    for (const PixelRect& k : kept) held = held || Holds(k, r);
    if (!held) {
      std::erase_if(kept, [&](const PixelRect& k) { return Holds(r, k); });
      kept.push_back(r);
    }
  }
  rects = std::move(kept);
}

// The rectangles where the picture of `plan` differs from the kept one, with each item's
// bounds in `bounds`; false when everything must be drawn (nothing kept, a shared input
// changed, or unchanged items changed places in the drawing order).
bool ChangedRects(Engine& engine, const FramePlan& plan, const cairo_matrix_t& world,
                  SurfaceState& state, std::vector<PixelRect>& bounds,
                  std::vector<PixelRect>& changed, std::vector<char>& fresh) {
  const size_t n = plan.items.size();
  bounds.assign(n, {});
  fresh.assign(n, 1);
  if (!state.kept || state.shared != plan.sharedDigest) {
    for (size_t i = 0; i < n; ++i)
      bounds[i] = detail::ItemBounds(engine, plan, plan.items[i], world, state.texts);
    return false;
  }
  // An item drawn with the same inputs draws the same pixels in the same place: pair each
  // new item with an equal kept one, the k-th equal with the k-th.
  DigestTable& seen = state.seen;
  seen.Reset(state.items.size());
  for (const auto& k : state.items) {
    DigestTable::Entry& e = seen.Find(k.digest);
    ++e.kept;
    e.bounds = k.bounds;
  }
  std::vector<uint64_t>& newOrder = state.newOrder;
  std::vector<uint64_t>& keptOrder = state.keptOrder;
  newOrder.clear();
  keptOrder.clear();
  // Where each changed item's new bounds went in `changed`: an item that changed at the same
  // place in the list usually is the one kept there, and its old and new bounds are joined
  // at once when they mostly overlap (fewer rectangles to merge).
  std::vector<int>& at = state.changedAt;
  at.assign(n, -1);
  for (size_t i = 0; i < n; ++i) {
    const PlanItem& it = plan.items[i];
    DigestTable::Entry* found = seen.Lookup(it.digest);
    if (found && found->matched < found->kept) {
      ++found->matched;
      bounds[i] = found->bounds;
      fresh[i] = 0;
      newOrder.push_back(it.digest);
    } else {
      bounds[i] = detail::ItemBounds(engine, plan, it, world, state.texts);
      if (!bounds[i].empty()) {
        at[i] = static_cast<int>(changed.size());
        changed.push_back(bounds[i]);
      }
    }
  }
  for (size_t j = 0; j < state.items.size(); ++j) {
    const auto& k = state.items[j];
    DigestTable::Entry& e = seen.Find(k.digest);
    if (e.matched > 0) {
      --e.matched;
      keptOrder.push_back(k.digest);
    } else if (!k.bounds.empty()) {
      PixelRect* now = j < n && at[j] >= 0 ? &changed[static_cast<size_t>(at[j])] : nullptr;
      if (now && MostlyOverlap(*now, k.bounds))
        *now = Union(*now, k.bounds);
      else
        changed.push_back(k.bounds);
    }
  }
  // Items left unchanged must still be drawn in the order they were, or where two of them
  // overlap the picture differs.
  return keptOrder == newOrder;
}

// Copies a rectangle of an image's pixels into `pixels`, or back from it.
void SaveRect(cairo_surface_t* image, const PixelRect& r, std::vector<uint32_t>& pixels) {
  cairo_surface_flush(image);
  const int stride = cairo_image_surface_get_stride(image);
  const unsigned char* src = cairo_image_surface_get_data(image);
  const size_t w = static_cast<size_t>(r.x1 - r.x0);
  pixels.resize(w * static_cast<size_t>(r.y1 - r.y0));
  for (int y = r.y0; y < r.y1; ++y)
    std::memcpy(pixels.data() + static_cast<size_t>(y - r.y0) * w,
                src + static_cast<ptrdiff_t>(y) * stride + static_cast<ptrdiff_t>(r.x0) * 4, w * 4);
}
void RestoreRect(const std::vector<uint32_t>& pixels, cairo_surface_t* image, const PixelRect& r) {
  cairo_surface_flush(image);
  const int stride = cairo_image_surface_get_stride(image);
  unsigned char* dst = cairo_image_surface_get_data(image);
  const size_t w = static_cast<size_t>(r.x1 - r.x0);
  for (int y = r.y0; y < r.y1; ++y)
    std::memcpy(dst + static_cast<ptrdiff_t>(y) * stride + static_cast<ptrdiff_t>(r.x0) * 4,
                pixels.data() + static_cast<size_t>(y - r.y0) * w, w * 4);
  cairo_surface_mark_dirty_rectangle(image, r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
}

void DrawItem(Engine& engine, cairo_t* cr, const FramePlan& plan, const cairo_matrix_t& world,
              const std::vector<PixelRect>& bounds, size_t i, const PixelRect* deviceClip,
              SurfaceState& state, DrawStats& stats) {
  const PlanItem& it = plan.items[i];
  const detail::ScreenPlacement& place = plan.place;
  if (it.kind < ItemKind::Widget) {
    if (!plan.worldDrawn) return;
    cairo_save(cr);
    cairo_set_matrix(cr, &world);
    detail::DrawWorldItem(cr, it, state.sprites);
    cairo_restore(cr);
    ++stats.worldItems;
  } else if (it.kind == ItemKind::Widget) {
    state.widgets.Draw(cr, plan.ui[static_cast<size_t>(it.widget)], bounds[i], place.k,
                       place.screenHeight, deviceClip);
    ++stats.uiItems;
  } else if (it.kind == ItemKind::Banners) {
    detail::DrawBanners(engine, cr, place.k, place.screenWidth, place.screenHeight);
  } else if (it.kind == ItemKind::Overlay) {
    detail::DrawServiceOverlay(engine, cr, place.k, place.screenWidth, place.screenHeight);
  }
}

// Draws the items that meet `clip` (everything when it is null), clipped to it. With
// `fresh` (which items changed), what lies under the first changed one is kept in, or taken
// from, the surface's underlay.
void DrawPass(Engine& engine, cairo_t* cr, const FramePlan& plan, const cairo_matrix_t& world,
              const std::vector<PixelRect>& bounds, const PixelRect* clip,
              const std::vector<uint32_t>& candidates, const std::vector<char>* fresh,
              SurfaceState& state, std::vector<SurfaceState::Under>& unders, DrawStats& stats) {
  auto meets = [&](size_t i) { return !clip || clip->Meets(bounds[i]); };
  const size_t n = plan.items.size();
  // The items that may meet the clip, in drawing order: all of them without a clip.
  const size_t count = clip ? candidates.size() : n;
  auto item = [&](size_t c) { return clip ? static_cast<size_t>(candidates[c]) : c; };
  size_t first = n;        // the first changed item in the clip
  size_t firstAt = count;  // its place among the candidates
  uint64_t key = 0;
  SurfaceState::Under* reuse = nullptr;
  if (clip && fresh) {
    detail::Digest d;
    d.Add(plan.sharedDigest);
    d.Add(*clip);
    for (size_t c = 0; c < count && first == n; ++c) {
      const size_t i = item(c);
      if (!meets(i)) continue;
      if ((*fresh)[i]) {
        first = i;
        firstAt = c;
      } else {
        d.Add(i);
        d.Add(plan.items[i].digest);
      }
    }
    key = d.value();
    for (auto& u : state.unders)
      if (first < n && u.key == key && u.rect.x0 == clip->x0 && u.rect.y0 == clip->y0 &&
          u.rect.x1 == clip->x1 && u.rect.y1 == clip->y1 && !u.pixels.empty())
        reuse = &u;
  }
  auto* target = cairo_get_target(cr);
  if (reuse) RestoreRect(reuse->pixels, target, *clip);

  cairo_save(cr);
  if (clip) {
    cairo_rectangle(cr, clip->x0, clip->y0, clip->x1 - clip->x0, clip->y1 - clip->y0);
    cairo_clip(cr);
  }
  const detail::ScreenPlacement& place = plan.place;
  if (place.letterboxed() && !reuse) {  // the bars beside or above the screen
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  }
  cairo_translate(cr, place.ox, place.oy);
  const double right = place.ox + place.screenWidth * place.k,
               bottom = place.oy + place.screenHeight * place.k;
  cairo_rectangle(cr, 0, 0, place.screenWidth * place.k, place.screenHeight * place.k);
  cairo_clip(cr);
  // The clip in whole pixels, when the screen's edges are: kept images are then laid
  // straight into the pixels.
  PixelRect whole = clip ? *clip : PixelRect{0, 0, INT_MAX, INT_MAX};
  const bool wholeEdges = std::floor(place.ox) == place.ox && std::floor(place.oy) == place.oy &&
                          std::floor(right) == right && std::floor(bottom) == bottom;
  whole = whole.Intersect({static_cast<int>(place.ox), static_cast<int>(place.oy),
                           static_cast<int>(right), static_cast<int>(bottom)});
  const PixelRect* deviceClip = wholeEdges ? &whole : nullptr;

  if (!reuse) {
    if (!plan.camera) {
      cairo_set_source_rgb(cr, 0.08, 0.08, 0.1);
    } else {
      Color bg = plan.camera->backgroundColor;
      detail::SetColor(cr, {bg.r, bg.g, bg.b, 1});
    }
    cairo_paint(cr);
    for (size_t c = 0; c < firstAt; ++c)
      if (meets(item(c)))
        DrawItem(engine, cr, plan, world, bounds, item(c), deviceClip, state, stats);
  }
  if (first < n && clip && fresh) {
    unders.push_back({*clip, key, {}});
    if (reuse)
      unders.back().pixels = std::move(reuse->pixels);  // one rectangle drawn twice keeps one
    else
      SaveRect(target, *clip, unders.back().pixels);
  }
  for (size_t c = firstAt; c < count; ++c)
    if (meets(item(c)))
      DrawItem(engine, cr, plan, world, bounds, item(c), deviceClip, state, stats);
  cairo_restore(cr);
}

// Draws the plan everywhere, or in each of `only` in turn: with one box to clip to, Cairo
// fills only the box's pixels, however large the item.
DrawStats DrawPlan(Engine& engine, Surface& surface, const FramePlan& plan,
                   const cairo_matrix_t& world, const std::vector<PixelRect>& bounds,
                   const std::vector<PixelRect>* only, const std::vector<char>* fresh,
                   SurfaceState& state) {
  auto* target = static_cast<cairo_surface_t*>(surface.native());
  cairo_t* cr = cairo_create(target);
  detail::SetFontOptions(cr);
  DrawStats stats;
  std::vector<SurfaceState::Under> unders;
  std::vector<uint32_t>& candidates = state.candidates;
  if (!only) {
    DrawPass(engine, cr, plan, world, bounds, nullptr, candidates, nullptr, state, unders, stats);
  } else {
    state.buckets.Fill(bounds, surface.width(), surface.height());
    for (const PixelRect& r : *only) {
      state.buckets.Meeting(r, candidates);
      DrawPass(engine, cr, plan, world, bounds, &r, candidates, fresh, state, unders, stats);
    }
  }
  state.unders = std::move(unders);
  state.widgets.EndFrame();
  cairo_destroy(cr);
  cairo_surface_flush(target);

  state.kept = true;
  state.shared = plan.sharedDigest;
  const size_t n = plan.items.size();
  state.items.resize(n);
  for (size_t j = 0; j < n; ++j) state.items[j] = {plan.items[j].digest, bounds[j]};
  return stats;
}

}  // namespace

DrawStats DrawFrame(Engine& engine, Surface& surface) {
  SurfaceState& state = StateOf(surface);
  FramePlan plan = detail::BuildFramePlan(engine, surface.width(), surface.height());
  cairo_matrix_t world = detail::WorldMatrix(plan);
  std::vector<PixelRect> bounds(plan.items.size());
  for (size_t i = 0; i < plan.items.size(); ++i)
    bounds[i] = detail::ItemBounds(engine, plan, plan.items[i], world, state.texts);
  return DrawPlan(engine, surface, plan, world, bounds, nullptr, nullptr, state);
}

FrameUpdate UpdateFrame(Engine& engine, Surface& surface) {
  SurfaceState& state = StateOf(surface);
  FramePlan plan = detail::BuildFramePlan(engine, surface.width(), surface.height());
  cairo_matrix_t world = detail::WorldMatrix(plan);
  std::vector<PixelRect>& bounds = state.bounds;
  std::vector<PixelRect>& changed = state.changed;
  std::vector<char>& fresh = state.fresh;
  changed.clear();
  FrameUpdate update;
  bool partial = ChangedRects(engine, plan, world, state, bounds, changed, fresh);
  if (partial && changed.empty()) return update;
  update.changed = true;
  std::vector<PixelRect> rects;
  if (partial) {
    for (PixelRect& r : changed) {
      r.x0 = std::max(0, r.x0);
      r.y0 = std::max(0, r.y0);
      r.x1 = std::min(surface.width(), r.x1);
      r.y1 = std::min(surface.height(), r.y1);
    }
    rects = Merge(changed, false);
    Settle(rects, state.unders);
    long area = 0;
    for (const PixelRect& r : rects) area += r.area();
    partial =
        static_cast<double>(area) < kWholeShare * static_cast<double>(plan.place.area().area());
  }
  if (!partial) {
    update.whole = true;
    rects = {{0, 0, surface.width(), surface.height()}};
  }
  update.stats =
      DrawPlan(engine, surface, plan, world, bounds, partial ? &rects : nullptr, &fresh, state);
  for (const PixelRect& r : partial ? Merge(rects, true) : rects)
    update.rects.push_back({r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0});
  return update;
}

bool WritePng(const Surface& surface, const std::filesystem::path& path, std::string* error) {
  return surface.WritePng(path, error);
}

bool SaveScreenshot(Engine& engine, const std::filesystem::path& path, std::string* error) {
  const auto& screen = engine.Subsystem<ScreenState>();
  Surface surface(screen.width, screen.height);
  DrawFrame(engine, surface);
  return surface.WritePng(path, error);
}

FrameDrawer::FrameDrawer(Engine& engine, Surface& surface) : engine_(engine) {
  hookId_ = engine_.AddStageHook(FrameStage::Render, [this, &surface] {
    DrawFrame(engine_, surface);
    ++frames_;
  });
}

FrameDrawer::~FrameDrawer() {
  engine_.RemoveStageHook(hookId_);
}

}  // namespace engine::backend
