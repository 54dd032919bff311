// Editor references of the screens are set by the scene builders; these helpers make a
// reference that is missing (or went with its object) a no-op instead of a crash.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"

namespace game {

inline void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

inline void SetFill(const engine::Ref<engine::Image>& image, float amount) {
  if (image) image->fillAmount = amount;
}

}  // namespace game
