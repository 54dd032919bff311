/*
 * Checks how coins are credited and how the label counts up to the new total. The stored total
 * changes within the call, while the label follows over 1.2 s of game time, so the tests read
 * PlayerPrefs at once and the label after running frames. Credits come from a win or straight from
 * freecoins, and either way the scene must be open so that a coin manager is registered.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/settings_store.h"
#include "level_scene.h"
#include "platform/temp_dir.h"

namespace {

using engine::PlayerPrefs;
using level_test::LevelScene;
using level_test::SceneOptions;
using level_test::With;

TEST(RewardCoins, WinCreditsAndStoresBeforeReturningThenCountsUp) {
  LevelScene scene;
  scene.Open();
  scene.Run(1);
  EXPECT_EQ(scene.coinsLabel->text, "editor text");
  scene.gm().LevelWin();
  EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 300);
  // The first value is already one frame along: 300 x (1/60) / 1.2 = 4.17.
  EXPECT_EQ(scene.coinsLabel->text, "4 $");
  // With the first step that makes 61 frames, about 1.02 s of 1.2, so the label stands near 254.
  // The 13 frames below pass the end at 72.
  scene.RunSeconds(1.0);
  EXPECT_NE(scene.coinsLabel->text, "300 $");
  scene.RunSeconds(0.2);
  scene.Run(1);
  EXPECT_EQ(scene.coinsLabel->text, "300 $");
}

TEST(RewardCoins, CreditIsOnDiskBeforeTheCallReturns) {
  testing_support::TempDir dir;
  LevelScene scene;
  // Installed after the scene's constructor, which clears the stored values, and before the total
  // of 20 is set.
  engine::SettingsStore& store = engine::SettingsStore::Install(scene.engine, dir.path());
  store.SetInt("TotalCash", 20);
  scene.Open();
  scene.Run(1);
  game::RewardCoinsManager::instance->freecoins(300);
  EXPECT_FALSE(store.dirty());
  // The second engine only lends its log. Loading the same directory into a separate store shows
  // what is on disk, not what the first store holds in memory: 20 + 300 = 320.
  engine::Engine other;
  engine::SettingsStore reread(other.log(), dir.path());
  ASSERT_TRUE(reread.Load());
  EXPECT_EQ(reread.GetInt("TotalCash"), 320);
}

struct CountCase {
  std::string label;
  int stored;
  int coins;
  float dt;
  std::vector<std::string> shown;  // right after the call, then after each frame
};
void PrintTo(const CountCase& c, std::ostream* os) {
  *os << c.label;
}

class CountUpTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountUpTest, LabelFollowsTheCountUp) {
  const CountCase& c = GetParam();
  LevelScene scene;
  PlayerPrefs::SetInt("TotalCash", c.stored);
  scene.Open();
  // This frame's time also sets the first step, which freecoins takes within the call.
  scene.Run(1, c.dt);
  game::RewardCoinsManager::instance->freecoins(c.coins);
  std::vector<std::string> shown{scene.coinsLabel->text};
  // Runs one frame for each further expected text, so the table decides how long the case lasts.
  while (shown.size() < c.shown.size()) {
    scene.Run(1, c.dt);
    shown.push_back(scene.coinsLabel->text);
  }
  EXPECT_EQ(shown, c.shown);
  EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), c.stored + c.coins);
}

// Halves round to the even number: 5 x 0.5 = 2.5 shows 2, and 7 x 0.5 = 3.5 shows 4. The count
// starts from the stored total, so 950 + 300 x 0.25 gives 1025.
INSTANTIATE_TEST_SUITE_P(
    Cases, CountUpTest,
    ::testing::Values(
        // 0.3 s steps: f = 0.25, 0.5, 0.75, 1, then the final text.
        CountCase{"TiesGoToEvenDown", 0, 5, 0.3f, {"1 $", "2 $", "4 $", "5 $", "5 $"}},
        CountCase{"TiesGoToEvenUp", 0, 7, 0.3f, {"2 $", "4 $", "5 $", "7 $", "7 $"}},
        CountCase{"OntoAStoredTotal", 950, 300, 0.3f, {"1025 $", "1100 $", "1175 $", "1250 $"}},
        CountCase{"ZeroCoins", 40, 0, 0.3f, {"40 $", "40 $", "40 $", "40 $", "40 $"}}),
    [](const ::testing::TestParamInfo<CountCase>& p) { return p.param.label; });

// 2147483600 + 300 does not fit an int, so the total stops at the limit and the label ends on the
// same number.
TEST(RewardCoins, TotalStopsAtTheLargestStoredValue) {
  LevelScene scene;
  PlayerPrefs::SetInt("TotalCash", 2147483600);
  scene.Open();
  scene.Run(1);
  game::RewardCoinsManager::instance->freecoins(300);
  EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 2147483647);
  scene.RunSeconds(1.5);
  EXPECT_EQ(scene.coinsLabel->text, "2147483647 $");
}

// A second coin manager leaves the registered one in place and its own object stays active.
TEST(RewardCoins, FirstCoinManagerStaysRegistered) {
  LevelScene scene;
  scene.Open();
  game::RewardCoinsManager* first = game::RewardCoinsManager::instance.get();
  ASSERT_NE(first, nullptr);
  auto& second =
      scene.engine.CreateGameObject("More coins").AddComponent<game::RewardCoinsManager>();
  EXPECT_EQ(game::RewardCoinsManager::instance.get(), first);
  EXPECT_TRUE(second.gameObject().activeSelf());
}

TEST(RewardCoins, WinWithoutACoinManagerIsReported) {
  LevelScene scene;
  scene.Open();
  scene.engine.Destroy(game::RewardCoinsManager::instance->gameObject());
  // Lets the destruction take effect before the win. The reward is then not paid, but the panel
  // and the stored Level0 still follow.
  scene.Run(1);
  scene.gm().LevelWin();
  EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 0);
  EXPECT_TRUE(scene.Logged("no coin manager in the scene"));
  EXPECT_TRUE(scene.completePanel->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("Level0"), 1);
}

TEST(RewardCoins, CountUpHoldsWhileTheGameClockIsStopped) {
  LevelScene scene;
  scene.Open();
  scene.Run(1);
  game::RewardCoinsManager::instance->freecoins(300);
  scene.engine.clock().timeScale = 0;
  scene.RunSeconds(2.0);
  EXPECT_EQ(scene.coinsLabel->text, "4 $");
  scene.engine.clock().timeScale = 1;
  // 1.3 s is 78 frames, enough for the 71 steps left after the first one.
  scene.RunSeconds(1.3);
  EXPECT_EQ(scene.coinsLabel->text, "300 $");
}

}  // namespace
