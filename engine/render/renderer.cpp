/*
 * Picks the value to draw with, asking the property block first and the material second.
 */
#include "engine/render/renderer.h"

namespace engine {

Color Renderer::EffectiveColor(std::string_view name) const {
  return block_.HasProperty(name) ? block_.GetColor(name) : material_.GetColor(name);
}

float Renderer::EffectiveFloat(std::string_view name) const {
  return block_.HasProperty(name) ? block_.GetFloat(name) : material_.GetFloat(name);
}

}  // namespace engine
