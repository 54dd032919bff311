// Draws a vector sprite at its object's transform, tinted by `color` and the material's
// "_Color". With the keyword "OUTLINE_ON" the sprite gets a highlight ring around its
// outline in "_OutlineColor", "_OutlineSize" units of 1/20 world unit wide (the property
// block's values win over the material's).
#pragma once

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer();

  SpriteRef sprite;
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;

  // Width of one "_OutlineSize" step in world units.
  static constexpr float kOutlineUnit = 0.05f;
};

}  // namespace engine
