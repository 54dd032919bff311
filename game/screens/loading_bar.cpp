/*
 * Adds up game time frame by frame and shows it as a share of loadTime; a missing panel or bar is
 * skipped and the scene still loads.
 */
#include "game/screens/loading_bar.h"

#include "engine/core/engine.h"
#include "game/screens/scene_refs.h"

namespace game {

engine::Routine FillBarThenLoad(engine::Ref<engine::GameObject> panel,
                                engine::Ref<engine::Image> bar, float loadTime,
                                std::string sceneName) {
  SetActive(panel, true);
  float t = 0;
  // A loadTime of 0 never enters the loop, so the division by it is not reached.
  while (t < loadTime) {
    t += engine::Time::deltaTime();
    SetFill(bar, t / loadTime);
    co_await engine::WaitForNextFrame();
  }
  SetFill(bar, 1);
  engine::SceneManager::LoadScene(sceneName);
}

}  // namespace game
