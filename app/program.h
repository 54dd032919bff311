// The `handline` program after its command line was read: picks the data directory, makes the
// engine and its settings store, registers the scenes and runs them.
#pragma once

#include "app/options.h"

namespace app {

// Returns the process exit code: 0 done, 1 failed, 2 bad command line.
int RunProgram(const Options& options);

}  // namespace app
