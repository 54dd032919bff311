/*
 * Builds the two switches as buttons that each hold a pair of same-sized looks, of which one is
 * active at a time. The manager picks the look by child index, so the order of creation is a
 * contract with it. Taps go through a reference that is tested first, so a tap after the manager
 * is gone does nothing.
 */
#include "game/scenes/settings_switches.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/scenes/ui_kit.h"

namespace game {

namespace {

using engine::Color;

// Shared by the button and both looks, so either look covers the whole tap area; half the height,
// 42, rounds the ends fully.
constexpr engine::Vector2 kSwitchSize{320, 84};

// One look of a switch: a rounded pill with its caption, filling the button.
void Look(const char* name, engine::Transform& button, const std::string& caption, Color color) {
  auto& look = ui::Rect(name, button, {0.5f, 0.5f}, {0, 0}, kSwitchSize);
  auto& image = look.AddComponent<engine::Image>();
  image.color = color;
  image.cornerRadius = kSwitchSize.y * 0.5f;
  auto& text = ui::Label("Caption", look.transform(), {0.5f, 0.5f}, {0, 0}, kSwitchSize, caption,
                         32, Color(1, 1, 1, 1));
  text.wrap = false;
}

engine::GameObject& Switch(const char* name, engine::Transform& panel, engine::Vector2 at,
                           const std::string& offCaption, Color offColor,
                           const std::string& onCaption, Color onColor) {
  auto& button = ui::Rect(name, panel, {0.5f, 0.5f}, at, kSwitchSize);
  button.AddComponent<engine::Button>();
  Look("OffLook", button.transform(), offCaption, offColor);
  // Must be made second: the manager reads child 0 as off and child 1 as on.
  Look("OnLook", button.transform(), onCaption, onColor);
  // Until the manager's first frame shows the stored state.
  button.transform().GetChild(1)->gameObject().SetActive(false);
  return button;
}

}  // namespace

AudioToggleManager& BuildAudioSwitches(engine::Transform& panel, engine::Vector2 musicAt,
                                       engine::Vector2 vibrateAt) {
  const Color green{0.22f, 0.7f, 0.35f, 1}, grey{0.42f, 0.44f, 0.52f, 1};
  // Music: child 0 while playing, child 1 while muted. Vibration: child 0 while off.
  auto& music = Switch(kMusicSwitch, panel, musicAt, "Music: on", green, "Music: off", grey);
  // Colours are swapped against the music switch, because "on" means muted there and enabled here.
  auto& vibrate =
      Switch(kVibrateSwitch, panel, vibrateAt, "Vibration: off", grey, "Vibration: on", green);
  // The buttons are assigned after the component is added; its `Start` reads them on the first
  // frame.
  auto& manager = panel.gameObject().AddComponent<AudioToggleManager>();
  manager.MusicButton = &music;
  manager.VibrateButton = &vibrate;
  engine::Ref<AudioToggleManager> target(&manager);
  music.GetComponent<engine::Button>()->AddListener([target] {
    if (target) target->ToggleMusic();
  });
  vibrate.GetComponent<engine::Button>()->AddListener([target] {
    if (target) target->ToggleVibrate();
  });
  return manager;
}

}  // namespace game
