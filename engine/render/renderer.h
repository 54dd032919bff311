// The base of everything drawn in the world: a sorting place, a material instance of its own
// and a property block whose values win over the material's.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/render/material.h"

namespace engine {

class Renderer : public Component {
 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  // This renderer's own material instance; changes affect this renderer only.
  Material& material() { return material_; }
  const Material& material() const { return material_; }

  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
  void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
  const MaterialPropertyBlock& propertyBlock() const { return block_; }

  // The value the drawing uses: the block's when it has the property, else the material's.
  Color EffectiveColor(std::string_view name) const;
  float EffectiveFloat(std::string_view name) const;

 private:
  Material material_;
  MaterialPropertyBlock block_;
};

}  // namespace engine
