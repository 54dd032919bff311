// `handline --check-levels`: loads every level and replays its stored solution.
#pragma once

#include "app/options.h"

namespace app {

// 0 when every level loads and every solution wins; 1 when a solution does not win;
// 2 when the content does not load.
int RunCheckLevels(const Options& options);

}  // namespace app
