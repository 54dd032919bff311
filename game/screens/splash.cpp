/*
 * Sets up the opening picture and then acts only on bound controls. StartLoading runs
 * LoadSceneSmooth, which fills the bar over loadTime, requests the full-screen ad and loads the
 * scene after a short pause, while SceneChange loads at once with neither bar nor ad.
 */
#include "game/screens/splash.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "game/ads/admob_ad_manager.h"
#include "game/analytics/firebase_analytics_log_event.h"
#include "game/screens/quit_game.h"
#include "game/screens/scene_refs.h"

namespace game {

void Splash::Start() {
  SetActive(LoadingPanel, false);
  SetActive(FadeImage, true);
  SetFill(fillBar, 0);
  firebaseAnalyticsLogEvent::LogEvent("Splash_Scene_Open");
}

void Splash::SceneChange(const std::string& sceneName) {
  engine::SceneManager::LoadScene(sceneName);
}

void Splash::QuitGame() {
  game::QuitGame();
}

void Splash::StartLoading(std::string sceneName) {
  StartCoroutine(LoadSceneSmooth(std::move(sceneName)));
}

// The name is taken by value so that it lives in the routine itself; it is read again after
// several waits, when the caller's string may be gone.
engine::Routine Splash::LoadSceneSmooth(std::string sceneName) {
  SetActive(LoadingPanel, true);
  float t = 0;
  while (t < loadTime) {
    t += engine::Time::deltaTime();
    SetFill(fillBar, t / loadTime);
    co_await engine::WaitForNextFrame();
  }
  SetFill(fillBar, 1);
  // The manager is made by the first scene; without it the splash still moves on.
  if (AdmobAdManager* ads = AdmobAdManager::instance.get())
    ads->ShowAdmobInterstitialAd();
  else
    engine::Debug::Log("Splash: no ad manager; loading " + sceneName + " without an ad");
  // The wait is a fixed half second, not tied to the ad's end: the scene loads whether or not an
  // ad was shown.
  co_await engine::WaitForSeconds(0.5);
  engine::SceneManager::LoadScene(sceneName);
}

}  // namespace game
