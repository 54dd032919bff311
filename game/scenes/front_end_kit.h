// Pieces shared by the front end's scenes: the camera and sky, the title, loading panels with
// a bar, message panels and cards, in the look of the gameplay scene.
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "game/content/game_content.h"

namespace game::front {

inline const engine::Color kWhite{1, 1, 1, 1};
inline const engine::Color kGreen{0.22f, 0.7f, 0.35f, 1};
inline const engine::Color kBlue{0.2f, 0.5f, 0.9f, 1};
inline const engine::Color kOrange{0.95f, 0.55f, 0.15f, 1};
inline const engine::Color kPurple{0.55f, 0.35f, 0.85f, 1};
inline const engine::Color kGrey{0.4f, 0.42f, 0.5f, 1};
inline const engine::Color kRed{0.86f, 0.3f, 0.3f, 1};
inline const engine::Color kGold{1, 0.85f, 0.2f, 1};
inline const engine::Color kCard{0.12f, 0.14f, 0.24f, 0.94f};
inline const engine::Color kShade{0.05f, 0.06f, 0.1f, 0.55f};

// "Main Camera" over a sky of this colour.
void Camera(engine::Color sky = {0.36f, 0.62f, 0.86f, 1});
// The sky's clouds and hills behind a screen, on its own canvas below the screen's.
void Backdrop(const GameContentRef& content);
// A bold title with a soft shadow.
void Title(const char* name, engine::Transform& parent, engine::Vector2 anchor,
           engine::Vector2 position, const std::string& text, float fontSize);
// A sprite of the content folder, or none (with an error line) when it cannot be read.
engine::SpriteRef ContentSprite(const GameContentRef& content, const std::string& name);
// An image of a sprite fitted into a rectangle.
engine::Image& SpriteImage(const char* name, engine::Transform& parent, engine::Vector2 anchor,
                           engine::Vector2 position, engine::Vector2 size,
                           engine::SpriteRef sprite);
// A rounded card.
engine::GameObject& Card(const char* name, engine::Transform& parent, engine::Vector2 anchor,
                         engine::Vector2 position, engine::Vector2 size,
                         engine::Color color = kCard);

struct LoadingPanelParts {
  engine::GameObject* panel = nullptr;
  engine::Image* fillBar = nullptr;
};
// A full-screen loading panel with a message and a bar (the bar's fill is the progress).
LoadingPanelParts LoadingPanel(engine::Transform& canvas, const std::string& message,
                               bool withBar = true);
// A full-screen shaded panel with a message on a card, off at the start.
engine::GameObject& MessagePanel(const char* name, engine::Transform& parent,
                                 const std::string& message);

}  // namespace game::front
