// `handline --headless --level N --script FILE --report FILE`: plays one level from a script
// without a window and writes a JSON report of the run. `handline --headless` alone is the
// demo: a level (the first, or --level N when the window fell back to it) played by its stored
// solution, with a line that says how it went.
// Both write PNG frames with `--screenshot DIR`.
#pragma once

#include "app/options.h"

namespace app {

// 0: played (won, failed or neither); 1: the report, a screenshot or the data folder could
// not be written; 2: bad input (content, script, level number).
int RunHeadlessLevel(const Options& options);
int RunHeadlessDemo(const Options& options);

}  // namespace app
