// What one frame draws, collected once: the main camera, the world's items in drawing order,
// the UI widgets, the banners and the stand-ins' screen, each with a digest of every value its
// drawing reads. The change check (which items differ from the last frame) and the drawing
// both read this one list, so the model is walked once a frame.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/backend/draw/pixel_rect.h"
#include "engine/ui/ui_layout.h"

namespace engine {
class Engine;
class Camera;
class SpriteRenderer;
class LineRenderer;
class MeshRenderer;
class Light2D;
class ParticleSystem;
}  // namespace engine

namespace engine::backend::detail {

enum class ItemKind { Sprite, Line, Mesh, Light, Particles, Widget, Banners, Overlay };

struct PlanItem {
  ItemKind kind;
  int layer = 0, order = 0;  // world items' sorting
  const SpriteRenderer* sprite = nullptr;
  const LineRenderer* line = nullptr;
  const MeshRenderer* mesh = nullptr;
  const Light2D* light = nullptr;
  const ParticleSystem* particles = nullptr;
  int widget = -1;      // index into FramePlan::ui
  uint64_t digest = 0;  // of every value the item's drawing reads, its kind included
};

// How the logical screen maps onto the surface: scaled by `k` and centred.
struct ScreenPlacement {
  int screenWidth = 1, screenHeight = 1;
  int surfaceWidth = 1, surfaceHeight = 1;
  double k = 1, ox = 0, oy = 0;
  bool letterboxed() const { return ox > 0 || oy > 0; }
  // The screen's area on the surface, in whole pixels (partly covered ones included).
  PixelRect area() const;
};

struct FramePlan {
  ScreenPlacement place;
  Camera* camera = nullptr;  // the main camera, or null
  bool worldDrawn = false;   // a camera with a usable size: the world's items are drawn
  // Of what every item shares: the screen, the surface and the camera. When it differs
  // from the last frame's, every pixel may have changed.
  uint64_t sharedDigest = 0;
  std::vector<PlanItem> items;  // in drawing order
  std::vector<UIElement> ui;
};

FramePlan BuildFramePlan(Engine& engine, int surfaceWidth, int surfaceHeight);

class Digest;
// Adds what a widget's drawing reads besides its place and size: its image's and text's looks.
void AddWidgetLook(Digest& d, const UIElement& e);

// The digest of the whole picture.
uint64_t PlanDigest(const FramePlan& plan);

}  // namespace engine::backend::detail
