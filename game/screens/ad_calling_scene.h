// The first scene's screen: sends "Enter_in_Game", fills its loading bar over `loadTime`
// seconds of game time and loads "Splash".
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"

namespace game {

class AdCallingScene : public engine::Component {
 public:
  engine::Ref<engine::GameObject> LoadingPanel;
  engine::Ref<engine::Image> fillBar;
  float loadTime = 3.0f;

  void Start() override;

  // Bound in the scene: fills the bar again and loads `sceneName` when it is full.
  void SceneChange(std::string sceneName);

 private:
  engine::Routine LoadSceneSmooth(std::string sceneName);
};

}  // namespace game
