// An orthographic camera looking down -z: it shows orthographicSize world units above and
// below its position, and as many times the aspect to the sides. Screen points are in
// pixels, origin bottom-left, y up; their z is the depth in front of the camera.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Camera : public Component {
 public:
  float orthographicSize = 5;
  Color backgroundColor = {0.19f, 0.30f, 0.47f, 1};

  float aspect() const;  // pixelWidth / pixelHeight
  int pixelWidth() const;
  int pixelHeight() const;

  // Screen pixels to world: returned z is the camera's z plus the screen z (the depth).
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  // World to screen pixels; z is the world point's distance in front of the camera.
  Vector3 WorldToScreenPoint(Vector3 world) const;

  // World units per screen pixel.
  float worldUnitsPerPixel() const;

  // The first enabled camera on an active object tagged "MainCamera", or nullptr.
  static Camera* main();
};

}  // namespace engine
