// Value types of the advertising stand-in: requests, errors, paid values, rewards, response
// information and the event slots that ads raise.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine::ads {

// The full-screen kinds, then banners (answered and set up like them, never shown full-screen).
enum class AdKind { Interstitial, Rewarded, RewardedInterstitial, AppOpen, Banner };
inline constexpr int kAdKindCount = 5;
// "interstitial", "rewarded", "rewardedInterstitial", "appOpen", "banner"
const char* AdKindName(AdKind kind);

// A load or show error. Its text form is what games write to their log.
struct AdError {
  int code = 0;
  std::string message;
  std::string ToString() const { return message; }
};
using LoadAdError = AdError;

// The revenue of one impression: micros of the currency.
struct AdValue {
  int64_t Value = 0;
  std::string CurrencyCode;
};

struct Reward {
  std::string Type;
  double Amount = 0;
};

// Which network answered a load; it names the test network and the request's serial, nothing
// about the player or the device.
struct ResponseInfo {
  std::string responseId;
  std::string adapter;
  std::string ToString() const;
};

// One ad request: keywords and string extras. Nothing in it is sent anywhere.
class AdRequest {
 public:
  std::set<std::string> Keywords;
  std::map<std::string, std::string> Extras;
};

struct InitializationStatus {
  std::map<std::string, bool> adapterReady;  // adapter name -> ready
};

// A list of handlers subscribed with +=, called in subscription order.
template <class... Args>
class AdEvent {
 public:
  AdEvent& operator+=(std::function<void(Args...)> handler) {
    if (handler) handlers_.push_back(std::move(handler));
    return *this;
  }
  void Invoke(Args... args) const {
    auto copy = handlers_;  // a handler may subscribe more
    for (auto& h : copy) h(args...);
  }
  size_t handlerCount() const { return handlers_.size(); }
  void Clear() { handlers_.clear(); }

 private:
  std::vector<std::function<void(Args...)>> handlers_;
};

}  // namespace engine::ads
