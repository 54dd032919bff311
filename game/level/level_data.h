// One entry of the level list: the level's template, its sounds and its reward.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/template.h"

namespace engine {
class AudioClip;
}

namespace game {

struct LevelData {
  engine::TemplateRef level;
  std::shared_ptr<const engine::AudioClip> gameplaySound;  // looped while the level is played
  std::shared_ptr<const engine::AudioClip> failSound;
  std::shared_ptr<const engine::AudioClip> completeSound;
  int32_t FinishrewardCoins = 300;
  bool isHint = false;  // starts with the hint shown and the hint button hidden
};

}  // namespace game
