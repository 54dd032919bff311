// The catalogue of alternative sprites for each part of a character (content/characters.json).
// A configuration asset: loaded once and shared; no operation of the game reads it.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/sprite.h"

namespace game {

struct CharacterSpriteDatabase {
  std::vector<engine::SpriteRef> leftEyes;
  std::vector<engine::SpriteRef> rightEyes;
  std::vector<engine::SpriteRef> mouths;
  std::vector<engine::SpriteRef> noses;
  std::vector<engine::SpriteRef> hairs;
  std::vector<engine::SpriteRef> clothes;
};

using CharacterSpriteDatabaseRef = std::shared_ptr<const CharacterSpriteDatabase>;

}  // namespace game
