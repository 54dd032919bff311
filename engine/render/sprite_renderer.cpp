/*
 * Gives every new renderer's material a white outline colour and a ring one step, 0.05 world unit,
 * wide.
 */
#include "engine/render/sprite_renderer.h"

namespace engine {

SpriteRenderer::SpriteRenderer() {
  material().SetColor("_OutlineColor", Color::white());
  material().SetFloat("_OutlineSize", 1);
}

}  // namespace engine
