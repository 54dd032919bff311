// The highlight of a turn-point object: an outline the arm switches on while it sweeps past
// the object and off when it lets go of it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class SpriteOutlineToggle : public engine::Component {
 public:
  bool outlineActive = false;  // written by DragHand2D while playing
  engine::Color color{1, 1, 1, 1};
  float thickness = 1;  // editor range 0 to 10

  void OnEnable() override;
  void Update() override;

 private:
  engine::Ref<engine::SpriteRenderer> sr;
  engine::MaterialPropertyBlock mpb;
};

}  // namespace game
