// The hand image's companion: shows the chosen skin, gives the hand a trigger shaped like it
// and forwards the trigger's contacts to the hand controller.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/controller/drag_hand_2d.h"
#include "game/controller/hand_setter_so.h"

namespace game {

class HandPivotCollider : public engine::Component {
 public:
  engine::Ref<DragHand2D> controller;
  HandSetterRef handSetter;

  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerStay2D(engine::Collider2D& other) override;

 private:
  int32_t handIndex = 0;
};

}  // namespace game
