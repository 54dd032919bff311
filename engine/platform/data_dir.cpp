/*
 * Picks the data directory and, as a separate step, makes sure it exists. ResolveDataDir only
 * works out a path and does not touch the disk; EnsureDataDir takes such a path and creates what
 * is missing. Both report failure through the error text, which must be checked before the path is
 * used.
 */
#include "engine/platform/data_dir.h"

#include <cstdlib>
#include <system_error>

namespace engine {

namespace {
// Folds unset and empty into null, so each lookup below needs one test.
const char* NonEmpty(const char* v) {
  return (v && *v) ? v : nullptr;
}
}  // namespace

DataDirResult ResolveDataDir(const std::optional<std::string>& flag,
                             const std::function<const char*(const char*)>& getenv) {
  if (flag) {
    // A flag that was given but is empty is an error and does not fall back to the environment.
    if (flag->empty()) return {{}, "--data-dir needs a directory, not an empty string"};
    return {*flag, {}};
  }
  if (const char* v = NonEmpty(getenv("HANDLINE_DATA_DIR"))) return {v, {}};
  // HANDLINE_DATA_DIR is used as it stands, while this one gets a subfolder: /x becomes
  // /x/handline.
  if (const char* v = NonEmpty(getenv("XDG_DATA_HOME")))
    return {std::filesystem::path(v) / "handline", {}};
  if (const char* v = NonEmpty(getenv("HOME")))
    return {std::filesystem::path(v) / ".local" / "share" / "handline", {}};
  return {{},
          "no data directory: none of --data-dir, HANDLINE_DATA_DIR, XDG_DATA_HOME or HOME is "
          "set"};
}

DataDirResult ResolveDataDir(const std::optional<std::string>& flag) {
  return ResolveDataDir(flag, [](const char* name) { return std::getenv(name); });
}

DataDirResult EnsureDataDir(const std::filesystem::path& dir) {
  std::error_code ec;
  if (std::filesystem::is_directory(dir, ec)) return {dir, {}};
  // Checked apart from creation so that a plain file at this path gets its own message.
  if (std::filesystem::exists(dir, ec))
    return {dir, "data directory " + dir.string() + " exists but is not a directory"};
  std::filesystem::create_directories(dir, ec);
  // The directory is looked for again after creation; the "unknown error" text covers a call that
  // reported no error yet left no directory.
  if (ec || !std::filesystem::is_directory(dir))
    return {dir, "cannot create data directory " + dir.string() + ": " +
                     (ec ? ec.message() : std::string("unknown error"))};
  return {dir, {}};
}

}  // namespace engine
