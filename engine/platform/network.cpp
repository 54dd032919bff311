/*
 * Judges from the machine's interfaces whether a network is reachable, and limits how often they
 * are listed. ListInterfaces gathers flags and addresses, AnyUsableInterface judges them and
 * ProbeInterfaces joins the two. MachineReachabilityProbe wraps that in ThrottledProbe with a
 * steady clock.
 */
#include "engine/platform/network.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <chrono>
#include <memory>

namespace engine {

bool AnyUsableInterface(const std::vector<InterfaceInfo>& interfaces) {
  for (const auto& i : interfaces)
    if (i.up && i.running && !i.loopback && i.hasInetAddress) return true;
  return false;
}

std::vector<InterfaceInfo> ListInterfaces() {
  std::vector<InterfaceInfo> out;
  ifaddrs* list = nullptr;
  // A failed listing gives an empty vector, which ProbeInterfaces reports as NotReachable.
  if (getifaddrs(&list) != 0) return out;
  // getifaddrs lists one entry per address; merge them by interface name.
  for (ifaddrs* a = list; a; a = a->ifa_next) {
    if (!a->ifa_name) continue;
    // Looked up afresh for each entry, because push_back may move the elements info points to.
    InterfaceInfo* info = nullptr;
    for (auto& i : out)
      if (i.name == a->ifa_name) info = &i;
    if (!info) {
      out.push_back({a->ifa_name, false, false, false, false});
      info = &out.back();
    }
    info->up = info->up || (a->ifa_flags & IFF_UP);
    info->running = info->running || (a->ifa_flags & IFF_RUNNING);
    info->loopback = info->loopback || (a->ifa_flags & IFF_LOOPBACK);
    if (a->ifa_addr && (a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6))
      info->hasInetAddress = true;
  }
  freeifaddrs(list);
  return out;
}

NetworkReachability ProbeInterfaces() {
  return AnyUsableInterface(ListInterfaces()) ? NetworkReachability::ReachableViaLocalAreaNetwork
                                              : NetworkReachability::NotReachable;
}

ReachabilityProbe ThrottledProbe(ReachabilityProbe probe, std::function<double()> now,
                                 double interval) {
  struct Last {
    bool asked = false;
    double at = 0;
    NetworkReachability answer = NetworkReachability::NotReachable;
  };
  // Shared, so that copies of the returned function keep one answer and one time between them.
  auto last = std::make_shared<Last>();
  return [probe = std::move(probe), now = std::move(now), interval, last] {
    const double t = now();
    // With interval 0.25, a call at 10.0 asks, one at 10.2 repeats that answer and one at 10.25
    // asks again. A clock that went backwards also asks, or the old answer could stand too long.
    if (!last->asked || t - last->at >= interval || t < last->at) {
      last->answer = probe();
      last->at = t;
      last->asked = true;
    }
    return last->answer;
  };
}

ReachabilityProbe MachineReachabilityProbe() {
  return ThrottledProbe(
      ProbeInterfaces,
      [] {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
      },
      0.25);
}

}  // namespace engine
