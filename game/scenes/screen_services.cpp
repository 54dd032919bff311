/*
 * Supplies the pieces that several scenes share: a music player and a connection guard, each made
 * only while no instance exists, and helpers for a fitted background and a fade. A scene calls
 * SceneFade for its fader and then passes that fader to FadeOutOn for the buttons that should
 * start it. An asset that fails to load is logged and building goes on without it.
 */
#include "game/scenes/screen_services.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/scenes/ui_kit.h"
#include "game/screens/internet_checking.h"
#include "game/screens/music_manager.h"
#include "game/ui/scene_fader.h"

namespace game {

namespace {

using engine::Color;

// Above every scene's interface; the guard's panel above the fader, so it shows while a
// frozen clock holds a fade.
constexpr int kFaderCanvasOrder = 90;
constexpr int kGuardCanvasOrder = 100;

const Color kWhite{1, 1, 1, 1};

void BuildMusicPlayer(const GameContentRef& content) {
  auto& go = engine::NewGameObject(kMusicPlayerObject);
  go.SetTag("music");
  auto& source = go.AddComponent<engine::AudioSource>();
  source.loop = true;
  source.playOnAwake = true;
  source.volume = 0.6f;
  // Content may be null, as it is by default in BuildPersistentServices. The player is then still
  // made, only without a clip, and the same holds when loading the clip fails.
  if (content && content->assets) {
    auto clip = content->assets->Clip(kMenuMusicClip, (content->root / "sounds").string(), "");
    if (clip)
      source.clip = clip.value();
    else
      engine::Debug::LogError(clip.error().text());
  }
  go.AddComponent<MusicManager>().audioSource = &source;
}

void BuildGuard() {
  auto& go = ui::MakeCanvas(kGuardObject, kGuardCanvasOrder);
  // The guard sits on the canvas object and not on the panel, so hiding the panel does not
  // deactivate the guard that has to show it again.
  auto& guard = go.AddComponent<InternetChecking>();
  auto& panel = ui::Panel(kGuardPanelObject, go.transform(), Color(0.04f, 0.05f, 0.09f, 0.82f));
  auto& card = ui::Rect("Card", panel.transform(), {0.5f, 0.5f}, {0, 0}, {460, 460});
  auto& cardImage = card.AddComponent<engine::Image>();
  cardImage.color = Color(0.12f, 0.14f, 0.24f, 0.97f);
  cardImage.cornerRadius = 36;
  auto& c = card.transform();
  ui::Label("Title", c, {0.5f, 0.5f}, {0, 150}, {420, 70}, "No internet", 46,
            Color(1, 0.75f, 0.3f, 1));
  auto& note = ui::Label("Message", c, {0.5f, 0.5f}, {0, 55}, {400, 100},
                         "The game waits until your device is back online.", 28, kWhite);
  note.bold = false;
  // Both buttons copy this Ref and test it on each click, so they do nothing once the guard is
  // gone.
  engine::Ref<InternetChecking> target(&guard);
  ui::Button(kGuardRetryButton, c, {0.5f, 0.5f}, {0, -60}, {300, 86}, "Retry",
             Color(0.22f, 0.7f, 0.35f, 1), [target] {
               if (target) target->RetryConnection();
             });
  ui::Button(kGuardWifiButton, c, {0.5f, 0.5f}, {0, -165}, {300, 76}, "Wi-Fi settings",
             Color(0.2f, 0.5f, 0.9f, 1), [target] {
               if (target) target->TurnOnData();
             });
  // Shown by the guard only; it hides it only after showing it itself.
  panel.SetActive(false);
  guard.InternetPanel = &panel;
}

}  // namespace

void BuildScreenServices(const GameContentRef& content) {
  // The two services are tested separately, so a call creates just the one that is lacking, and a
  // further call while both live creates nothing.
  if (!MusicManager::instance) BuildMusicPlayer(content);
  if (!InternetChecking::instance) BuildGuard();
}

// Returns null when there is no content or the sprite fails to load. Both checks come before the
// object is created, so a failure leaves no empty "Background" in the scene.
engine::GameObject* FittedBackground(const GameContentRef& content, const std::string& sprite,
                                     std::optional<BGScreenMode::BGMode> mode) {
  if (!content || !content->assets) return nullptr;
  auto loaded = content->assets->Sprite(sprite, (content->root / "sprites").string(), "");
  if (!loaded) {
    engine::Debug::LogError(loaded.error().text());
    return nullptr;
  }
  auto& go = engine::NewGameObject("Background");
  auto& renderer = go.AddComponent<engine::SpriteRenderer>();
  renderer.sprite = loaded.value();
  renderer.sortingLayerName = "Background";
  renderer.sortingOrder = -100;
  // With a mode, BGScreenMode does the fitting, as for the gameplay sky with StretchWidthOnly;
  // without one, StretchBGToScreen does. The object gets one of them, never both.
  if (mode)
    go.AddComponent<BGScreenMode>().mode = *mode;
  else
    go.AddComponent<StretchBGToScreen>();
  return &go;
}

// Each call makes a new canvas and fader, so a scene calls this once and reuses the result for all
// its buttons.
SceneFader& SceneFade() {
  auto& canvas = ui::MakeCanvas("FaderCanvas", kFaderCanvasOrder);
  auto& image = ui::Panel("SceneFader", canvas.transform(), Color(0.03f, 0.04f, 0.08f, 1));
  auto* picture = image.GetComponent<engine::Image>();
  picture->raycastTarget = false;  // transparent or not, it never swallows a tap
  auto& fader = image.AddComponent<SceneFader>();
  fader.fadeImage = picture;
  fader.fadeDuration = 0.6f;
  return fader;
}

void FadeOutOn(SceneFader& fader, engine::GameObject& button) {
  auto* binding = button.GetComponent<engine::Button>();
  // An object without a Button component is passed over silently.
  if (!binding) return;
  // The fade is added beside the action the button already has, so one click on a level button
  // both selects the level and starts the fade.
  binding->AddListener([fade = engine::Ref<SceneFader>(&fader)] {
    if (fade) fade->StartFadeOut();
  });
}

}  // namespace game
