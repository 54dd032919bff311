// Small helpers for building the scenes' interface: panels, labels and buttons laid out in
// the canvas's reference pixels (540 x 960, origin bottom-left).
#pragma once

#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/ui/text.h"

namespace game::ui {

// A canvas on a new root object.
engine::GameObject& MakeCanvas(const char* name, int sortingOrder = 0);
// A rectangle under `parent`: anchored at `anchor` (fractions of the parent), placed at
// `position` from it, of `size`.
engine::GameObject& Rect(const char* name, engine::Transform& parent, engine::Vector2 anchor,
                         engine::Vector2 position, engine::Vector2 size);
// A full-size panel with a plain (optionally rounded) colour.
engine::GameObject& Panel(const char* name, engine::Transform& parent, engine::Color color);
engine::Text& Label(const char* name, engine::Transform& parent, engine::Vector2 anchor,
                    engine::Vector2 position, engine::Vector2 size, std::string text,
                    float fontSize, engine::Color color);
// A rounded button with a caption; `onClick` is its editor binding.
engine::GameObject& Button(const char* name, engine::Transform& parent, engine::Vector2 anchor,
                           engine::Vector2 position, engine::Vector2 size, std::string caption,
                           engine::Color color, std::function<void()> onClick);

}  // namespace game::ui
