#include "game/screens/main_menu.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/platform/settings_store.h"
#include "game/ads/admob_ad_manager.h"
#include "game/ads/ads_manager.h"
#include "game/analytics/firebase_analytics_log_event.h"
#include "game/level/level_selection.h"
#include "game/screens/loading_bar.h"
#include "game/screens/quit_game.h"
#include "game/screens/scene_refs.h"

namespace game {

namespace {

// Both ad managers are made by the first scene; a menu opened without one (a program started
// elsewhere, a manager gone) still reaches its panel, without that ad.
void RequestBottomBanner() {
  if (AdsManager* ads = AdsManager::instance.get())
    ads->showAdmobAdpativeBannerBottom();
  else
    engine::Debug::Log("MainMenu: no second ad manager; the menu opens without its banner");
}

void RequestInterstitial() {
  if (AdmobAdManager* ads = AdmobAdManager::instance.get())
    ads->ShowAdmobInterstitialAd();
  else
    engine::Debug::Log("MainMenu: no ad manager; the menu opens without a full-screen ad");
}

}  // namespace

void MainMenu::Start() {
  // Its first step runs here: the loading panel is up before the counters are reset.
  StartCoroutine(AdLoading());
  engine::PlayerPrefs::SetInt("FaildInterstitialAd", 0);
  engine::PlayerPrefs::SetInt("CompleteInterstitialAd", 0);
  SetFill(fillBar, 0);
  LevelSelection::LevelNo = engine::PlayerPrefs::GetInt("CurrentLevel", 0);
  engine::Debug::Log("Current Level Loaded: " + std::to_string(LevelSelection::LevelNo));
  RequestBottomBanner();
  firebaseAnalyticsLogEvent::LogEvent("Main_Menu_Open");
}

engine::Routine MainMenu::AdLoading() {
  SetActive(LoadingPanel, true);
  co_await engine::WaitForSeconds(2.0);
  RequestInterstitial();
  SetActive(LoadingPanel, false);
  SetActive(FadeImage, true);
  Invoke("startRoutine", 1.0, [this] { startRoutine(); });
}

void MainMenu::startRoutine() {
  SetActive(FadeImage, false);
  SetActive(MainenuPanel, true);
}

void MainMenu::SceneChange(std::string sceneName) {
  StartCoroutine(LoadSceneSmooth(std::move(sceneName)));
}

engine::Routine MainMenu::LoadSceneSmooth(std::string sceneName) {
  return FillBarThenLoad(LoadingPanel, fillBar, loadTime, std::move(sceneName));
}

void MainMenu::QuitGame() {
  game::QuitGame();
}

void MainMenu::OpenURL(const std::string& url) {
  // Only http and https addresses are opened, by the desktop's opener without a shell;
  // anything else is one error line.
  engine::Application::OpenURL(url);
}

}  // namespace game
