// The advertising SDK stand-in: initialisation, the four full-screen kinds and their events.
// Every call is answered by the current engine's TestAdNetwork (test_ad_network.h); no
// request, id or answer leaves the machine.
//
// Events and completions are raised by the network in the engine's input stage. With
// MobileAds::SetRaiseAdEventsOnMainThread(true) they are queued on the main thread and run
// in that same input stage, before game code; with it off they run where the network raises
// them (see README.md).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/services/ad_types.h"

namespace engine::ads {

class TestAdNetwork;

class MobileAds {
 public:
  // Answers once, with a status (or, when the network is set so, without one).
  static void Initialize(std::function<void(std::optional<InitializationStatus>)> onComplete);
  // Process-wide in the SDK; held per engine here so that tests stay independent.
  static void SetRaiseAdEventsOnMainThread(bool value);
  static bool raiseAdEventsOnMainThread();
};

// What all full-screen kinds share: can-show, destroy, response information and the events.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  virtual ~FullScreenAd() = default;
  FullScreenAd(const FullScreenAd&) = delete;
  FullScreenAd& operator=(const FullScreenAd&) = delete;

  AdKind kind() const { return kind_; }
  const std::string& adUnitId() const { return adUnitId_; }
  // True while loaded and neither shown nor destroyed.
  bool CanShowAd() const;
  // Releases the ad: no event of it runs from here on; a showing ad is taken off the screen.
  void Destroy();
  bool isDestroyed() const { return destroyed_; }
  ResponseInfo GetResponseInfo() const { return response_; }

  AdEvent<AdValue> OnAdPaid;
  AdEvent<> OnAdImpressionRecorded;
  AdEvent<> OnAdClicked;
  AdEvent<> OnAdFullScreenContentOpened;
  AdEvent<> OnAdFullScreenContentClosed;
  AdEvent<AdError> OnAdFullScreenContentFailed;

  // Ads are made by the network when a load fills; games get them from the load completion.
  FullScreenAd(AdKind kind, std::string adUnitId, ResponseInfo response);

 protected:
  void ShowWithReward(std::function<void(Reward)> onReward);

 private:
  friend class TestAdNetwork;
  enum class State { Loaded, Showing, Used };

  AdKind kind_;
  std::string adUnitId_;
  ResponseInfo response_;
  State state_ = State::Loaded;
  bool destroyed_ = false;
  TestAdNetwork* network_ = nullptr;
  std::weak_ptr<char> networkAlive_;  // the network goes with its engine
};

class InterstitialAd : public FullScreenAd {
 public:
  using LoadCallback =
      std::function<void(std::shared_ptr<InterstitialAd>, std::optional<LoadAdError>)>;
  static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback onLoaded);
  void Show() { ShowWithReward({}); }

  using FullScreenAd::FullScreenAd;
};

class AppOpenAd : public FullScreenAd {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd>, std::optional<LoadAdError>)>;
  static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback onLoaded);
  void Show() { ShowWithReward({}); }

  using FullScreenAd::FullScreenAd;
};

class RewardedAd : public FullScreenAd {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<RewardedAd>, std::optional<LoadAdError>)>;
  static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback onLoaded);
  // onReward runs when the player has earned the reward (the countdown ended).
  void Show(std::function<void(Reward)> onReward) { ShowWithReward(std::move(onReward)); }

  using FullScreenAd::FullScreenAd;
};

class RewardedInterstitialAd : public FullScreenAd {
 public:
  using LoadCallback =
      std::function<void(std::shared_ptr<RewardedInterstitialAd>, std::optional<LoadAdError>)>;
  static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback onLoaded);
  void Show(std::function<void(Reward)> onReward) { ShowWithReward(std::move(onReward)); }

  using FullScreenAd::FullScreenAd;
};

// Banner views come later; they will take their place beside the full-screen kinds here and
// be answered by the same network.

// The sample keyword this ads stand-in publishes for requests made by its samples.
inline constexpr const char* kSampleKeyword = "handline-sample";

}  // namespace engine::ads
