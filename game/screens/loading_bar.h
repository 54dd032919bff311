// The loading bar of the first scene and the menu: shows the panel, fills the bar over
// `loadTime` seconds of game time, one step a frame, then loads the scene.
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"

namespace game {

// The comparison uses the time before the frame's addition, so the bar shows full (or a
// little over) for one frame before the load; a load time of 0 or less loads at once,
// inside the routine's first step.
engine::Routine FillBarThenLoad(engine::Ref<engine::GameObject> panel,
                                engine::Ref<engine::Image> bar, float loadTime,
                                std::string sceneName);

}  // namespace game
