// The files a run writes for its caller (--report, --json): checked once, after the options
// are parsed and before the run (app/main.cpp), so that a run that cannot deliver them is
// refused before it changes anything, and written through the engine's one file writer.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/options.h"

namespace app {

// What stops `flag` (e.g. "--report") from writing `file`, as a whole message naming the
// path once ("--report out/r.json: its folder does not exist"); empty when nothing does.
// `dataDir` is the --data-dir flag: the player's files of that data directory (settings,
// consent answers, analytics log, ads settings) are refused, as writing one would replace it.
std::string OutputFlagProblem(std::string_view flag, const std::string& file,
                              const std::optional<std::string>& dataDir);

// OutputFlagProblem for every file the options name for the caller (--report, --json), or
// empty. It reads the file system and changes nothing.
std::string OutputTargetsProblem(const Options& options);

// Writes `content` to `file`; on failure says so on stderr (naming the file once) and returns
// false.
bool WriteOutputFile(std::string_view flag, const std::string& file, std::string_view content);

}  // namespace app
