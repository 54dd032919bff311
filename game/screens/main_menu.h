// The main menu's screen. Each opening resets the two ad-break counters, takes the stored
// current level as the level to play, asks the second ad manager for its bottom banner and
// sends "Main_Menu_Open"; meanwhile a loading panel shows for 2 s, a full-screen ad is asked
// for, a fade image shows for 1 s and then the menu panel. The bound controls change scene
// behind a filling bar, quit, or open a web address.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"

namespace game {

class MainMenu : public engine::Component {
 public:
  engine::Ref<engine::GameObject> MainenuPanel;
  engine::Ref<engine::GameObject> LoadingPanel;
  engine::Ref<engine::GameObject> FadeImage;
  engine::Ref<engine::Image> fillBar;
  float loadTime = 3.0f;

  void Start() override;

  // Bound in the scene.
  void SceneChange(std::string sceneName);
  void QuitGame();
  void OpenURL(const std::string& url);

 private:
  engine::Routine AdLoading();
  void startRoutine();
  engine::Routine LoadSceneSmooth(std::string sceneName);
};

}  // namespace game
