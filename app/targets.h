// The files and folders the flags name, looked at after parsing and before the run makes
// anything: a problem here is a bad command line (exit 2), like a flag that is no number.
#pragma once

#include <string>

#include "app/options.h"

namespace app {

// What is wrong with the places the options name, or empty. It reads the file system and
// changes nothing.
std::string TargetsProblem(const Options& options);

}  // namespace app
