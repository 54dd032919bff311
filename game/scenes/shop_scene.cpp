// "Shop": one button per hand skin of content/hands.json, in that order, each showing its
// hand, with the selected marker as child 1; the three panels of a rewarded choice.
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/rect_transform.h"
#include "game/scenes/front_end_kit.h"
#include "game/scenes/scenes.h"
#include "game/scenes/screen_services.h"
#include "game/scenes/ui_kit.h"
#include "game/screens/shop_manager.h"

namespace game {

// `content` is dereferenced below, so it must be set; its `hands` may be missing, which gives a
// shop with no hand buttons.
void BuildShopScene(const GameContentRef& content) {
  front::Camera();
  front::Backdrop(content);
  auto& canvas = ui::MakeCanvas("Canvas");
  auto& c = canvas.transform();
  front::Title("Title", c, {0.5f, 1}, {0, -80}, "Hands", 64);
  ui::Label("Subtitle", c, {0.5f, 1}, {0, -150}, {500, 50}, "Watch a video to wear a hand", 28,
            engine::Color(1, 1, 1, 0.9f));

  auto& screen = engine::NewGameObject("ShopManager");
  auto& shop = screen.AddComponent<ShopManager>();
  engine::Ref<ShopManager> target(&shop);

  // Three columns take 3 * 150 + 2 * 16 = 482 of the 500 width, and three rows take 3 * 180 + 2 *
  // 18 = 576 of the 580 height, so nine hands fill the area.
  auto& grid = ui::Rect("HandGrid", c, {0.5f, 0}, {0, 500}, {500, 580});
  auto& layout = grid.AddComponent<engine::GridLayoutGroup>();
  layout.cellSize = {150, 180};
  layout.spacing = {16, 18};
  layout.columns = 3;
  auto& g = grid.transform();
  // The conditional yields a temporary vector, which this reference keeps alive until the function
  // ends.
  const auto& skins =
      content->hands ? content->hands->HandsSprites : std::vector<engine::SpriteRef>{};
  for (size_t i = 0; i < skins.size(); ++i) {
    // A fresh constant for each pass, captured by value, so every button keeps its own index; the
    // object name counts from 1, so index 0 is "Hand 1".
    const int index = static_cast<int>(i);
    std::string name = "Hand " + std::to_string(index + 1);
    // The empty caption still creates the caption child, which keeps the marker at index 1.
    auto& button = ui::Button(name.c_str(), g, {0.5f, 1}, {0, 0}, {150, 180}, "", front::kCard,
                              [target, index] {
                                if (target) target->SelectHand(index);
                              });
    // Replaces the kit's radius, which would be 180 * 0.3 = 54 at this height.
    button.GetComponent<engine::Image>()->cornerRadius = 28;
    auto& b = button.transform();
    // The caption of the kit's button is child 0; the hand goes inside it, under the marker.
    front::SpriteImage("Skin", b.GetChild(0)->transform(), {0.5f, 0.5f}, {0, 14}, {120, 120},
                       skins[i]);
    auto& marker = ui::Rect("Selected", b, {0.5f, 0}, {0, 22}, {130, 36});
    auto& badge = marker.AddComponent<engine::Image>();
    badge.color = front::kGold;
    badge.cornerRadius = 18;
    // The badge lies over the button and must not catch the taps meant for it.
    badge.raycastTarget = false;
    ui::Label("Text", marker.transform(), {0.5f, 0.5f}, {0, 0}, {130, 36}, "\u2713 Wearing", 20,
              engine::Color(0.35f, 0.2f, 0.02f, 1))
        .wrap = false;
    marker.SetActive(false);
    // Added in loop order, so a button's place in this list equals the index its tap passes to
    // `SelectHand`.
    shop.ShopButtons.emplace_back(&button);
  }
  // Run once all the cells exist, so they have their places before the first layout pass.
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(
      *grid.GetComponent<engine::RectTransform2D>());

  auto& back = ui::Button("BackButton", c, {0, 0}, {110, 140}, {170, 70}, "Back", front::kOrange,
                          [] { engine::SceneManager::LoadScene(kMainMenuScene); });

  shop.AdLoadingPanel = &front::MessagePanel("AdLoadingPanel", c, "Loading a video...");
  shop.NoRewardClaimedPanel =
      &front::MessagePanel("NoRewardClaimedPanel", c, "No video right now. Try later!");
  shop.RewardClaimedPanel = &front::MessagePanel("RewardClaimedPanel", c, "Your new hand is on!");
  // The fade is bound after the scene load, so a tap requests the menu first and then starts the
  // fade.
  FadeOutOn(SceneFade(), back);
}

}  // namespace game
