#include "engine/backend/draw/draw_frame.h"

#include <algorithm>

#include "engine/backend/draw/draw_internal.h"
#include "engine/backend/draw/sprite_cache.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace engine::backend {

DrawStats DrawFrame(Engine& engine, Surface& surface) {
  const auto& screen = engine.Subsystem<ScreenState>();
  auto* target = static_cast<cairo_surface_t*>(surface.native());
  cairo_t* cr = cairo_create(target);

  double kx = static_cast<double>(surface.width()) / screen.width;
  double ky = static_cast<double>(surface.height()) / screen.height;
  double k = std::min(kx, ky);
  // A surface of another aspect gets the screen centred in it.
  double ox = (surface.width() - screen.width * k) / 2,
         oy = (surface.height() - screen.height * k) / 2;

  if (ox > 0 || oy > 0) {  // the bars beside or above the screen
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  }
  cairo_translate(cr, ox, oy);
  cairo_rectangle(cr, 0, 0, screen.width * k, screen.height * k);
  cairo_clip(cr);

  DrawStats stats;
  auto& state = surface.rendererState();
  if (!state) state = std::make_shared<detail::SpriteCache>();
  auto& sprites = *static_cast<detail::SpriteCache*>(state.get());
  stats.worldItems = detail::DrawWorld(engine, cr, k, screen.width, screen.height, sprites);
  stats.uiItems = detail::DrawUI(engine, cr, k, screen.height);
  detail::DrawBanners(engine, cr, k, screen.width, screen.height);
  detail::DrawServiceOverlay(engine, cr, k, screen.width, screen.height);
  cairo_destroy(cr);
  cairo_surface_flush(target);
  return stats;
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
