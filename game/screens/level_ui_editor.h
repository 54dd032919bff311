// The level-button generator. It acts only in edit mode, never while the game plays: here the
// scene builder is the editor, and it runs the edit-mode check while it builds the level
// selection, so the buttons follow the level list (a new level file brings its button).
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"

namespace game {

class LevelUIEditor : public engine::Component {
 public:
  engine::TemplateRef buttonPrefab;  // holds at least one text label
  engine::Ref<engine::Transform> contentParent;
  int32_t totalLevels = 100;

  // The edit-mode check: regenerates the buttons when their count differs from totalLevels.
  void EditModeUpdate();

 private:
  void GenerateLevelButtons();
};

}  // namespace game
