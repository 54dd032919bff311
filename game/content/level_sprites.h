// Sprites made from a level's shapes, so that what is drawn is exactly what collides.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "game/content/level_definition.h"

namespace game {

enum class PropLook { Peg, ForbiddenPeg, Obstacle, Target };

engine::SpriteRef PropSprite(const ShapeSpec& shape, engine::Color color, PropLook look);
// A filled disc (the shield bubble, the arm's shoulder).
engine::SpriteRef DiscSprite(float radius, engine::Color fill, engine::Color stroke,
                             float strokeWidth);
// A ring with no fill (the place the target is pulled home to).
engine::SpriteRef RingSprite(float radius, engine::Color color, float width);

}  // namespace game
