// The difficulty of every level of the list, measured in a few child processes at once: each
// headless run owns the process-wide game state (the level controller's instance, the
// selected level), so runs cannot share a process, but separate processes can run side by
// side. The rows come back in list order.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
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

// The rows the workers sent back, by level index, and the first error.
struct MeasuredRows {
  explicit MeasuredRows(size_t count) : rows(count), seen(count, false) {}
  std::vector<game::LevelDifficulty> rows;
  std::vector<bool> seen;  // which rows came back
  std::optional<game::ContentError> error;
};

// Reads one worker's output into `into`: a line per level, {"index": i, "row": {...}} or
// {"index": i, "error": [file, where, message]}. A line of any other shape is an error (the
// first error is kept); a last line without its newline (the worker ended while writing it)
// is left out, so its level counts as not measured.
void ReadWorkerOutput(std::string_view text, MeasuredRows& into);

}  // namespace app
