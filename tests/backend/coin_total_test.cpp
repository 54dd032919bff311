// The coin total of the gameplay scene stays on one line in its box for any total the
// settings store can hold, and its box keeps clear of the level number beside it.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/backend/draw/draw_frame.h"
#include "engine/core/engine.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"
#include "game/content/game_content.h"
#include "game/scenes/scenes.h"

namespace {

using namespace engine;

TEST(CoinTotal, AnyStoredTotalFitsOnOneLine) {
  auto content = game::SharedGameContent();
  ASSERT_TRUE(content) << content.error().text();
  Engine engine;
  engine.log().SetSink({});
  game::RegisterScenes(engine, content.value());
  game::BuildPersistentServices(engine);
  ASSERT_TRUE(engine.LoadSceneNow(game::kGameplayScene));
  UIRectArea coins{}, level{};
  Text* label = nullptr;
  for (const UIElement& e : CollectUI(engine)) {
    if (!e.text) continue;
    if (e.object->name() == "TotalCoins") {
      coins = e.rect;
      label = e.text;
    }
    if (e.object->name() == "LevelNumber") level = e.rect;
  }
  ASSERT_TRUE(label);
  const bool apart = coins.min.x >= level.max.x || coins.max.x <= level.min.x ||
                     coins.min.y >= level.max.y || coins.max.y <= level.min.y;
  EXPECT_TRUE(apart) << "the coin box lies over the level number";
  for (long long total :
       {0LL, 10000LL, 999999LL, static_cast<long long>(INT_MAX), static_cast<long long>(INT_MIN)}) {
    SCOPED_TRACE(total);
    label->text = std::to_string(total) + " $";
    backend::TextLayout layout = backend::LayOutText(*label, coins.max.x - coins.min.x);
    EXPECT_EQ(layout.lines.size(), 1u);
    EXPECT_LE(layout.widest, coins.max.x - coins.min.x);
  }
}

}  // namespace
