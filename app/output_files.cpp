#include "app/output_files.h"

#include <cstdio>

#include "engine/platform/atomic_file.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/settings_store.h"

namespace app {

std::string OutputFlagProblem(std::string_view flag, const std::string& file,
                              const std::optional<std::string>& dataDir) {
  const std::string named = std::string(flag) + " " + file + ": ";
  if (std::string problem = engine::OutputFileProblem(file); !problem.empty())
    return named + problem;
  if (engine::DataDirResult dir = engine::ResolveDataDir(dataDir);
      dir && engine::IsSameFile(file, dir.path / engine::SettingsStore::kFileName))
    return named + "is the data directory's settings file, which the run saves";
  return "";
}

bool OutputFlagAccepted(std::string_view flag, const std::optional<std::string>& file,
                        const std::optional<std::string>& dataDir) {
  if (!file) return true;
  const std::string problem = OutputFlagProblem(flag, *file, dataDir);
  if (!problem.empty()) std::fprintf(stderr, "handline: %s\n", problem.c_str());
  return problem.empty();
}

bool WriteOutputFile(std::string_view flag, const std::string& file, std::string_view content) {
  engine::FileWriteResult written = engine::WriteFileAtomically(file, content);
  if (written) return true;
  std::fprintf(stderr, "handline: %.*s %s: %s\n", static_cast<int>(flag.size()), flag.data(),
               file.c_str(), written.error.c_str());
  return false;
}

}  // namespace app
