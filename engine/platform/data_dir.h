// Where the player's files live (settings, analytics, consent answers).
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {

struct DataDirResult {
  std::filesystem::path path;
  std::string error;  // empty on success
  explicit operator bool() const { return error.empty(); }
};

// The rule: the --data-dir flag, else $HANDLINE_DATA_DIR, else $XDG_DATA_HOME/handline, else
// ~/.local/share/handline. Empty variables count as unset. `getenv` is injectable for tests.
DataDirResult ResolveDataDir(const std::optional<std::string>& flag,
                             const std::function<const char*(const char*)>& getenv);
DataDirResult ResolveDataDir(const std::optional<std::string>& flag);

// Creates the directory (and its parents) when missing; the error names the path and why.
DataDirResult EnsureDataDir(const std::filesystem::path& dir);

}  // namespace engine
