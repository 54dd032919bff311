// The coin reward: credits a completed level's coins to the stored total, saves at once, and
// counts the total label up over 1.2 s of game time.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {
class Text;
}

namespace game {

class RewardCoinsManager : public engine::Component {
 public:
  static engine::Ref<RewardCoinsManager> instance;

  engine::Ref<engine::Text> TotalCoins;  // keeps its scene text until a reward is credited

  void Awake() override;

  // The stored total is raised and saved before this returns; the label follows over time.
  void freecoins(int32_t coins);

 private:
  engine::Routine Delay_Loading(int32_t coins);
  engine::Routine AnimateCoins(int32_t from, int32_t to);
  void ShowTotal(int64_t value);
};

}  // namespace game
