// The first scene: the persistent services and the opening loading bar towards "Splash".
#include "engine/core/engine.h"
#include "game/scenes/front_end_kit.h"
#include "game/scenes/scenes.h"
#include "game/scenes/screen_services.h"
#include "game/scenes/ui_kit.h"
#include "game/screens/ad_calling_scene.h"

namespace game {

void BuildStartScene(const GameContentRef& content) {
  BuildPersistentServices(engine::Engine::current(), content);
  front::Camera();
  front::Backdrop(content);
  auto& canvas = ui::MakeCanvas("Canvas");
  auto bar = front::LoadingPanel(canvas.transform(), "Getting the hand ready...");

  auto& screen = engine::NewGameObject("AdCallingScene");
  auto& calling = screen.AddComponent<AdCallingScene>();
  calling.LoadingPanel = bar.panel;
  calling.fillBar = bar.fillBar;
  SceneFade();
}

}  // namespace game
