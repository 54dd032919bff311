/*
 * Switches the panel's visible parts off on enable, remembering what it changed, and lets Show
 * undo exactly that, either after the delay or on disable.
 */
#include "game/ui/panel_reveal_delay.h"

#include "engine/core/transform.h"
#include "engine/ui/image.h"

namespace game {

void PanelRevealDelay::OnEnable() {
  if (!(delay > 0)) return;
  engine::Transform& t = transform();
  for (int i = 0; i < t.childCount(); ++i) {
    engine::GameObject& child = t.GetChild(i)->gameObject();
    // Children that were already off are not recorded, so Show does not switch them on.
    if (!child.activeSelf()) continue;
    held_.emplace_back(&child);
    child.SetActive(false);
  }
  if (auto* image = GetComponent<engine::Image>()) {
    imageHeld_ = true;
    imageAlpha_ = image->color.a;
    image->color.a = 0;
  }
  StartCoroutine(Reveal());
}

void PanelRevealDelay::OnDisable() {
  Show();  // a panel switched off early is whole again the next time
}

engine::Routine PanelRevealDelay::Reveal() {
  co_await engine::WaitForSeconds(delay);
  Show();
}

void PanelRevealDelay::Show() {
  for (auto& child : held_)
    if (child) child->SetActive(true);
  // Clearing the list and the image flag makes a second Show do nothing, as when the panel is
  // disabled after its reveal.
  held_.clear();
  if (imageHeld_) {
    if (auto* image = GetComponent<engine::Image>()) image->color.a = imageAlpha_;
    imageHeld_ = false;
  }
}

}  // namespace game
