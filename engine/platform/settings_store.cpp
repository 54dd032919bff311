/*
 * Keeps integer settings in a map and carries them to and from a JSON file. Load reads the text,
 * has ParseSettingsText check it, and either takes over the values or starts empty after moving
 * the file aside or leaving it unread. Changes only touch the map and set dirty_; Save and
 * SaveIfChanged write the whole map out through WriteFile. saveBlocked_, set while loading, stops
 * every later write until the next Load. Each engine has one SettingsHost that owns its store, and
 * the PlayerPrefs calls go to the current engine's store.
 */
#include "engine/platform/settings_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/json_reader.h"
#include "engine/core/text.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/small_file.h"

namespace engine {

namespace {

// Larger files are not settings written by us; reading them would only cost memory.
constexpr size_t kMaxFileBytes = 16 * 1024 * 1024;

std::string ErrnoText(int err) {
  return std::strerror(err);
}

// The replace handler puts a substitute character in place of invalid UTF-8; the default one would
// throw while an error message is being built.
std::string Shown(const nlohmann::json& v) {
  return Excerpt(v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

std::string QuotedKey(const std::string& key) {
  return Excerpt(
      nlohmann::json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// Checks one value; on success stores it in `out`, else returns what is wrong.
std::string ReadInt(const std::string& key, const nlohmann::json& v, int& out) {
  const std::string where = "key " + QuotedKey(key);
  // Tested before is_number_integer, which is also true for unsigned values. Comparing as uint64_t
  // first keeps a large number from wrapping: 3000000000 is above 2147483647 and is refused, not
  // stored as a negative int.
  if (v.is_number_unsigned()) {
    auto u = v.get<uint64_t>();
    if (u > static_cast<uint64_t>(INT_MAX)) return where + " holds " + Shown(v) + ", out of range";
    out = static_cast<int>(u);
    return {};
  }
  if (v.is_number_integer()) {
    auto i = v.get<int64_t>();
    if (i < INT_MIN || i > INT_MAX) return where + " holds " + Shown(v) + ", out of range";
    out = static_cast<int>(i);
    return {};
  }
  if (v.is_number_float()) {
    double d = v.get<double>();
    // A number written as a float is accepted when it has no fraction: 3.0 and 1e3 give 3 and
    // 1000, while 1.5 is refused.
    if (!std::isfinite(d) || std::trunc(d) != d)
      return where + " holds " + Shown(v) + ", not an integer";
    // The range is checked before the cast, because converting a double that does not fit an int
    // is undefined.
    if (d < INT_MIN || d > INT_MAX) return where + " holds " + Shown(v) + ", out of range";
    out = static_cast<int>(d);
    return {};
  }
  if (v.is_null()) return where + " holds null, not an integer";
  return where + " holds " + std::string(v.type_name()) + " " + Shown(v) + ", not an integer";
}

// UTC in a fixed form of 16 characters without colons or spaces, so it suits a file name and names
// sort by time.
std::string TimeStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

// Renames without replacing anything that is already there.
int RenameNoReplace(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // EINVAL and ENOSYS mean the flag or the call is not supported, so another way is tried below.
  // Other errors go back to the caller; EEXIST makes MoveAside try its next name.
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // The file system cannot rename without replacing: a hard link fails on an existing name.
  if (link(from.c_str(), to.c_str()) == 0) return unlink(from.c_str()) == 0 ? 0 : errno;
  if (errno == EEXIST) return EEXIST;
  struct stat st;
  // Hard links may be unsupported too, and plain rename would replace an existing target, hence
  // this look first. lstat rather than stat, so that a dangling symlink also counts as a name in
  // use.
  if (lstat(to.c_str(), &st) == 0) return EEXIST;
  return rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

SettingsStore::SettingsStore(Log& log) : log_(log) {}

SettingsStore::SettingsStore(Log& log, std::filesystem::path dataDir)
    : log_(log), dataDir_(std::move(dataDir)) {}

bool SettingsStore::Load() {
  // Everything from an earlier Load is reset, including the block on saving, so each Load judges
  // the file afresh. On every path that does not reach the end, the store stays empty and not
  // dirty.
  values_.clear();
  dirty_ = false;
  saveBlocked_ = false;
  saveFailureReported_ = false;
  if (!hasFile()) return true;
  const std::string path = filePath().string();
  RemoveStaleTemporaryFiles();

  // Only a regular file is opened (opening a FIFO would wait for a writer for ever); anything
  // else there is moved aside, as a directory is. A file the system does not let us read says
  // nothing about its contents, so it stays where it is.
  SmallFile file = ReadSmallFile(path, kMaxFileBytes);
  if (file.status == SmallFile::Status::Missing) return true;  // a first start
  if (file.status == SmallFile::Status::Refused) {
    // An errno means the system refused the file, so its contents are unknown and it stays in
    // place. Zero means ReadSmallFile itself refused it, as too large or not a regular file, and
    // it is moved aside so that saving can go on.
    if (file.systemError != 0)
      LeaveUnread(file.error);
    else
      MoveAside("unreadable: " + file.error);
    return false;
  }
  const std::string& text = file.text;

  SettingsText parsed = ParseSettingsText(text, path);
  if (!parsed.problem.empty()) {
    MoveAside("corrupt: " + parsed.problem);
    return false;
  }
  values_ = std::move(parsed.values);
  return true;
}

// All or nothing: the first bad value empties the result, so a file holding {"a": 1, "b": 1.5}
// yields a problem and no values, not a store with only a. Otherwise the next save would write the
// file without the entries that were dropped.
SettingsText ParseSettingsText(std::string_view text, const std::string& path) {
  SettingsText out;
  auto parsed = ParseJsonText(text, path);
  if (!parsed) {
    out.problem = parsed.error().placeAndMessage();
    return out;
  }
  const nlohmann::json& doc = parsed.value();
  if (!doc.is_object()) {
    out.problem =
        "it holds " + std::string(doc.type_name()) + ", not an object of integer settings";
    return out;
  }
  for (const auto& [key, value] : doc.items()) {
    int v = 0;
    out.problem = ReadInt(key, value, v);
    if (!out.problem.empty()) {
      out.values.clear();
      return out;
    }
    out.values[key] = v;
  }
  return out;
}

void SettingsStore::MoveAside(const std::string& problem) {
  const std::string path = filePath().string();
  const std::string base = path + ".corrupt-" + TimeStamp();
  std::string target = base;
  int err = EEXIST;
  // The first try uses the plain base name, then base-2, base-3 and so on up to base-998. Any
  // result other than EEXIST ends the loop, whether it is success or an error that another name
  // would not cure.
  for (int n = 2; n < 1000 && err == EEXIST; ++n) {
    err = RenameNoReplace(path, target);
    if (err == EEXIST) target = base + "-" + std::to_string(n);
  }
  if (err == 0) {
    FlushFolder(dataDir_);
    log_.Error("Settings file " + path + " is " + problem + "; moved it to " + target +
               " and started from defaults");
  } else {
    // The bad file still sits at the settings path, so a save would replace it.
    // saveFailureReported_ stays false here, so the first blocked Save logs one more line.
    saveBlocked_ = true;
    log_.Error("Settings file " + path + " is " + problem + "; it could not be moved aside (" +
               ErrnoText(err) + "), so it is left as it is, defaults are used and settings " +
               "will not be saved");
  }
}

void SettingsStore::LeaveUnread(const std::string& reason) {
  saveBlocked_ = true;
  saveFailureReported_ = true;  // this line says it already
  log_.Error("Settings file " + filePath().string() + " cannot be read (" + reason +
             "); it is left as it is, defaults are used and settings will not be saved in " +
             "this run");
}

void SettingsStore::RemoveStaleTemporaryFiles() {
  // Only names that WriteFile makes (mkostemp's six letters or digits) are ours to remove;
  // nothing is followed through a link.
  const std::string target = LinkTarget(filePath()).string();
  const std::filesystem::path dir = std::filesystem::path(target).parent_path();
  const std::string prefix = std::filesystem::path(target).filename().string() + ".tmp-";
  std::error_code ec;
  std::filesystem::directory_iterator it(dir, ec), end;
  // The error_code forms do not throw: a folder that cannot be opened or read on ends the clean-up
  // quietly, and Load carries on.
  for (; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // The length must match exactly: for settings.json the prefix has 18 characters, so only names
    // of 24 pass. A user's own copy with a longer or shorter ending is kept.
    if (name.size() != prefix.size() + 6 || name.rfind(prefix, 0) != 0) continue;
    bool ours = true;
    for (size_t i = prefix.size(); i < name.size(); ++i)
      ours = ours && std::isalnum(static_cast<unsigned char>(name[i]));
    struct stat st;
    if (!ours || lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (unlink(it->path().c_str()) == 0)
      log_.Info("Removed " + it->path().string() + ", left by a save that did not finish");
  }
}

bool SettingsStore::Save() {
  if (!hasFile()) {
    dirty_ = false;
    return true;
  }
  // Only a failed move gets its line here; LeaveUnread has already set saveFailureReported_, and
  // the text below would not fit its case. dirty_ stays set, so SaveIfChanged comes back here at
  // each pause, without logging again.
  if (saveBlocked_) {
    if (!saveFailureReported_)
      log_.Error("Settings not saved: " + filePath().string() +
                 " is damaged and could not be moved aside, and saving would overwrite it");
    saveFailureReported_ = true;
    return false;
  }
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, value] : values_) doc[key] = value;
  // On failure dirty_ is left as it was, so changes still waiting are tried again at the next
  // pause or quit.
  if (!WriteFile(doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n"))
    return false;
  dirty_ = false;
  return true;
}

bool SettingsStore::SaveIfChanged() {
  return dirty_ ? Save() : true;
}

bool SettingsStore::WriteFile(const std::string& text) {
  FileWriteResult written = WriteFileAtomically(filePath(), text, NewFileAccess::Owner);
  if (!written) {
    // One line per run: a read-only folder would otherwise say it at every save.
    if (!saveFailureReported_)
      log_.Error("Could not save settings to " + written.target.string() + ": " + written.error +
                 "; the previous file is unchanged");
    saveFailureReported_ = true;
    return false;
  }
  // A success makes the error line available again, so a failure after a good save is logged anew.
  saveFailureReported_ = false;
  // The new file is in place despite the warning, so this still counts as saved.
  if (!written.warning.empty())
    log_.Error("Saved settings to " + written.target.string() + " but " + written.warning);
  return true;
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

// Setting the value a key already holds leaves dirty_ alone, so repeating it each frame causes no
// write. A new key counts as a change even with value 0, since HasKey then tells it from a missing
// one.
void SettingsStore::SetInt(std::string_view key, int value) {
  if (!IsValidUtf8(key)) {
    log_.Error("Settings key refused: it is not valid UTF-8");
    return;
  }
  // The map's transparent comparison searches with the string_view itself; a std::string is built
  // only when a key is added.
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), value);
  } else if (it->second == value) {
    return;
  } else {
    it->second = value;
  }
  dirty_ = true;
}

bool SettingsStore::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void SettingsStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

void SettingsStore::DeleteAll() {
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

// ---------------------------------------------------------------- the store of an engine

namespace {

// Per-engine holder: owns the store and saves it on pause and on quit.
class SettingsHost {
 public:
  explicit SettingsHost(Engine& engine) : engine_(engine) {
    // The listeners capture the host and look at store when they fire, so after a second Install
    // it is the new store that is saved. The host must therefore stay at its address for as long
    // as the engine can call them.
    engine.AddPauseListener([this](bool paused) {
      if (paused && store) store->SaveIfChanged();
    });
    engine.AddQuitListener([this] {
      if (store) store->SaveIfChanged();
    });
  }
  Engine& engine_;
  std::unique_ptr<SettingsStore> store;
};

}  // namespace

SettingsStore& SettingsStore::Install(Engine& engine, std::filesystem::path dataDir) {
  auto& host = engine.Subsystem<SettingsHost>();
  // Assigning destroys the earlier store, so references obtained from Install or Of before this
  // must not be used afterwards.
  host.store = std::make_unique<SettingsStore>(engine.log(), std::move(dataDir));
  // The result is not needed: after a bad file the store is empty but usable, and Load has logged
  // the reason.
  host.store->Load();
  return *host.store;
}

SettingsStore& SettingsStore::Of(Engine& engine) {
  auto& host = engine.Subsystem<SettingsHost>();
  // Creating the store here also means the info line appears once, since later calls find it. A
  // later Install replaces it, and values set before then are not carried over.
  if (!host.store) {
    engine.log().Info("No settings store installed: settings are kept in memory only");
    host.store = std::make_unique<SettingsStore>(engine.log());
  }
  return *host.store;
}

namespace {
SettingsStore& Current() {
  return SettingsStore::Of(Engine::current());
}
}  // namespace

int PlayerPrefs::GetInt(std::string_view key) {
  return Current().GetInt(key);
}
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  return Current().GetInt(key, defaultValue);
}
void PlayerPrefs::SetInt(std::string_view key, int value) {
  Current().SetInt(key, value);
}
bool PlayerPrefs::HasKey(std::string_view key) {
  return Current().HasKey(key);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
  Current().DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
  Current().DeleteAll();
}
void PlayerPrefs::Save() {
  Current().Save();
}

}  // namespace engine
