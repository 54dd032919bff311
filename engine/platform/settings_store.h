// The settings store: integers under string keys, held in memory and saved to settings.json
// in the data directory.
//
// Saving replaces the file atomically (a temporary file in the same directory is written and
// flushed, renamed over the old one, then the directory is flushed), so a crash leaves either
// the old file or the new one, never a torn one; the temporary files such a crash leaves
// (settings.json.tmp-XXXXXX) are removed by the next Load. The saved file keeps the old one's
// mode, and a symlinked settings.json is saved to the link's target.
// A file that cannot be parsed (or is no regular file) is moved aside to a unique name with
// one error line, and play goes on from defaults; a file that cannot be read (no permission)
// is left where it is, with one error line, and is not saved over in that run. Nothing of the
// player's is deleted or overwritten. A failing save is logged once per run.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/platform/data_dir.h"

namespace engine {

class Engine;
class Log;

// The settings file's text read into values; `problem` says what makes it corrupt ("line 1
// column 3: ...", "key \"coins\" holds 1.5, not an integer"), and then `values` is empty.
struct SettingsText {
  std::map<std::string, int, std::less<>> values;
  std::string problem;
};
SettingsText ParseSettingsText(std::string_view text, const std::string& path);

class SettingsStore {
 public:
  static constexpr const char* kFileName = kSettingsFile;

  // A store kept in memory only (no file): Save does nothing and succeeds.
  explicit SettingsStore(Log& log);
  // A store on `dataDir`/settings.json; call Load to read it.
  SettingsStore(Log& log, std::filesystem::path dataDir);

  // Reads the file. A missing file is an empty store; a bad one is moved aside (one error
  // line) and the store starts empty. Returns false only when the file was bad.
  bool Load();
  // Writes every value now; false (with an error line) when the file could not be written,
  // in which case the old file is untouched.
  bool Save();
  // Saves only when something changed since the last load or save (pause and quit).
  bool SaveIfChanged();

  int GetInt(std::string_view key) const { return GetInt(key, 0); }
  int GetInt(std::string_view key, int defaultValue) const;
  // Keys must be valid UTF-8 (they are written as JSON strings); others are refused with an
  // error line.
  void SetInt(std::string_view key, int value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  const std::map<std::string, int, std::less<>>& values() const { return values_; }
  bool hasFile() const { return !dataDir_.empty(); }
  std::filesystem::path filePath() const { return dataDir_ / kFileName; }
  bool dirty() const { return dirty_; }

  // --- the store of an engine
  // Makes `dataDir`/settings.json the engine's store (replacing any earlier one), loads it,
  // and saves it when the application pauses and when it quits.
  static SettingsStore& Install(Engine& engine, std::filesystem::path dataDir);
  // The engine's store; an engine without an installed one gets a memory-only store (with an
  // info line saying so) on first use.
  static SettingsStore& Of(Engine& engine);

 private:
  bool WriteFile(const std::string& text);
  void MoveAside(const std::string& problem);
  void LeaveUnread(const std::string& reason);
  void RemoveStaleTemporaryFiles();

  Log& log_;
  std::filesystem::path dataDir_;
  std::map<std::string, int, std::less<>> values_;
  bool dirty_ = false;
  // Set when a bad file could not be moved aside, or the file could not be read: saving
  // would overwrite the player's file.
  bool saveBlocked_ = false;
  // A failed save has been logged; later failures of this run are not logged again.
  bool saveFailureReported_ = false;
};

// Game-facing calls on the current engine's settings store.
class PlayerPrefs {
 public:
  static int GetInt(std::string_view key);
  static int GetInt(std::string_view key, int defaultValue);
  static void SetInt(std::string_view key, int value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static void Save();
};

}  // namespace engine
