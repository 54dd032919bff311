// Device services of the desktop build: vibration, memory size, network reachability, opening
// addresses. One state per engine, so tests and scripted runs can replace the parts that would
// touch the machine (the browser, the network interfaces, a rumble motor).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/time.h"

namespace engine {

class Engine;

class DeviceServices {
 public:
  explicit DeviceServices(Engine& engine);
  static DeviceServices& Of(Engine& engine);

  // --- vibration: counted; the backend may set a hook that rumbles a device.
  void Vibrate();
  int vibrationCount() const { return vibrations_; }
  std::function<void()> vibrateHook;

  // --- network: the forced state (--offline, scripted outages) wins over the probe, which by
  // default looks at the machine's network interfaces (at most four times a second). The
  // probe runs at most once a frame.
  NetworkReachability reachability() const;
  std::optional<NetworkReachability> forcedReachability;
  std::function<NetworkReachability()> reachabilityProbe;

  // --- memory: the machine's total memory in MB, unless a test or a run sets another figure.
  int systemMemoryMB() const;
  std::optional<int> forcedSystemMemoryMB;

  // --- addresses: the opener returns an error text, empty on success. By default it starts
  // xdg-open; headless runs and tests replace it.
  bool OpenURL(std::string_view url);
  std::function<std::string(const std::string&)> urlOpener;
  const std::vector<std::string>& openedUrls() const { return opened_; }

 private:
  Engine& engine_;
  int vibrations_ = 0;
  mutable int probedFrame_ = -1;
  mutable NetworkReachability probed_ = NetworkReachability::NotReachable;
  std::vector<std::string> opened_;
};

class Handheld {
 public:
  static void Vibrate();
};

class SystemInfo {
 public:
  // Total memory of the machine in MB (MemTotal of /proc/meminfo), 0 when it cannot be read;
  // the current engine's DeviceServices::forcedSystemMemoryMB when set.
  static int systemMemorySize();
};

// The MB figure of a /proc/meminfo text, or -1 when it has no readable MemTotal line.
int ParseMemTotalMB(std::string_view meminfo);

// Whether `url` may be opened: http or https with a host, no spaces or control characters.
// Otherwise the reason.
std::string CheckOpenableUrl(std::string_view url);

// Starts `xdg-open url` without a shell; returns an error text, empty on success.
std::string SpawnUrlOpener(const std::string& url);

}  // namespace engine
