/*
 * Converts between screen pixels and world space for an orthographic camera. The screen size is
 * read from the engine's ScreenState on every call, so a new resolution takes effect at once. Both
 * conversions share worldUnitsPerPixel and undo each other.
 */
#include "engine/render/camera.h"

#include "engine/core/engine.h"
#include "engine/render/screen.h"

namespace engine {

int Camera::pixelWidth() const {
  return gameObject().engine().Subsystem<ScreenState>().width;
}
int Camera::pixelHeight() const {
  return gameObject().engine().Subsystem<ScreenState>().height;
}

float Camera::aspect() const {
  return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

float Camera::worldUnitsPerPixel() const {
  // The view is 2 * orthographicSize units high, so size 5 on a 960-pixel-high screen gives 10 /
  // 960, about 0.0104 units per pixel. The horizontal axis uses the same scale.
  return 2 * orthographicSize / static_cast<float>(pixelHeight());
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  float unit = worldUnitsPerPixel();
  Vector3 offset{(screen.x - static_cast<float>(pixelWidth()) / 2) * unit,
                 (screen.y - static_cast<float>(pixelHeight()) / 2) * unit, screen.z};
  const Transform& t = transform();
  return t.position() + t.rotation() * offset;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Transform& t = transform();
  Vector3 local = t.rotation().inverse() * (world - t.position());
  float unit = worldUnitsPerPixel();
  return {local.x / unit + static_cast<float>(pixelWidth()) / 2,
          local.y / unit + static_cast<float>(pixelHeight()) / 2, local.z};
}

Camera* Camera::main() {
  Engine* e = Engine::currentOrNull();
  if (!e) return nullptr;
  for (Camera* c : e->FindObjectsOfType<Camera>())
    if (c->gameObject().CompareTag("MainCamera")) return c;
  return nullptr;
}

}  // namespace engine
