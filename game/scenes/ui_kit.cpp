/*
 * Composes interface objects from a few engine components, with `Rect` as the base that places an
 * object under its parent and `Label` and `Button` adding to it. The helpers return references to
 * what they made, so callers adjust details afterwards, such as wrapping or corner radius.
 */
#include "game/scenes/ui_kit.h"

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace game::ui {

engine::GameObject& MakeCanvas(const char* name, int sortingOrder) {
  auto& go = engine::NewGameObject(name);
  go.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
  go.AddComponent<engine::RectTransform2D>().Stretch();
  return go;
}

engine::GameObject& Rect(const char* name, engine::Transform& parent, engine::Vector2 anchor,
                         engine::Vector2 position, engine::Vector2 size) {
  auto& go = engine::NewGameObject(name, &parent);
  go.AddComponent<engine::RectTransform2D>().Place(anchor, position, size);
  return go;
}

// Takes no anchor or size: the rectangle stretches over its parent.
engine::GameObject& Panel(const char* name, engine::Transform& parent, engine::Color color) {
  auto& go = engine::NewGameObject(name, &parent);
  go.AddComponent<engine::RectTransform2D>().Stretch();
  go.AddComponent<engine::Image>().color = color;
  return go;
}

// Returns the text component rather than its object, so callers can chain a setting onto the call;
// the text is bold in every case.
engine::Text& Label(const char* name, engine::Transform& parent, engine::Vector2 anchor,
                    engine::Vector2 position, engine::Vector2 size, std::string text,
                    float fontSize, engine::Color color) {
  auto& go = Rect(name, parent, anchor, position, size);
  auto& label = go.AddComponent<engine::Text>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.color = color;
  label.bold = true;
  return label;
}

// Look and caption scale with the height: a button 70 high gets a corner radius of 21 and a font
// size of 29.4.
engine::GameObject& Button(const char* name, engine::Transform& parent, engine::Vector2 anchor,
                           engine::Vector2 position, engine::Vector2 size, std::string caption,
                           engine::Color color, std::function<void()> onClick) {
  auto& go = Rect(name, parent, anchor, position, size);
  auto& image = go.AddComponent<engine::Image>();
  image.color = color;
  image.cornerRadius = size.y * 0.3f;
  // `onClick` becomes the first listener; ones added later come after it unless the caller removes
  // them all.
  go.AddComponent<engine::Button>().AddListener(std::move(onClick));
  // The caption is child 0, and scenes that look up children by index count on that.
  auto& text = Label("Caption", go.transform(), {0.5f, 0.5f}, {0, 0}, size, std::move(caption),
                     size.y * 0.42f, engine::Color(1, 1, 1, 1));
  text.wrap = false;
  return go;
}

}  // namespace game::ui
