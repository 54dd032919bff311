// Where the player's files live (settings, analytics, consent answers).
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {

// The player's files in the data directory, named here alone: the code that opens each takes
// its name from here, and a file the caller asks a run to write (a report) is checked
// against every one of them, since writing it would replace the player's own.
inline constexpr const char* kSettingsFile = "settings.json";
inline constexpr const char* kConsentFile = "consent.json";
inline constexpr const char* kConsentSetAsideFile = "consent.json.bad";  // an unreadable answer
inline constexpr const char* kAnalyticsFile = "analytics.jsonl";
inline constexpr const char* kAdsFile = "ads.json";  // read only, but the player's own

struct PlayerFile {
  const char* name;
  const char* what;  // "settings file, which the run saves"
};
inline constexpr PlayerFile kPlayerFiles[] = {
    {kSettingsFile, "settings file, which the run saves"},
    {kConsentFile, "consent answer, which the run keeps"},
    {kConsentSetAsideFile, "unreadable consent answer, which the run keeps aside"},
    {kAnalyticsFile, "analytics log, which the run appends to"},
    {kAdsFile, "ads settings, which the run reads"},
};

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
