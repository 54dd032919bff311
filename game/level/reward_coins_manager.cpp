/*
 * The stored total is settled first and the label only replays the change afterwards, so a
 * count-up cut short loses no coins.
 */
#include "game/level/reward_coins_manager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/platform/settings_store.h"
#include "engine/ui/text.h"

namespace game {

engine::Ref<RewardCoinsManager> RewardCoinsManager::instance;

namespace {
constexpr float kCountUpSeconds = 1.2f;
}  // namespace

void RewardCoinsManager::Awake() {
  // A second coin manager stays alive but unregistered.
  if (!instance) instance = this;
}

void RewardCoinsManager::freecoins(int32_t coins) {
  StartCoroutine(Delay_Loading(coins));
}

engine::Routine RewardCoinsManager::Delay_Loading(int32_t coins) {
  const int32_t from = engine::PlayerPrefs::GetInt("TotalCash", 0);
  // The total is kept within the store's 32-bit range rather than wrapping round.
  const int64_t sum = int64_t{from} + coins;
  // With 2147483600 stored, a reward of 300 sums to 2147483900 in 64 bits and is stored as
  // 2147483647.
  const int32_t to = static_cast<int32_t>(std::clamp<int64_t>(
      sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  engine::PlayerPrefs::SetInt("TotalCash", to);
  engine::PlayerPrefs::Save();
  co_await StartCoroutine(AnimateCoins(from, to));
}

engine::Routine RewardCoinsManager::AnimateCoins(int32_t from, int32_t to) {
  float elapsed = 0;
  do {
    elapsed += engine::Time::deltaTime();
    float f = engine::Mathf::Clamp01(elapsed / kCountUpSeconds);
    // The difference is taken in 64 bits because it may not fit in 32. From 100 to 400 at 0.6 s, f
    // is 0.5 and v is 250.
    float v = static_cast<float>(from) + static_cast<float>(int64_t{to} - int64_t{from}) * f;
    ShowTotal(engine::Mathf::RoundToInt(v));
    co_await engine::WaitForNextFrame();
  } while (elapsed < kCountUpSeconds);
  // Floats skip some whole numbers above 2^24, so a large total may show rounded until this writes
  // the exact one.
  ShowTotal(to);
}

void RewardCoinsManager::ShowTotal(int64_t value) {
  if (TotalCoins) TotalCoins->text = std::to_string(value) + " $";
}

}  // namespace game
