/*
 * Keeps the number of buttons under a parent equal to the level count by rebuilding them all from
 * a template when the two differ.
 */
#include "game/screens/level_ui_editor.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace game {

void LevelUIEditor::EditModeUpdate() {
  if (!contentParent || !buttonPrefab) return;
  // Only the count is compared, so a changed template alone does not trigger a rebuild.
  if (contentParent->childCount() != totalLevels) GenerateLevelButtons();
}

void LevelUIEditor::GenerateLevelButtons() {
  engine::Transform& parent = *contentParent;
  // Gone at once: taken out of the parent now, removed at the end of the frame.
  for (int i = parent.childCount() - 1; i >= 0; --i) {
    engine::GameObject& child = parent.GetChild(i)->gameObject();
    // Detaching lowers the child count now; the loop runs backwards so the remaining indexes stay
    // valid.
    child.transform().SetParent(nullptr, false);
    engine::Destroy(child);
  }
  for (int32_t i = 1; i <= totalLevels; ++i) {
    engine::GameObject& button = engine::Instantiate(*buttonPrefab, &parent);
    // Names count from 1, so child 0 is "Level 1".
    std::string name = "Level " + std::to_string(i);
    button.SetName(name);
    if (auto* label = button.GetComponentInChildren<engine::Text>(true)) label->text = name;
  }
  if (auto* rect = parent.gameObject().GetComponent<engine::RectTransform2D>())
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

}  // namespace game
