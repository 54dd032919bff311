// The UI in drawing order: canvases by sortingOrder (then creation order), each one's active
// objects depth first, parents before children. Both the renderer and the tap handling use
// it, so what is drawn on top is what takes the tap.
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

struct UIElement {
  GameObject* object = nullptr;
  Canvas* canvas = nullptr;
  UIRectArea rect;         // canvas units
  float scale = 1;         // screen pixels per canvas unit
  Image* image = nullptr;  // enabled widgets on the object, or null
  Text* text = nullptr;
  Button* button = nullptr;
};

std::vector<UIElement> CollectUI(Engine& engine);

}  // namespace engine
