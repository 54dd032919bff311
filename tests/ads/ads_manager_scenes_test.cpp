// Both ad managers as the game makes them: built once by the persistent services, alive across
// scene loads, and the bottom banner that the main menu asks for staying on the screen from
// scene to scene.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/backend/draw/draw_frame.h"
#include "engine/backend/draw/service_overlay.h"
#include "engine/core/engine.h"
#include "engine/render/screen.h"
#include "engine/services/test_ad_network.h"
#include "game/ads/admob_ad_manager.h"
#include "game/ads/ads_manager.h"
#include "game/content/game_content.h"
#include "game/scenes/scenes.h"
#include "tests/ads/ad_manager_fixture.h"

namespace adstest {
namespace {

TEST(AdManagersInTheGame, SurviveSceneLoadsAndKeepTheBottomBannerOnTheScreen) {
  auto content = game::SharedGameContent();
  ASSERT_TRUE(content);
  engine::Engine engine;
  engine.log().SetSink({});
  engine.Subsystem<engine::ads::TestAdNetwork>().SetSettings(InstantAds());
  game::RegisterScenes(engine, content.value());
  game::BuildPersistentServices(engine);
  game::BuildPersistentServices(engine);  // a second call makes no second manager
  ASSERT_TRUE(game::AdsManager::instance && game::AdmobAdManager::instance);
  game::AdsManager* manager = game::AdsManager::instance.get();
  ASSERT_TRUE(engine.LoadSceneNow(game::kGameplayScene));
  for (int i = 0; i < 5; ++i) engine.Step(0.02f);

  game::AdsManager::instance->showAdmobAdpativeBannerBottom();
  for (int i = 0; i < 2; ++i) engine.Step(0.02f);
  auto& network = engine.Subsystem<engine::ads::TestAdNetwork>();
  ASSERT_EQ(network.bannersOnScreen().size(), 1u);
  const engine::ads::BannerView* banner = network.bannersOnScreen()[0];
  EXPECT_EQ(banner->position(), engine::ads::AdPosition::Bottom);

  engine::backend::Surface frame(engine::Screen::width(), engine::Screen::height());
  engine::backend::DrawFrame(engine, frame);
  frame.WritePng(std::filesystem::temp_directory_path() / "handline_level_banner.png");
  auto rect = engine::backend::PlaceBanner(banner->size(), banner->position(),
                                           engine::Screen::width(), engine::Screen::height());
  EXPECT_EQ(rect.y + rect.h, engine::Screen::height()) << "on the bottom edge";
  auto paper = frame.At(static_cast<int>(rect.x + rect.w - 4), static_cast<int>(rect.y + 4));
  EXPECT_GT(paper.r, 235);

  for (const char* scene :
       {game::kLevelSelectionScene, game::kMainMenuScene, game::kGameplayScene}) {
    SCOPED_TRACE(scene);
    engine::SceneManager::LoadScene(scene);
    for (int i = 0; i < 3; ++i) engine.Step(0.02f);
    EXPECT_EQ(game::AdsManager::instance.get(), manager);
    ASSERT_EQ(network.bannersOnScreen().size(), 1u);
    EXPECT_EQ(network.bannersOnScreen()[0], banner);
    engine::backend::DrawFrame(engine, frame);  // to look at by hand
    frame.WritePng(std::filesystem::temp_directory_path() /
                   (std::string("handline_banner_scene_") + scene + ".png"));
  }
  // The menu asks again every time it opens: the loaded banner is shown again, not reloaded.
  const size_t requests = network.requests().size();
  game::AdsManager::instance->showAdmobAdpativeBannerBottom();
  EXPECT_EQ(network.requests().size(), requests);
}

}  // namespace
}  // namespace adstest
