// Keeps an end panel's card clear of the level's end state, so the player sees the target
// pulled home or the failed state around the card: the card sits in the upper slot (under the
// coin total) unless the state's objects lie under it there, and then in the lower slot
// (above the bottom banner). Placed when the panel opens and again each frame while the
// end-of-level camera move shifts the view; it moves only when its slot is covered and the
// other is clear.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace game {

class EndPanelPlacer : public engine::Component {
 public:
  engine::Ref<engine::RectTransform2D> card;
  engine::Ref<engine::RectTransform2D> glow;  // optional: a rect around the card that follows it
  float glowPad = 24;                         // how far the glow reaches past the card
  int stateChild = 1;          // the level's child this panel shows with: 1 won, 2 failed
  float topInset = 150;        // canvas units kept free at the top (the coin total)
  float bottomInset = 90;      // and at the bottom (the bottom banner, at most 90 high)
  float margin = 10;           // between the card and the end state
  float particleReach = 0.8f;  // world units around an effect's emitter counted as its own

  void OnEnable() override;
  void Update() override;

  // The end state's objects on the screen, in canvas units: each sprite's bounds, and each
  // effect's emitter with `reach` world units around it (for the placement and tests).
  std::vector<engine::UIRectArea> StateRects(float reach) const;
  engine::UIRectArea CardRect() const { return card ? card->CanvasRect() : engine::UIRectArea{}; }
  bool upperSlot() const { return upper_; }

 private:
  void PutCard(bool upper);
  bool Covers(const std::vector<engine::UIRectArea>& rects) const;
  void Place(bool keepWhenClear);

  bool upper_ = true;
};

}  // namespace game
