// `handline --check-levels`: loads every level, replays its stored solution, then measures
// every level's difficulty (game/play/difficulty.h) and prints the table; `--json FILE`
// writes the same table as {"levels": [...]}.
#pragma once

#include "app/options.h"

namespace app {

// 0 when every level loads and every solution wins; 1 when a solution does not win;
// 2 when the content does not load or the table cannot be written.
int RunCheckLevels(const Options& options);

}  // namespace app
