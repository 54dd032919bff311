// Network reachability from the machine's interfaces: reachable when a non-loopback interface
// is up and running with an IPv4 or IPv6 address. Nothing is sent over the network.
#pragma once

#include <functional>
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

// A probe that asks `probe` again only once `interval` seconds of `now` have passed, and
// answers from its last result in between.
using ReachabilityProbe = std::function<NetworkReachability()>;
ReachabilityProbe ThrottledProbe(ReachabilityProbe probe, std::function<double()> now,
                                 double interval);

// The machine's probe: listing the interfaces costs more than the rest of an idle frame, so
// it runs at most four times a second; a network that comes or goes is seen within a quarter
// of a second.
ReachabilityProbe MachineReachabilityProbe();

}  // namespace engine
