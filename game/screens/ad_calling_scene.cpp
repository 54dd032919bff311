#include "game/screens/ad_calling_scene.h"

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "game/analytics/firebase_analytics_log_event.h"
#include "game/screens/loading_bar.h"
#include "game/screens/scene_refs.h"

namespace game {

void AdCallingScene::Start() {
  SetActive(LoadingPanel, false);
  SetFill(fillBar, 0);
  // Its first step runs here, so a zero load time requests "Splash" before the event goes out.
  StartCoroutine(LoadSceneSmooth("Splash"));
  firebaseAnalyticsLogEvent::LogEvent("Enter_in_Game");
}

void AdCallingScene::SceneChange(std::string sceneName) {
  StartCoroutine(LoadSceneSmooth(std::move(sceneName)));
}

engine::Routine AdCallingScene::LoadSceneSmooth(std::string sceneName) {
  return FillBarThenLoad(LoadingPanel, fillBar, loadTime, std::move(sceneName));
}

}  // namespace game
