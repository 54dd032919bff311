/*
 * Refuses output paths that cannot be written or that would replace one of the player's files, and
 * writes finished text through the engine's atomic writer. The checks hand back a message, empty
 * meaning no objection, while the write prints its own failure on stderr.
 */
#include "app/output_files.h"

#include <cstdio>

#include "engine/platform/atomic_file.h"
#include "engine/platform/data_dir.h"

namespace app {

std::string OutputFlagProblem(std::string_view flag, const std::string& file,
                              const std::optional<std::string>& dataDir) {
  const std::string named = std::string(flag) + " " + file + ": ";
  if (std::string problem = engine::OutputFileProblem(file); !problem.empty())
    return named + problem;
  engine::DataDirResult dir = engine::ResolveDataDir(dataDir);
  // With no data directory resolved there are no player files to compare with, so the flag passes
  // here.
  if (!dir) return "";
  for (const engine::PlayerFile& player : engine::kPlayerFiles)
    if (engine::IsSameFile(file, dir.path / player.name))
      return named + "is the data directory's " + player.what;
  return "";
}

std::string OutputTargetsProblem(const Options& options) {
  if (options.report)
    if (std::string problem = OutputFlagProblem("--report", *options.report, options.dataDir);
        !problem.empty())
      return problem;
  if (options.json) return OutputFlagProblem("--json", *options.json, options.dataDir);
  return "";
}

bool WriteOutputFile(std::string_view flag, const std::string& file, std::string_view content) {
  engine::FileWriteResult written = engine::WriteFileAtomically(file, content);
  if (written) return true;
  // A string_view need not end in a null byte, so its length goes along as the int that %.*s
  // takes.
  std::fprintf(stderr, "handline: %.*s %s: %s\n", static_cast<int>(flag.size()), flag.data(),
               file.c_str(), written.error.c_str());
  return false;
}

}  // namespace app
