// The gameplay scene "Vorba": what an editor would hold for it.
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/platform/settings_store.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/level/game_manager.h"
#include "game/level/reward_coins_manager.h"
#include "game/scenes/scenes.h"
#include "game/scenes/screen_services.h"
#include "game/scenes/ui_kit.h"
#include "game/ui/end_panel_placer.h"
#include "game/ui/panel_reveal_delay.h"
#include "game/ui/scene_fader.h"
#include "game/ui/ui_blink.h"
#include "game/ui/ui_pulse_effects.h"

namespace game {

namespace {

using engine::Color;
using engine::Vector2;

const Color kPanelColor{0.1f, 0.12f, 0.2f, 0.86f};
const Color kDimColor{0.05f, 0.06f, 0.1f, 0.35f};
const Color kCardColor{0.12f, 0.14f, 0.24f, 0.94f};
const Color kGreen{0.22f, 0.7f, 0.35f, 1};
const Color kBlue{0.2f, 0.5f, 0.9f, 1};
const Color kOrange{0.95f, 0.55f, 0.15f, 1};
const Color kPurple{0.55f, 0.35f, 0.85f, 1};
const Color kGrey{0.4f, 0.42f, 0.5f, 1};
const Color kWhite{1, 1, 1, 1};

// An editor binding of a button to an operation of the level controller.
std::function<void()> Call(GameManager& controller, void (GameManager::*operation)()) {
  return [target = engine::Ref<GameManager>(&controller), operation] {
    if (target) (target.get()->*operation)();
  };
}

// The rounded card of an end panel, kept compact so that the level's end state shows beside
// it; its children are laid out from its centre, and EndPanelPlacer puts it in the upper or
// the lower part of the screen, whichever leaves the end state in view.
engine::Transform& Card(engine::GameObject& panel, int stateChild) {
  auto& card = ui::Rect("Card", panel.transform(), {0.5f, 1}, {0, -150}, {480, 260});
  auto& placer = panel.AddComponent<EndPanelPlacer>();
  placer.card = card.GetComponent<engine::RectTransform2D>();
  placer.stateChild = stateChild;
  auto& image = card.AddComponent<engine::Image>();
  image.color = kCardColor;
  image.cornerRadius = 36;
  return card.transform();
}

// A full-screen dimmed panel with a message, shown by the controller.
engine::GameObject& MessagePanel(const char* name, engine::Transform& parent,
                                 const std::string& message) {
  auto& panel = ui::Panel(name, parent, kPanelColor);
  ui::Label("Message", panel.transform(), {0.5f, 0.5f}, {0, 0}, {460, 120}, message, 38, kWhite);
  panel.SetActive(false);
  return panel;
}

}  // namespace

void BuildGameplayScene(const GameContentRef& content) {
  // Camera: portrait, about 9 x 16 world units.
  auto& cameraObject = engine::NewGameObject("Main Camera");
  cameraObject.SetTag("MainCamera");
  cameraObject.transform().SetPosition({0, 0, -10});
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.orthographicSize = 8;
  camera.backgroundColor = Color(0.36f, 0.62f, 0.86f, 1);

  // The sky keeps its height (the camera's view) and stretches to the window's width.
  FittedBackground(content, "backdrop_sky", BGScreenMode::BGMode::StretchWidthOnly);

  auto& levelParent = engine::NewGameObject("LevelParent");

  auto& controllerObject = engine::NewGameObject("GameManager");
  auto& audio = controllerObject.AddComponent<engine::AudioSource>();
  audio.playOnAwake = false;
  auto& controller = controllerObject.AddComponent<GameManager>();
  controller.levelDataSO = content->levelList;
  controller.audioSource = &audio;
  controller.LoadingSound = content->loadingSound;
  controller.LevelParentFolder = &levelParent;
  controller.mainCamera = &camera;

  auto& canvas = ui::MakeCanvas("Canvas");
  auto& c = canvas.transform();
  std::vector<engine::GameObject*> leaving;  // the buttons that leave the level

  // The in-level interface.
  auto& inLevel = ui::Rect("UI", c, {0.5f, 0.5f}, {0, 0}, {540, 960});
  inLevel.GetComponent<engine::RectTransform2D>()->Stretch();
  auto& ul = inLevel.transform();
  auto& levelNumber =
      ui::Label("LevelNumber", ul, {0.5f, 1}, {0, -50}, {260, 60}, "Level", 40, kWhite);
  ui::Button("RestartButton", ul, {0, 1}, {70, -50}, {110, 64}, "Retry", kOrange,
             Call(controller, &GameManager::RestartLevel));
  leaving.push_back(&ui::Button("LevelsButton", ul, {0, 1}, {70, -124}, {110, 64}, "Levels", kBlue,
                                Call(controller, &GameManager::LoadLevelSelection)));
  // Above the bottom banner (at most 90 high), which stays on from the main menu on.
  auto& hint = ui::Button("HintButton", ul, {0, 0}, {100, 150}, {160, 76}, "Hint", kPurple,
                          Call(controller, &GameManager::HintButtonPressed));
  auto& shield = ui::Button("ShieldButton", ul, {1, 0}, {-100, 150}, {160, 76}, "Shield", kBlue,
                            Call(controller, &GameManager::ProtectionShield));

  // End panels: a card over the dimmed level, so the won or failed state shows around it.
  auto& complete = ui::Panel("CompletePanel", c, kDimColor);
  // A warm glow around the card that flashes and fades each time the panel opens; it goes
  // where the card goes.
  auto& flash = ui::Rect("Flash", complete.transform(), {0.5f, 1}, {0, -126}, {528, 308});
  auto& glow = flash.AddComponent<engine::Image>();
  glow.color = Color(1, 0.85f, 0.35f, 0);
  glow.cornerRadius = 60;
  glow.raycastTarget = false;
  flash.AddComponent<UIBlink>().blinkDuration = 0.8f;
  auto& cp = Card(complete, 1);
  complete.GetComponent<EndPanelPlacer>()->glow = flash.GetComponent<engine::RectTransform2D>();
  ui::Label("Title", cp, {0.5f, 0.5f}, {0, 88}, {450, 64}, "Level complete!", 44,
            Color(1, 0.9f, 0.3f, 1));
  auto& next = ui::Button("NextButton", cp, {0.5f, 0.5f}, {0, 0}, {300, 84}, "Next level", kGreen,
                          Call(controller, &GameManager::NextLevel));
  next.AddComponent<UIBubbleEffect>().scaleAmount = 0.06f;
  ui::Button("ReplayButton", cp, {0.5f, 0.5f}, {-150, -88}, {140, 64}, "Replay", kOrange,
             Call(controller, &GameManager::RestartLevel));
  leaving.push_back(&ui::Button("CompleteLevelsButton", cp, {0.5f, 0.5f}, {0, -88}, {140, 64},
                                "Levels", kBlue,
                                Call(controller, &GameManager::LoadLevelSelection)));
  leaving.push_back(&ui::Button("CompleteMenuButton", cp, {0.5f, 0.5f}, {150, -88}, {140, 64},
                                "Menu", kGrey, Call(controller, &GameManager::LoadMainMenu)));
  complete.SetActive(false);

  auto& fail = ui::Panel("FailPanel", c, kDimColor);
  // The hit that failed the level shows before the dimming and the card cover the level.
  fail.AddComponent<PanelRevealDelay>().delay = 0.6f;
  auto& fp = Card(fail, 2);
  ui::Label("Title", fp, {0.5f, 0.5f}, {0, 88}, {450, 64}, "Ouch! Try again", 44,
            Color(1, 0.45f, 0.4f, 1));
  ui::Button("RetryButton", fp, {0.5f, 0.5f}, {0, 0}, {300, 84}, "Retry", kOrange,
             Call(controller, &GameManager::RestartLevel));
  leaving.push_back(&ui::Button("FailLevelsButton", fp, {0.5f, 0.5f}, {-80, -88}, {150, 64},
                                "Levels", kBlue,
                                Call(controller, &GameManager::LoadLevelSelection)));
  leaving.push_back(&ui::Button("FailMenuButton", fp, {0.5f, 0.5f}, {80, -88}, {150, 64}, "Menu",
                                kGrey, Call(controller, &GameManager::LoadMainMenu)));
  fail.SetActive(false);

  // The coin total, kept at the top right and drawn over the end panels' dimming, so the
  // count-up of a won level's reward shows.
  // Wide enough for the largest total the store holds on one line, right-aligned under the
  // level number's row so a long total never runs into it.
  auto& coins = ui::Rect("Coins", c, {1, 1}, {-165, -112}, {300, 56});
  auto& coinLabel = ui::Label("TotalCoins", coins.transform(), {0.5f, 0.5f}, {0, 0}, {300, 56},
                              std::to_string(engine::PlayerPrefs::GetInt("TotalCash", 0)) + " $",
                              34, Color(1, 0.85f, 0.2f, 1));
  coinLabel.alignment = engine::TextAnchor::MiddleRight;
  coinLabel.wrap = false;
  auto& coinManager = coins.AddComponent<RewardCoinsManager>();
  coinManager.TotalCoins = &coinLabel;

  // Waiting panels: the ad break after an ending, and the rewarded-ad requests.
  auto& completeLoading = MessagePanel("CompleteLoadingPanel", c, "Well done! Loading...");
  auto& failLoading = MessagePanel("FailLoadingPanel", c, "Loading...");
  auto& adLoading = MessagePanel("AdLoadingPanel", c, "Loading a video...");
  auto& noReward = MessagePanel("NoRewardClaimedPanel", c, "No video right now. Try later!");
  auto& reward = MessagePanel("RewardClaimedPanel", c, "Reward unlocked!");

  controller.CompleteLoadingPanel = &completeLoading;
  controller.FailLoadingPanel = &failLoading;
  controller.UI = &inLevel;
  controller.HintButton = &hint;
  controller.ShieldButton = &shield;
  controller.CompletePanel = &complete;
  controller.FailPanel = &fail;
  controller.levelNumber = &levelNumber;
  controller.AdLoadingPanel = &adLoading;
  controller.NoRewardClaimedPanel = &noReward;
  controller.RewardClaimedPanel = &reward;

  // The fade over everything; the buttons that leave the level start its fade-out.
  auto& fader = SceneFade();
  for (engine::GameObject* button : leaving) FadeOutOn(fader, *button);
}

}  // namespace game
