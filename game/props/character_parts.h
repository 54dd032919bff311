// A character assembled from sprite parts: the renderer of each part, for tools and editors.
// The game itself never reads or writes these.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/sprite_renderer.h"

namespace game {

class CharacterParts : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> leftEye;
  engine::Ref<engine::SpriteRenderer> rightEye;
  engine::Ref<engine::SpriteRenderer> mouth;
  engine::Ref<engine::SpriteRenderer> nose;
  engine::Ref<engine::SpriteRenderer> hair;
  engine::Ref<engine::SpriteRenderer> clothes;
};

}  // namespace game
