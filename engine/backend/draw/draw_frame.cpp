#include "engine/backend/draw/draw_frame.h"

#include <algorithm>
#include <unordered_map>

#include "engine/backend/draw/draw_internal.h"
#include "engine/backend/draw/frame_plan.h"
#include "engine/backend/draw/item_bounds.h"
#include "engine/backend/draw/sprite_cache.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace engine::backend {

namespace {

using detail::FramePlan;
using detail::ItemKind;
using detail::PixelRect;
using detail::PlanItem;

// What the last frame drawn into a surface held, item by item, and the caches that live
// with the surface.
struct SurfaceState {
  detail::SpriteCache sprites;
  detail::TextExtents texts;
  bool kept = false;  // `items` and `shared` describe the surface's picture
  uint64_t shared = 0;
  struct Item {
    uint64_t digest;
    PixelRect bounds;
  };
  std::vector<Item> items;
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
// Pixels two rectangles may leave uncovered between them and still be drawn as one.
constexpr long kSlack = 1024;

PixelRect Union(const PixelRect& a, const PixelRect& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Joins rectangles that overlap or whose union wastes little, then the cheapest pairs until
// few are left.
std::vector<PixelRect> Merge(const std::vector<PixelRect>& changed) {
  auto waste = [](const PixelRect& a, const PixelRect& b) {
    return Union(a, b).area() - a.area() - b.area();
  };
  std::vector<PixelRect> rects;
  for (PixelRect r : changed) {
    for (size_t j = 0; j < rects.size();) {
      if (rects[j].Meets(r) || waste(rects[j], r) <= kSlack) {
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

// The rectangles where the picture of `plan` differs from the kept one, with each item's
// bounds in `bounds`; false when everything must be drawn (nothing kept, a shared input
// changed, or unchanged items changed places in the drawing order).
bool ChangedRects(Engine& engine, const FramePlan& plan, const cairo_matrix_t& world,
                  SurfaceState& state, std::vector<PixelRect>& bounds,
                  std::vector<PixelRect>& changed) {
  const size_t n = plan.items.size();
  bounds.assign(n, {});
  if (!state.kept || state.shared != plan.sharedDigest) {
    for (size_t i = 0; i < n; ++i)
      bounds[i] = detail::ItemBounds(engine, plan, plan.items[i], world, state.texts);
    return false;
  }
  // An item drawn with the same inputs draws the same pixels in the same place: pair each
  // new item with an equal kept one, the k-th equal with the k-th.
  struct Seen {
    int kept = 0, matched = 0;
    PixelRect bounds;
  };
  std::unordered_map<uint64_t, Seen> seen;
  seen.reserve(state.items.size() * 2);
  for (const auto& k : state.items) {
    Seen& s = seen[k.digest];
    ++s.kept;
    s.bounds = k.bounds;
  }
  std::vector<uint64_t> newOrder, keptOrder;
  newOrder.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    const PlanItem& it = plan.items[i];
    auto found = seen.find(it.digest);
    if (found != seen.end() && found->second.matched < found->second.kept) {
      ++found->second.matched;
      bounds[i] = found->second.bounds;
      newOrder.push_back(it.digest);
    } else {
      bounds[i] = detail::ItemBounds(engine, plan, it, world, state.texts);
      if (!bounds[i].empty()) changed.push_back(bounds[i]);
    }
  }
  keptOrder.reserve(newOrder.size());
  for (const auto& k : state.items) {
    Seen& s = seen[k.digest];
    if (s.matched > 0) {
      --s.matched;
      keptOrder.push_back(k.digest);
    } else if (!k.bounds.empty()) {
      changed.push_back(k.bounds);
    }
  }
  // Items left unchanged must still be drawn in the order they were, or where two of them
  // overlap the picture differs.
  return keptOrder == newOrder;
}

// Draws the items that meet `clip` (everything when it is null), clipped to it.
void DrawPass(Engine& engine, cairo_t* cr, const FramePlan& plan, const cairo_matrix_t& world,
              const std::vector<PixelRect>& bounds, const PixelRect* clip, SurfaceState& state,
              DrawStats& stats) {
  auto meets = [&](size_t i) { return !clip || clip->Meets(bounds[i]); };
  cairo_save(cr);
  if (clip) {
    cairo_rectangle(cr, clip->x0, clip->y0, clip->x1 - clip->x0, clip->y1 - clip->y0);
    cairo_clip(cr);
  }
  const detail::ScreenPlacement& place = plan.place;
  if (place.letterboxed()) {  // the bars beside or above the screen
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  }
  cairo_translate(cr, place.ox, place.oy);
  cairo_rectangle(cr, 0, 0, place.screenWidth * place.k, place.screenHeight * place.k);
  cairo_clip(cr);

  if (!plan.camera) {
    cairo_set_source_rgb(cr, 0.08, 0.08, 0.1);
  } else {
    Color bg = plan.camera->backgroundColor;
    detail::SetColor(cr, {bg.r, bg.g, bg.b, 1});
  }
  cairo_paint(cr);

  size_t i = 0;
  const size_t n = plan.items.size();
  if (plan.worldDrawn) {
    cairo_save(cr);
    cairo_set_matrix(cr, &world);
    for (; i < n && plan.items[i].kind < ItemKind::Widget; ++i)
      if (meets(i)) {
        detail::DrawWorldItem(cr, plan.items[i], state.sprites);
        ++stats.worldItems;
      }
    cairo_restore(cr);
  }
  for (; i < n; ++i) {
    const PlanItem& it = plan.items[i];
    if (!meets(i)) continue;
    if (it.kind == ItemKind::Widget) {
      detail::DrawWidget(cr, plan.ui[static_cast<size_t>(it.widget)], place.k, place.screenHeight);
      ++stats.uiItems;
    } else if (it.kind == ItemKind::Banners) {
      detail::DrawBanners(engine, cr, place.k, place.screenWidth, place.screenHeight);
    } else if (it.kind == ItemKind::Overlay) {
      detail::DrawServiceOverlay(engine, cr, place.k, place.screenWidth, place.screenHeight);
    }
  }
  cairo_restore(cr);
}

// Draws the plan everywhere, or in each of `only` in turn: with one box to clip to, Cairo
// fills only the box's pixels, however large the item.
DrawStats DrawPlan(Engine& engine, Surface& surface, const FramePlan& plan,
                   const cairo_matrix_t& world, const std::vector<PixelRect>& bounds,
                   const std::vector<PixelRect>* only, SurfaceState& state) {
  auto* target = static_cast<cairo_surface_t*>(surface.native());
  cairo_t* cr = cairo_create(target);
  detail::SetFontOptions(cr);
  DrawStats stats;
  if (!only)
    DrawPass(engine, cr, plan, world, bounds, nullptr, state, stats);
  else
    for (const PixelRect& r : *only) DrawPass(engine, cr, plan, world, bounds, &r, state, stats);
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
  return DrawPlan(engine, surface, plan, world, bounds, nullptr, state);
}

FrameUpdate UpdateFrame(Engine& engine, Surface& surface) {
  SurfaceState& state = StateOf(surface);
  FramePlan plan = detail::BuildFramePlan(engine, surface.width(), surface.height());
  cairo_matrix_t world = detail::WorldMatrix(plan);
  std::vector<PixelRect> bounds, changed;
  FrameUpdate update;
  bool partial = ChangedRects(engine, plan, world, state, bounds, changed);
  if (partial && changed.empty()) return update;
  update.changed = true;
  std::vector<PixelRect> rects;
  if (partial) {
    rects = Merge(changed);
    long area = 0;
    for (const PixelRect& r : rects) area += r.area();
    partial =
        static_cast<double>(area) < kWholeShare * static_cast<double>(plan.place.area().area());
  }
  if (!partial) {
    update.whole = true;
    rects = {{0, 0, surface.width(), surface.height()}};
  }
  update.stats = DrawPlan(engine, surface, plan, world, bounds, partial ? &rects : nullptr, state);
  for (const PixelRect& r : rects) update.rects.push_back({r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0});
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
