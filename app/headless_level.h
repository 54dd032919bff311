// `handline --headless [--level N] --script FILE --report FILE`: a run from a script without a
// window, at level N of the gameplay scene or, without --level, from the game's first scene;
// it writes a JSON report of the run. `handline --headless` alone is the demo: from the first
// scene through the menu into the first level, played by its stored solution, and on through
// the front end (or --level N's solution alone, when the window fell back to it), with a line
// that says how it went. Both write PNG frames with `--screenshot DIR`, and the pictures that
// the script's "shot" commands ask for.
#pragma once

#include "app/options.h"

namespace app {

// 0: played (won, failed or neither); 1: the report, a screenshot or the data folder could
// not be written; 2: bad input (content, script, level number).
int RunHeadlessLevel(const Options& options);
int RunHeadlessDemo(const Options& options);

}  // namespace app
