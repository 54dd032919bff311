// `handline --headless --level N --script FILE --report FILE`: plays one level from a script
// without a window and writes a JSON report of the run.
#pragma once

#include "app/options.h"

namespace app {

// 0: played (won, failed or neither); 1: the report or the data folder could not be written;
// 2: bad input (content, script, level number).
int RunHeadlessLevel(const Options& options);

}  // namespace app
