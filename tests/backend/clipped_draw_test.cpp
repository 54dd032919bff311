// Drawing clipped to a region (as a redraw of changed parts does) gives exactly the full
// frame's pixels inside it and leaves every pixel outside it alone, for each kind of thing
// the world and the UI draw, with whole-pixel and fractional clips and kept images warm.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdlib>

#include "engine/backend/draw/draw_frame.h"
#include "engine/backend/draw/draw_internal.h"
#include "engine/backend/draw/frame_plan.h"
#include "engine/backend/draw/item_bounds.h"
#include "engine/backend/draw/sprite_cache.h"
#include "scene_fixture.h"

using namespace engine;
using namespace engine::backend;

namespace {

struct Box {
  double x, y, w, h;
  bool Holds(int px, int py, int margin) const {
    return px >= x + margin && py >= y + margin && px + margin < x + w && py + margin < y + h;
  }
};

TEST(ClippedDraw, InsideMatchesTheFullFrameAndOutsideIsLeftAlone) {
  Engine engine;
  engine.log().SetSink({});
  fixture::BuildPlayScene(engine, /*busy=*/true);
  for (int i = 0; i < 3; ++i) engine.Step(0.05f);
  for (double f : {0.0, 0.5}) {
    // The burst and the spike; the top bar, the light and the star; pegs, backdrop, buttons.
    const Box boxes[] = {{60 + f, 420 + f, 120, 150}, {0, 0, 540, 200}, {10, 600, 300, 330 + f}};
    Surface full(540, 960), part(540, 960);
    DrawFrame(engine, full);
    const backend::detail::FramePlan plan = backend::detail::BuildFramePlan(engine, 540, 960);
    const cairo_matrix_t world = backend::detail::WorldMatrix(plan);
    backend::detail::SpriteCache sprites;
    auto* target = static_cast<cairo_surface_t*>(part.native());
    cairo_t* cr = cairo_create(target);
    backend::detail::SetFontOptions(cr);
    // Every item of the frame, in order, over the camera's colour.
    auto drawAll = [&] {
      Color bg = plan.camera->backgroundColor;
      backend::detail::SetColor(cr, {bg.r, bg.g, bg.b, 1});
      cairo_paint(cr);
      for (const backend::detail::PlanItem& it : plan.items) {
        if (it.kind < backend::detail::ItemKind::Widget) {
          cairo_save(cr);
          cairo_set_matrix(cr, &world);
          backend::detail::DrawWorldItem(cr, it, sprites);
          cairo_restore(cr);
        } else if (it.kind == backend::detail::ItemKind::Widget) {
          backend::detail::DrawWidget(cr, plan.ui[static_cast<size_t>(it.widget)], plan.place.k,
                                      plan.place.screenHeight);
        }
      }
    };
    drawAll();  // its kept images are made
    cairo_set_source_rgb(cr, 1, 0, 1);
    cairo_paint(cr);
    for (const Box& b : boxes) cairo_rectangle(cr, b.x, b.y, b.w, b.h);
    cairo_clip(cr);
    drawAll();
    cairo_destroy(cr);
    cairo_surface_flush(target);

    long wrongInside = 0, touchedOutside = 0;
    for (int y = 0; y < 960; ++y)
      for (int x = 0; x < 540; ++x) {
        Rgba8 p = full.At(x, y), q = part.At(x, y);
        bool in = std::any_of(std::begin(boxes), std::end(boxes),
                              [&](const Box& b) { return b.Holds(x, y, 1); });
        bool near = std::any_of(std::begin(boxes), std::end(boxes),
                                [&](const Box& b) { return b.Holds(x, y, -1); });
        if (in && (std::abs(p.r - q.r) > 1 || std::abs(p.g - q.g) > 1 || std::abs(p.b - q.b) > 1))
          ++wrongInside;
        if (!near && !(q == Rgba8{255, 0, 255, 255})) ++touchedOutside;
      }
    EXPECT_EQ(wrongInside, 0) << "clip offset " << f;
    EXPECT_EQ(touchedOutside, 0) << "clip offset " << f;
  }
}

}  // namespace
