// Level selection: one button per level, open or locked, with a played mark beside each
// completed level. Tapping an open button selects that level and loads the gameplay scene;
// a locked level can be unlocked here while the network is reachable.
//
// `LevelNo` is the one value level play and the front end share: the 0-based index of the
// selected level (the label shows it + 1, event names show it as is).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace game {

class LevelSelection : public engine::Component {
 public:
  static inline int32_t LevelNo = 0;
  // Entry i is the button of level i; its child 2 is the lock overlay.
  std::vector<engine::Ref<engine::GameObject>> LevelButton;
  // Entry i is shown once level i was completed.
  std::vector<engine::Ref<engine::GameObject>> PlayedIcon;
  std::string NextScene;
  std::string PreviousScene;

  void Start() override;

  // Bound in the scene.
  void SelectLevel(int32_t LevelS);
  void Back();
  void UnlockLevel(int32_t levelIndex);

 private:
  void InitializeLevelButton(int32_t levelIndex);
  // Opens button i: its widget takes taps and its lock overlay goes.
  void OpenButton(int32_t levelIndex);
  engine::Routine loadinggpanel();
};

}  // namespace game
