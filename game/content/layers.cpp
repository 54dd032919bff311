/*
 * Gives engine layers 8 to 10 the names that level files refer to.
 */
#include "game/content/layers.h"

#include "engine/core/layers.h"

namespace game {

void DefineGameLayers() {
  engine::LayerMask::DefineLayer(8, kTurnPointLayer);
  engine::LayerMask::DefineLayer(9, kObstacleLayer);
  engine::LayerMask::DefineLayer(10, kStickLayer);
}

}  // namespace game
