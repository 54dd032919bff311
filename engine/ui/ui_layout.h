// The UI in drawing order: canvases by sortingOrder (then creation order), each one's active
// objects depth first, parents before children. Both the renderer and the tap handling use
// it, so what is drawn on top is what takes the tap. A widget turned about z is drawn turned
// about its pivot, with its children.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/ui/canvas.h"

namespace engine {

class Engine;
class GameObject;
class Image;
class Text;
class Button;

// A turn of a widget (and everything under it) about its pivot, from its local rotation about z.
struct UITurn {
  float degrees = 0;  // counter-clockwise on the screen
  Vector2 pivot;      // canvas units
};

struct UIElement {
  GameObject* object = nullptr;
  Canvas* canvas = nullptr;
  UIRectArea rect;  // canvas units
  float scale = 1;  // screen pixels per canvas unit
  // The local scales of this object and its UI ancestors: text sizes and corner radii
  // shrink and grow with it, as the rect does.
  float contentScale = 1;
  Image* image = nullptr;  // enabled widgets on the object, or null
  Text* text = nullptr;
  Button* button = nullptr;
  // The turns of this object and its UI ancestors, outermost first; rects are laid out
  // unturned (taps go by the unturned rect).
  std::vector<UITurn> turns;
};

std::vector<UIElement> CollectUI(Engine& engine);
// The same from the canvases FindObjectsOfType<Canvas> gives, for a caller that has them.
std::vector<UIElement> CollectUI(const std::vector<Canvas*>& canvases);

}  // namespace engine
