// The files a run writes for its caller (--report, --json): checked before the run, so that a
// run that cannot deliver them is refused before it changes anything, and written through the
// engine's one file writer.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace app {

// What stops `flag` (e.g. "--report") from writing `file`, as a whole message naming the
// path once ("--report out/r.json: its folder does not exist"); empty when nothing does.
// `dataDir` is the --data-dir flag: the settings file of that data directory is refused, as
// the run saves its settings there.
std::string OutputFlagProblem(std::string_view flag, const std::string& file,
                              const std::optional<std::string>& dataDir);

// OutputFlagProblem on stderr: true when `file` is not given or can be written.
bool OutputFlagAccepted(std::string_view flag, const std::optional<std::string>& file,
                        const std::optional<std::string>& dataDir);

// Writes `content` to `file`; on failure says so on stderr (naming the file once) and returns
// false.
bool WriteOutputFile(std::string_view flag, const std::string& file, std::string_view content);

}  // namespace app
