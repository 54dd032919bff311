// The list of hand skins; "SelectedHand" indexes it.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/sprite.h"

namespace game {

class HandSetterSo {
 public:
  // In index order; index 0 is the skin shown when no choice was stored.
  std::vector<engine::SpriteRef> HandsSprites;
};

using HandSetterRef = std::shared_ptr<HandSetterSo>;

}  // namespace game
