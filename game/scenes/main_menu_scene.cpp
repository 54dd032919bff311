// "MainMenu": Play, Levels, Shop, Settings, Privacy (a web page) and Quit on the menu panel,
// which the screen shows 3 s after it opens.
#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"
#include "game/scenes/front_end_kit.h"
#include "game/scenes/scenes.h"
#include "game/scenes/screen_services.h"
#include "game/scenes/settings_switches.h"
#include "game/scenes/ui_kit.h"
#include "game/screens/main_menu.h"
#include "game/ui/ui_pulse_effects.h"

namespace game {

namespace {

using engine::Color;

// An editor binding of a button to an operation of the menu.
template <class F>
std::function<void()> Call(MainMenu& menu, F operation) {
  // The handler keeps a Ref and tests it on each click, so a click that finds the menu gone does
  // nothing. A captured plain reference could not be tested that way.
  return [target = engine::Ref<MainMenu>(&menu), operation] {
    if (target) operation(*target);
  };
}

// The value to set is fixed when the button is bound, so this is no toggle: the Settings button
// passes true, Close passes false, and a repeated click leaves the panel as it is.
std::function<void()> Show(engine::GameObject& object, bool active) {
  return [target = engine::Ref<engine::GameObject>(&object), active] {
    if (target) target->SetActive(active);
  };
}

}  // namespace

void BuildMainMenuScene(const GameContentRef& content) {
  front::Camera();
  front::Backdrop(content);
  auto& canvas = ui::MakeCanvas("Canvas");
  auto& c = canvas.transform();

  auto& screen = engine::NewGameObject("MainMenu");
  auto& menu = screen.AddComponent<MainMenu>();

  auto& panel = ui::Rect("MainenuPanel", c, {0.5f, 0.5f}, {0, 0}, {540, 960});
  panel.GetComponent<engine::RectTransform2D>()->Stretch();
  auto& p = panel.transform();
  front::Title("Title", p, {0.5f, 1}, {0, -130}, "handline", 80);
  // The picture is optional. Without the sprite the block is skipped, and nothing else moves,
  // because the title and the buttons stand at fixed offsets rather than in a layout.
  if (auto hand = front::ContentSprite(content, "hand_classic"))
    front::SpriteImage("Hand", p, {0.5f, 1}, {0, -280}, {150, 150}, hand);
  ui::Button("PlayButton", p, {0.5f, 0.5f}, {0, 60}, {320, 110}, "Play", front::kGreen,
             Call(menu, [](MainMenu& m) { m.SceneChange(kGameplayScene); }))
      .AddComponent<UIJellyEffect>();
  ui::Button("LevelsButton", p, {0.5f, 0.5f}, {0, -70}, {320, 90}, "Levels", front::kBlue,
             Call(menu, [](MainMenu& m) { m.SceneChange(kLevelSelectionScene); }));
  ui::Button("ShopButton", p, {0.5f, 0.5f}, {0, -180}, {320, 90}, "Hands", front::kPurple,
             Call(menu, [](MainMenu& m) { m.SceneChange(kShopScene); }));

  // Made before the Settings button, whose handler needs a reference to it. It hangs on the canvas
  // and not on the menu panel, so switching one of the two leaves the other as it was.
  auto& settings = ui::Panel("SettingsPanel", c, front::kShade);
  // The bottom row places 150-wide buttons at x = -170, 0 and 170, which leaves gaps of 20 and
  // spans 490 of the 540 design width. A wider button needs new offsets for its neighbours too.
  ui::Button("SettingsButton", p, {0.5f, 0}, {-170, 150}, {150, 70}, "Settings", front::kGrey,
             Show(settings, true));
  ui::Button("PrivacyButton", p, {0.5f, 0}, {0, 150}, {150, 70}, "Privacy", front::kGrey,
             Call(menu, [](MainMenu& m) { m.OpenURL(kPrivacyPolicyUrl); }));
  ui::Button("QuitButton", p, {0.5f, 0}, {170, 150}, {150, 70}, "Quit", front::kRed,
             Call(menu, [](MainMenu& m) { m.QuitGame(); }));
  panel.SetActive(false);

  // Settings: the music and vibration switches go into "SettingsContent".
  auto& card = front::Card("Card", settings.transform(), {0.5f, 0.5f}, {0, 0}, {440, 520});
  auto& k = card.transform();
  ui::Label("Title", k, {0.5f, 1}, {0, -60}, {400, 70}, "Settings", 48, front::kWhite);
  auto& switches = ui::Rect("SettingsContent", k, {0.5f, 0.5f}, {0, 10}, {400, 280});
  BuildAudioSwitches(switches.transform(), {0, 60}, {0, -60});
  ui::Button("CloseSettingsButton", k, {0.5f, 0}, {0, 70}, {220, 80}, "Close", front::kOrange,
             Show(settings, false));
  settings.SetActive(false);

  // The fade image: a moment of the logo between the loading panel and the menu.
  auto& fade = ui::Panel("FadeImage", c, Color(0.1f, 0.16f, 0.32f, 0.6f));
  front::Title("Logo", fade.transform(), {0.5f, 0.5f}, {0, 60}, "handline", 84);
  fade.SetActive(false);

  auto bar = front::LoadingPanel(c, "Loading...");
  bar.panel->SetActive(false);

  // The screen works on the objects handed over here. The settings panel is not among them,
  // because its two buttons switch it directly through Show.
  menu.MainenuPanel = &panel;
  menu.LoadingPanel = bar.panel;
  menu.FadeImage = &fade;
  menu.fillBar = bar.fillBar;
  // The returned fader is not used: no button here is bound with FadeOutOn, so Play, Levels and
  // Hands leave through SceneChange alone.
  SceneFade();
}

}  // namespace game
