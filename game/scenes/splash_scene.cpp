// "Splash": the game's name and hand over the sky; Play runs the loading bar to the menu,
// Levels goes to level selection at once, Quit ends the game.
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/scenes/front_end_kit.h"
#include "game/scenes/scenes.h"
#include "game/scenes/screen_services.h"
#include "game/scenes/ui_kit.h"
#include "game/screens/splash.h"

namespace game {

void BuildSplashScene(const GameContentRef& content) {
  front::Camera();
  front::Backdrop(content);
  auto& canvas = ui::MakeCanvas("Canvas");
  auto& c = canvas.transform();

  auto& screen = engine::NewGameObject("Splash");
  auto& splash = screen.AddComponent<Splash>();
  engine::Ref<Splash> target(&splash);

  // The fade image: the logo, shown on the first frame.
  auto& fade = ui::Rect("FadeImage", c, {0.5f, 0.5f}, {0, 0}, {540, 960});
  fade.GetComponent<engine::RectTransform2D>()->Stretch();
  auto& f = fade.transform();
  front::Title("Title", f, {0.5f, 0.5f}, {0, 250}, "handline", 84);
  ui::Label("Tagline", f, {0.5f, 0.5f}, {0, 170}, {520, 50}, "Reach around. Grab. Pull home.", 26,
            engine::Color(1, 1, 1, 0.9f));
  if (auto hand = front::ContentSprite(content, "hand_classic"))
    front::SpriteImage("Hand", f, {0.5f, 0.5f}, {0, 10}, {200, 200}, hand);
  fade.SetActive(false);

  // The start trigger: one run of the bar, so the button goes once tapped.
  auto& play = ui::Button("PlayButton", c, {0.5f, 0.5f}, {0, -190}, {300, 100}, "Play",
                          front::kGreen, [] {});
  play.GetComponent<engine::Button>()->RemoveAllListeners();
  play.GetComponent<engine::Button>()->AddListener(
      [target, self = engine::Ref<engine::GameObject>(&play)] {
        if (!target) return;
        if (self) self->SetActive(false);
        target->StartLoading(kMainMenuScene);
      });
  // Straight to the levels, at once (no bar, no ad).
  ui::Button("LevelsButton", c, {0.5f, 0}, {-110, 150}, {190, 70}, "Levels", front::kBlue,
             [target] {
               if (target) target->SceneChange(kLevelSelectionScene);
             });
  ui::Button("QuitButton", c, {0.5f, 0}, {110, 150}, {190, 70}, "Quit", front::kGrey, [target] {
    if (target) target->QuitGame();
  });

  auto bar = front::LoadingPanel(c, "Loading...");
  splash.LoadingPanel = bar.panel;
  splash.FadeImage = &fade;
  splash.fillBar = bar.fillBar;
  SceneFade();
}

}  // namespace game
