// The splash screen: shows its fade image and sends "Splash_Scene_Open" on its first frame,
// then waits for a bound control: an immediate scene change, quitting, or the scene's start
// trigger, which runs the loading bar that ends with a full-screen ad request.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"

namespace game {

class Splash : public engine::Component {
 public:
  engine::Ref<engine::GameObject> LoadingPanel;
  engine::Ref<engine::GameObject> FadeImage;
  engine::Ref<engine::Image> fillBar;
  float loadTime = 3.0f;

  void Start() override;

  // Bound in the scene.
  void SceneChange(const std::string& sceneName);
  void QuitGame();
  // The scene's start trigger: runs the loading routine towards `sceneName`.
  void StartLoading(std::string sceneName);

 private:
  engine::Routine LoadSceneSmooth(std::string sceneName);
};

}  // namespace game
