// The difficulty of every level of the list, measured in a few child processes at once: each
// headless run owns the process-wide game state (the level controller's instance, the
// selected level), so runs cannot share a process, but separate processes can run side by
// side. The rows come back in list order.
#pragma once

#include <vector>

#include "game/content/content_error.h"
#include "game/content/game_content.h"
#include "game/play/difficulty.h"

namespace app {

// `workers` child processes (1: measured in this process). The first error is the result.
game::Result<std::vector<game::LevelDifficulty>> MeasureLevels(
    const game::GameContentRef& content, const game::DifficultyOptions& options, int workers);

// How many workers to use: a few, never more than the machine has cores.
int MeasureWorkers();

}  // namespace app
