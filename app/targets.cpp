#include "app/targets.h"

#include <filesystem>
#include <system_error>

namespace app {

namespace {

namespace fs = std::filesystem;

// A folder the run makes when missing (with its parents): what is in the way, or empty. The
// path, or else the nearest of its parents that is there, must be a folder (or a link to one).
std::string FolderProblem(const char* flag, const fs::path& dir) {
  std::error_code ec;
  for (fs::path at = dir; !at.empty(); at = at.parent_path()) {
    const bool there = fs::exists(fs::symlink_status(at, ec));
    if (there && !fs::is_directory(fs::status(at, ec))) {
      std::string what = at == dir ? "" : " " + at.string();
      return std::string(flag) + " " + dir.string() + ":" + what + " is not a folder";
    }
    if (there || at == at.parent_path()) break;
  }
  return "";
}

}  // namespace

std::string TargetsProblem(const Options& options) {
  if (options.dataDir)
    if (std::string problem = FolderProblem("--data-dir", *options.dataDir); !problem.empty())
      return problem;
  if (options.screenshotDir)
    if (std::string problem = FolderProblem("--screenshot", *options.screenshotDir);
        !problem.empty())
      return problem;
  return "";
}

}  // namespace app
