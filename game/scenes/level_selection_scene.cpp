// "LevelSelection": a grid of level buttons made from the level list by the button
// generator, each with its played star (child 1), its lock (child 2) and, on the lock, an
// unlock button that offers a rewarded video. Only the first level is open by the scene.
#include <string>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/scenes/front_end_kit.h"
#include "game/scenes/scenes.h"
#include "game/scenes/screen_services.h"
#include "game/scenes/ui_kit.h"
#include "game/screens/level_selection.h"
#include "game/screens/level_ui_editor.h"
#include "game/screens/level_unlock_offer.h"
#include "game/ui/scene_fader.h"
#include "game/ui/ui_pulse_effects.h"

namespace game {

namespace {

using engine::Color;
using engine::Vector2;

constexpr Vector2 kCell{120, 120};

engine::Image& Shape(const char* name, engine::Transform& parent, Vector2 position, Vector2 size,
                     Color color, float radius) {
  auto& go = ui::Rect(name, parent, {0.5f, 0.5f}, position, size);
  auto& image = go.AddComponent<engine::Image>();
  image.color = color;
  image.cornerRadius = radius;
  image.raycastTarget = false;
  return image;
}

// One level button: caption with the number (child 0), played star (child 1), lock (child 2).
engine::GameObject& LevelButtonTemplate(engine::Transform* parent) {
  auto& button = engine::NewGameObject("LevelButton", parent);
  button.AddComponent<engine::RectTransform2D>().Place({0.5f, 1}, {0, 0}, kCell);
  auto& image = button.AddComponent<engine::Image>();
  image.color = front::kBlue;
  image.cornerRadius = 28;
  // Locked until the screen opens it (or the scene does, for the first level).
  button.AddComponent<engine::Button>().interactable = false;
  auto& b = button.transform();

  // The caption takes the generated "Level N"; the big number sits inside it, under the lock.
  auto& caption =
      ui::Label("Caption", b, {0.5f, 0.5f}, {0, -38}, {116, 30}, "Level", 19, front::kWhite);
  caption.wrap = false;
  ui::Label("Number", caption.transform(), {0.5f, 0.5f}, {0, 52}, {116, 64}, "", 50, front::kWhite)
      .wrap = false;

  auto& star = ui::Rect("Played", b, {1, 1}, {-12, -12}, {40, 40});
  auto& starImage = star.AddComponent<engine::Image>();
  starImage.color = front::kGold;
  starImage.cornerRadius = 20;
  starImage.raycastTarget = false;
  ui::Label("Mark", star.transform(), {0.5f, 0.5f}, {0, 1}, {40, 40}, "\u2605", 26,
            Color(0.55f, 0.3f, 0.05f, 1));
  star.SetActive(false);

  auto& lock = ui::Rect("Lock", b, {0.5f, 0.5f}, {0, 0}, kCell);
  auto& lockImage = lock.AddComponent<engine::Image>();
  lockImage.color = Color(0.16f, 0.18f, 0.28f, 0.78f);
  lockImage.cornerRadius = 28;
  auto& l = lock.transform();
  // A padlock in the corner: the shackle (a ring) above the body.
  Shape("Shackle", l, {-38, 44}, {22, 26}, Color(0.75f, 0.78f, 0.85f, 1), 10);
  Shape("ShackleHole", l, {-38, 42}, {11, 18}, Color(0.2f, 0.24f, 0.4f, 1), 5);
  Shape("Body", l, {-38, 28}, {32, 22}, Color(0.95f, 0.75f, 0.25f, 1), 5);
  Shape("Keyhole", l, {-38, 29}, {5, 9}, Color(0.4f, 0.28f, 0.05f, 1), 2);
  ui::Button("Unlock", l, {0.5f, 0.5f}, {0, -34}, {104, 38}, "\u25B6 Unlock", front::kPurple,
             [] {});
  return button;
}

}  // namespace

void BuildLevelSelectionScene(const GameContentRef& content) {
  front::Camera();
  front::Backdrop(content);
  auto& canvas = ui::MakeCanvas("Canvas");
  auto& c = canvas.transform();
  front::Title("Title", c, {0.5f, 1}, {0, -80}, "Levels", 64);

  const int count = static_cast<int>(content->levels.size());
  auto& grid = ui::Rect("LevelGrid", c, {0.5f, 0}, {0, 515}, {510, 610});
  auto& layout = grid.AddComponent<engine::GridLayoutGroup>();
  layout.cellSize = kCell;
  layout.spacing = {14, 16};
  layout.columns = count > 20 ? 5 : 4;

  auto& screen = engine::NewGameObject("LevelSelection");
  auto& selection = screen.AddComponent<LevelSelection>();
  selection.NextScene = kGameplayScene;
  selection.PreviousScene = kMainMenuScene;
  auto& offer = screen.AddComponent<LevelUnlockOffer>();
  offer.levelSelection = &selection;

  // The generator lays the buttons out from the level list, as in the editor.
  auto& generator = screen.AddComponent<LevelUIEditor>();
  generator.buttonPrefab = std::make_shared<engine::Template>(
      "LevelButton",
      [](engine::Transform* parent) -> engine::GameObject& { return LevelButtonTemplate(parent); });
  generator.contentParent = &grid.transform();
  generator.totalLevels = count;
  generator.EditModeUpdate();

  // What an editor then sets by hand: the lists, the bindings, the first level open.
  engine::Ref<LevelSelection> target(&selection);
  engine::Ref<LevelUnlockOffer> unlocker(&offer);
  for (int i = 0; i < grid.transform().childCount(); ++i) {
    auto& button = grid.transform().GetChild(i)->gameObject();
    selection.LevelButton.emplace_back(&button);
    selection.PlayedIcon.emplace_back(&button.transform().GetChild(1)->gameObject());
    button.transform().GetChild(0)->GetChild(0)->gameObject().GetComponent<engine::Text>()->text =
        std::to_string(i + 1);
    button.GetComponent<engine::Button>()->AddListener([target, i] {
      if (target) target->SelectLevel(i);
    });
    auto& unlock = button.transform().GetChild(2)->GetChild(4)->gameObject();
    unlock.SetName("Unlock " + std::to_string(i + 1));
    unlock.GetComponent<engine::Button>()->RemoveAllListeners();
    unlock.GetComponent<engine::Button>()->AddListener([unlocker, i] {
      if (unlocker) unlocker->Offer(i);
    });
    unlock.AddComponent<UIBubbleEffect>().scaleAmount = 0.06f;
  }
  if (!selection.LevelButton.empty()) {
    auto& first = *selection.LevelButton.front();
    first.GetComponent<engine::Button>()->interactable = true;
    first.transform().GetChild(2)->gameObject().SetActive(false);
  }

  auto& back =
      ui::Button("BackButton", c, {0, 0}, {110, 140}, {170, 70}, "Back", front::kOrange, [target] {
        if (target) target->Back();
      });

  offer.AdLoadingPanel = &front::MessagePanel("AdLoadingPanel", c, "Loading a video...");
  offer.NoRewardClaimedPanel =
      &front::MessagePanel("NoRewardClaimedPanel", c, "No video right now. Try later!");
  offer.OfflinePanel =
      &front::MessagePanel("OfflinePanel", c, "Connect to the internet to unlock levels");

  // The screen is left by Back and by a level's button.
  auto& fader = SceneFade();
  FadeOutOn(fader, back);
  for (const auto& button : selection.LevelButton)
    if (button) FadeOutOn(fader, *button);
}

}  // namespace game
