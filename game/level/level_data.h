// One entry of the level list: the level's template, its sounds and its reward.
#pragma once

#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/core/template.h"

namespace game {

struct LevelData {
  engine::TemplateRef level;
  engine::AudioClipRef gameplaySound;  // looped while the level is played
  engine::AudioClipRef failSound;
  engine::AudioClipRef completeSound;
  int32_t FinishrewardCoins = 300;
  bool isHint = false;  // starts with the hint shown and the hint button hidden
};

}  // namespace game
