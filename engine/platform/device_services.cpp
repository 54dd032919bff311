/*
 * Keeps one engine's device state and lets forced values and replaceable functions stand in for
 * the machine. The static calls of Handheld, Application and SystemInfo find the current engine's
 * DeviceServices and pass the request on. URLs go through CheckOpenableUrl before the opener sees
 * them, and reachability is cached by frame number. Memory size is read from the machine once per
 * process, unlike the rest, which belongs to the engine.
 */
#include "engine/platform/device_services.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/engine.h"
#include "engine/platform/network.h"

extern char** environ;

namespace engine {

DeviceServices::DeviceServices(Engine& engine)
    : reachabilityProbe(MachineReachabilityProbe()), urlOpener(SpawnUrlOpener), engine_(engine) {}

DeviceServices& DeviceServices::Of(Engine& engine) {
  return engine.Subsystem<DeviceServices>();
}

void DeviceServices::Vibrate() {
  // Counted before the hook runs, and also when no hook is set.
  ++vibrations_;
  if (vibrateHook) vibrateHook();
}

NetworkReachability DeviceServices::reachability() const {
  // A forced state returns before the cache is touched, so lifting it later in the same frame can
  // bring back a result probed earlier in that frame.
  if (forcedReachability) return *forcedReachability;
  const int frame = engine_.clock().frameCount;
  // Calls in the same frame share one result. Frame 0 is the exception and probes on each call, so
  // a probe replaced before the first frame takes effect at once.
  if (frame != probedFrame_ || frame == 0) {
    probed_ = reachabilityProbe ? reachabilityProbe() : NetworkReachability::NotReachable;
    probedFrame_ = frame;
  }
  return probed_;
}

bool DeviceServices::OpenURL(std::string_view url) {
  std::string problem = CheckOpenableUrl(url);
  // Only the logged copy is cut to 200 characters and has control characters replaced, so a line
  // break in the address cannot split the log entry. The check and the opener get the full
  // address.
  std::string shown(url.substr(0, 200));
  for (char& c : shown)
    if (std::iscntrl(static_cast<unsigned char>(c))) c = '?';
  if (!problem.empty()) {
    engine_.log().Error("Refusing to open URL \"" + shown + "\": " + problem);
    return false;
  }
  engine_.log().Info("Opening URL " + shown);
  // An empty opener is reported as a failure, not skipped.
  std::string error = urlOpener ? urlOpener(std::string(url)) : "no way to open addresses";
  if (!error.empty()) {
    engine_.log().Error("Could not open URL " + shown + ": " + error);
    return false;
  }
  // Recorded only after the opener reports success, so refused and failed addresses do not appear
  // in openedUrls().
  opened_.emplace_back(url);
  return true;
}

std::string CheckOpenableUrl(std::string_view url) {
  auto startsWithNoCase = [&](std::string_view prefix) {
    if (url.size() < prefix.size()) return false;
    // Only the address is lowered, so `prefix` has to be given in lower case.
    for (size_t i = 0; i < prefix.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    return true;
  };
  // Index of the first character after the scheme, where the host must begin.
  size_t rest;
  if (startsWithNoCase("http://")) {
    rest = 7;
  } else if (startsWithNoCase("https://")) {
    rest = 8;
  } else {
    return "only http and https addresses are opened";
  }
  if (url.size() > 8192) return "the address is longer than 8192 characters";
  for (char c : url)
    if (std::iscntrl(static_cast<unsigned char>(c)) || c == ' ')
      return "the address holds a space or a control character";
  if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#')
    return "the address has no host";
  return {};
}

// Success means that the program was started; its exit status is not reported. The address is one
// argv entry, so no shell interprets characters such as '&' in it.
std::string SpawnUrlOpener(const std::string& url) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // Its own session: the browser does not get the terminal's signals meant for the game.
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
  std::string program = "xdg-open";
  std::vector<char*> argv = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  int err = posix_spawnp(&pid, program.c_str(), &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  // posix_spawnp returns its error number instead of setting errno.
  if (err != 0) return "cannot start xdg-open: " + std::string(std::strerror(err));
  // Reap it when it ends so it does not linger as a zombie.
  std::thread([pid] {
    // `pid` is captured by value because this thread outlives the call. Waiting here keeps the
    // game from blocking until the program ends.
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return {};
}

// "MemTotal: 16384000 kB" gives 16384000 / 1024 = 16000. A missing unit is taken as kB; any other
// unit, a negative figure or an unreadable one gives -1.
int ParseMemTotalMB(std::string_view meminfo) {
  std::istringstream in{std::string(meminfo)};
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("MemTotal:", 0) != 0) continue;
    // 9 is the length of "MemTotal:".
    std::istringstream fields(line.substr(9));
    long long kb = -1;
    std::string unit;
    if (!(fields >> kb) || kb < 0) return -1;
    fields >> unit;
    if (!unit.empty() && unit != "kB") return -1;
    return static_cast<int>(kb / 1024);
  }
  return -1;
}

namespace {
int MachineMemoryMB() {
  // Read on the first call and kept for the life of the process; a failed read is kept too, as 0.
  static const int mb = [] {
    std::ifstream file("/proc/meminfo");
    std::stringstream text;
    text << file.rdbuf();
    int v = ParseMemTotalMB(text.str());
    return v < 0 ? 0 : v;
  }();
  return mb;
}
}  // namespace

int DeviceServices::systemMemoryMB() const {
  return forcedSystemMemoryMB.value_or(MachineMemoryMB());
}

int SystemInfo::systemMemorySize() {
  // Works without an engine by giving the machine's own figure, in which case no forced value
  // applies.
  Engine* engine = Engine::currentOrNull();
  return engine ? DeviceServices::Of(*engine).systemMemoryMB() : MachineMemoryMB();
}

void Handheld::Vibrate() {
  DeviceServices::Of(Engine::current()).Vibrate();
}

NetworkReachability Application::internetReachability() {
  return DeviceServices::Of(Engine::current()).reachability();
}

bool Application::OpenURL(std::string_view url) {
  return DeviceServices::Of(Engine::current()).OpenURL(url);
}

}  // namespace engine
