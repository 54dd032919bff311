// Network reachability from the machine's interfaces: reachable when a non-loopback interface
// is up and running with an IPv4 or IPv6 address. Nothing is sent over the network.
#pragma once

#include <string>
#include <vector>

#include "engine/core/time.h"

namespace engine {

struct InterfaceInfo {
  std::string name;
  bool up = false;
  bool running = false;
  bool loopback = false;
  bool hasInetAddress = false;  // IPv4 or IPv6
};

bool AnyUsableInterface(const std::vector<InterfaceInfo>& interfaces);
std::vector<InterfaceInfo> ListInterfaces();
NetworkReachability ProbeInterfaces();

}  // namespace engine
