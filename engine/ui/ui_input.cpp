/*
 * Turns each frame's touches into button presses and the pressed look. The input-stage hook feeds
 * the source's touches to Process, which keeps in down_ the button each finger began on and
 * presses it if the finger ends over the same one. ButtonAt is the hit test for both ends of a tap
 * and for the pressed look. Buttons may vanish between frames, so the stored refs are checked for
 * null at each use.
 */
#include "engine/ui/ui_input.h"

#include "engine/core/engine.h"
#include "engine/platform/input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"

namespace engine {

UiInput::UiInput(Engine& engine) : engine_(engine) {
  // By default the frame's touches of the platform input, as game code sees them.
  source_ = [this] {
    std::vector<PointerTouch> out;
    for (const Touch& t : InputState::Of(engine_).touches())
      out.push_back({t.fingerId, t.position, static_cast<PointerPhase>(static_cast<int>(t.phase))});
    return out;
  };
  hookId_ = engine_.AddStageHook(FrameStage::Input, [this] {
    if (source_) Process(source_());
  });
}

UiInput::~UiInput() {
  // The hook captures this, so it must not outlive the object.
  engine_.RemoveStageHook(hookId_);
}

Button* UiInput::ButtonAt(Vector2 screen) const {
  std::vector<UIElement> ui = CollectUI(engine_);
  for (auto it = ui.rbegin(); it != ui.rend(); ++it) {
    bool target = (it->image && it->image->raycastTarget) ||
                  (it->text && it->text->raycastTarget) || it->button;
    // Rectangles are in canvas units: at scale 2, screen point (300, 400) is tested as (150, 200).
    if (!target || !it->rect.Contains(screen / it->scale)) continue;
    // The tap goes to the nearest button on this object or above it.
    for (Transform* t = &it->object->transform(); t; t = t->parent()) {
      // A disabled button is passed over and the climb goes on; one that is merely not
      // interactable still takes the tap, and Press refuses it.
      Button* b = t->gameObject().GetComponent<Button>();
      if (b && b->enabled()) return b;
    }
    return nullptr;
  }
  return nullptr;
}

void UiInput::Process(const std::vector<PointerTouch>& touches) {
  for (const PointerTouch& t : touches) {
    switch (t.phase) {
      case PointerPhase::Began:
        // Stored even when null: a finger that began off every button presses nothing, wherever it
        // ends.
        down_[t.fingerId] = ButtonAt(t.position);
        break;
      case PointerPhase::Ended: {
        auto it = down_.find(t.fingerId);
        if (it == down_.end()) break;
        Button* began = it->second.get();
        down_.erase(it);
        // Tested against the present layout, so a button covered or moved away since the touch
        // began is not pressed.
        if (began && ButtonAt(t.position) == began) began->Press();
        break;
      }
      case PointerPhase::Canceled:
        down_.erase(t.fingerId);
        break;
      case PointerPhase::Moved:
      case PointerPhase::Stationary:
        break;
    }
  }
  // The pressed look: a finger that went down on a button and is over it now.
  for (auto& ref : held_)
    if (Button* b = ref.get()) b->SetHeld(false);
  // Rebuilt from nothing each frame, after the presses. If two fingers hold one button and one
  // lifts, the other sets the look again.
  held_.clear();
  for (const PointerTouch& t : touches) {
    if (t.phase == PointerPhase::Ended || t.phase == PointerPhase::Canceled) continue;
    auto it = down_.find(t.fingerId);
    Button* began = it != down_.end() ? it->second.get() : nullptr;
    if (began && ButtonAt(t.position) == began) {
      began->SetHeld(true);
      held_.push_back(began);
    }
  }
}

GameObject* FindActiveButtonObject(Engine& engine, const std::string& name) {
  std::vector<Transform*> stack;
  for (auto* root : engine.RootObjects()) stack.push_back(&root->transform());
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    auto& go = t->gameObject();
    if (!go.activeInHierarchy()) continue;
    if (go.name() == name && go.GetComponent<Button>()) return &go;
    // Pushed last to first, so the first child is popped and its subtree searched before its next
    // sibling.
    for (int i = t->childCount() - 1; i >= 0; --i) stack.push_back(t->GetChild(i));
  }
  return nullptr;
}

}  // namespace engine

// The default touch source casts phases by number, so these values must agree.
static_assert(static_cast<int>(engine::TouchPhase::Canceled) ==
                  static_cast<int>(engine::PointerPhase::Canceled) &&
              static_cast<int>(engine::TouchPhase::Ended) ==
                  static_cast<int>(engine::PointerPhase::Ended) &&
              static_cast<int>(engine::TouchPhase::Began) ==
                  static_cast<int>(engine::PointerPhase::Began));
