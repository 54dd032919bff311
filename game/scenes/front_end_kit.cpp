/*
 * Builds front-end screen pieces from the ui helpers, the larger ones out of the smaller:
 * LoadingPanel writes its logo through Title, MessagePanel gets its box from Card, and Backdrop
 * makes its clouds with ContentSprite and SpriteImage. The functions keep no state between calls.
 * Those that return something hand back references or pointers to objects already placed in the
 * scene, through which the caller shows a panel or drives the bar.
 */
#include "game/scenes/front_end_kit.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/scenes/screen_services.h"
#include "game/scenes/ui_kit.h"

namespace game::front {

using engine::Color;
using engine::Vector2;

void Camera(Color sky) {
  auto& go = engine::NewGameObject("Main Camera");
  go.SetTag("MainCamera");
  go.transform().SetPosition({0, 0, -10});
  auto& camera = go.AddComponent<engine::Camera>();
  camera.orthographicSize = 8;
  camera.backgroundColor = sky;
}

engine::SpriteRef ContentSprite(const GameContentRef& content, const std::string& name) {
  // Without content or its assets the result is null with no error line; a sprite that fails to
  // load is logged first. Callers test for null, as Backdrop does.
  if (!content || !content->assets) return nullptr;
  auto sprite = content->assets->Sprite(name, "front end", name);
  if (!sprite) {
    engine::Debug::LogError(sprite.error().text());
    return nullptr;
  }
  return sprite.value();
}

engine::Image& SpriteImage(const char* name, engine::Transform& parent, Vector2 anchor,
                           Vector2 position, Vector2 size, engine::SpriteRef sprite) {
  auto& go = ui::Rect(name, parent, anchor, position, size);
  auto& image = go.AddComponent<engine::Image>();
  image.sprite = std::move(sprite);
  // The picture is decoration, so it must not catch touches meant for controls.
  image.raycastTarget = false;
  return image;
}

void Backdrop(const GameContentRef& content) {
  // The sky's bands stretched over the whole view, whatever the window's shape.
  FittedBackground(content, "backdrop_menu", std::nullopt);
  // The order of -10 is what puts this canvas below the screen's own.
  auto& canvas = ui::MakeCanvas("Backdrop", -10);
  auto& c = canvas.transform();
  // Soft hills at the bottom, a pale sun, clouds drifting across.
  struct Disc {
    Vector2 at, size;
    Color color;
  };
  // Positions are measured from the bottom left corner, so the hills sit near y 0 and the sun high
  // up at 935.
  const Disc discs[] = {
      {{-120, 60}, {520, 360}, Color(0.42f, 0.75f, 0.45f, 1)},
      {{220, 30}, {560, 300}, Color(0.33f, 0.66f, 0.38f, 1)},
      {{505, 935}, {110, 110}, Color(1, 0.95f, 0.7f, 0.85f)},
  };
  for (const Disc& d : discs) {
    auto& go = ui::Rect("Hill", c, {0, 0}, d.at, d.size);
    auto& image = go.AddComponent<engine::Image>();
    image.color = d.color;
    // Half the height rounds the ends fully: the 110 by 110 sun gets 55 and becomes a circle,
    // while the 520 by 360 hill gets 180 and keeps a flat top 160 wide.
    image.cornerRadius = d.size.y / 2;
    image.raycastTarget = false;
  }
  // One lookup serves the three clouds, so a missing sprite costs a single error line and the
  // backdrop simply has no clouds.
  if (auto cloud = ContentSprite(content, "cloud")) {
    SpriteImage("Cloud", c, {0, 0}, {75, 915}, {130, 70}, cloud);
    SpriteImage("Cloud", c, {0, 0}, {470, 560}, {120, 64}, cloud);
    SpriteImage("Cloud", c, {0, 0}, {70, 440}, {110, 60}, cloud);
  }
}

void Title(const char* name, engine::Transform& parent, Vector2 anchor, Vector2 position,
           const std::string& text, float fontSize) {
  // The box grows with the font, to 115.2 high at size 72, but its width stays 520. Wrapping is
  // off for both labels, so a long title stays on one line.
  auto& holder = ui::Rect(name, parent, anchor, position, {520, fontSize * 1.6f});
  auto& h = holder.transform();
  // The same text in a dark, half-clear colour, 3 to the right and 4 down. It must keep the size
  // and box of the label after it, or the two drift apart.
  ui::Label("Shadow", h, {0.5f, 0.5f}, {3, -4}, {520, fontSize * 1.6f}, text, fontSize,
            Color(0.05f, 0.1f, 0.25f, 0.45f))
      .wrap = false;
  ui::Label("Text", h, {0.5f, 0.5f}, {0, 0}, {520, fontSize * 1.6f}, text, fontSize, kWhite).wrap =
      false;
}

engine::GameObject& Card(const char* name, engine::Transform& parent, Vector2 anchor,
                         Vector2 position, Vector2 size, Color color) {
  auto& card = ui::Rect(name, parent, anchor, position, size);
  auto& image = card.AddComponent<engine::Image>();
  image.color = color;
  image.cornerRadius = 32;
  return card;
}

LoadingPanelParts LoadingPanel(engine::Transform& canvas, const std::string& message,
                               bool withBar) {
  // Both pointers start null, and fillBar stays null when withBar is false, so a caller must check
  // it before setting progress.
  LoadingPanelParts parts;
  auto& panel = ui::Panel("LoadingPanel", canvas, Color(0.1f, 0.16f, 0.32f, 0.97f));
  auto& p = panel.transform();
  Title("Logo", p, {0.5f, 0.5f}, {0, 160}, "handline", 72);
  ui::Label("Message", p, {0.5f, 0.5f}, {0, -20}, {460, 60}, message, 32, Color(1, 1, 1, 0.85f));
  if (withBar) {
    auto& track = ui::Rect("BarTrack", p, {0.5f, 0.5f}, {0, -100}, {380, 34});
    auto& trackImage = track.AddComponent<engine::Image>();
    trackImage.color = Color(1, 1, 1, 0.18f);
    trackImage.cornerRadius = 17;
    // The fill is 8 smaller than the track each way, which leaves a rim of 4 all round; its radius
    // of 13 is half its height, as 17 is for the track.
    auto& fill = ui::Rect("FillBar", track.transform(), {0.5f, 0.5f}, {0, 0}, {372, 26});
    auto& fillImage = fill.AddComponent<engine::Image>();
    fillImage.color = kGold;
    fillImage.cornerRadius = 13;
    // The bar starts empty, and the caller raises fillAmount through parts.fillBar.
    fillImage.fillAmount = 0;
    parts.fillBar = &fillImage;
  }
  parts.panel = &panel;
  return parts;
}

engine::GameObject& MessagePanel(const char* name, engine::Transform& parent,
                                 const std::string& message) {
  auto& panel = ui::Panel(name, parent, kShade);
  auto& card = Card("Card", panel.transform(), {0.5f, 0.5f}, {0, 0}, {440, 200});
  ui::Label("Message", card.transform(), {0.5f, 0.5f}, {0, 0}, {400, 160}, message, 34, kWhite);
  // Switched off only once the card and label are in place; the caller shows the message by making
  // the returned panel active.
  panel.SetActive(false);
  return panel;
}

}  // namespace game::front
