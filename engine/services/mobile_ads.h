// The advertising SDK stand-in: initialisation, the four full-screen kinds, banner views and
// their events.
// Every call is answered by the current engine's TestAdNetwork (test_ad_network.h); no
// request, id or answer leaves the machine.
//
// Events and completions are raised by the network in the engine's input stage. With
// MobileAds::SetRaiseAdEventsOnMainThread(true) they are queued on the main thread and run
// in that same input stage, before game code; with it off they run where the network raises
// them (see README.md).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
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

// Where a banner sits on the screen: the seven anchors.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
const char* AdPositionName(AdPosition position);  // "top", "bottom", "topLeft", ... "center"

// A banner size in the SDK's width unit, which here is the logical screen pixel.
struct AdSize {
  enum class Type { Standard, AnchoredAdaptive, SmartBanner };
  static constexpr int FullWidth = -1;  // the screen's width, taken when the view is drawn

  int Width = 320;
  int Height = 50;
  Type type = Type::Standard;

  static const AdSize Banner;           // 320 x 50
  static const AdSize MediumRectangle;  // 300 x 250
  static const AdSize SmartBanner;      // full width; 32, 50 or 90 high by the screen height
  // The anchored adaptive size for `width` (or FullWidth) in the current orientation: as
  // wide as asked, about 320:50 high, at least 50 and at most 90 and 15% of the screen height.
  static AdSize GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width);

  // The size on a screen of `screenWidth` x `screenHeight` logical pixels.
  int WidthOn(int screenWidth) const;
  int HeightOn(int screenHeight) const;
  bool operator==(const AdSize&) const = default;
};

// A banner view: made with an ad-unit id, a size and an anchor; LoadAd asks the network for an
// ad. The view is on the screen from the moment an ad has loaded into it (a load puts it
// back on the screen even after Hide) until Hide or Destroy; Show puts a loaded view back.
// Its two events are raised like the other ad events (main-thread switch, input stage).
class BannerView {
 public:
  BannerView(std::string adUnitId, AdSize size, AdPosition position);
  ~BannerView();
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  // A newer load replaces an older one: only the answer of the latest load is raised.
  void LoadAd(const AdRequest& request);
  void Show();
  void Hide();
  // Takes the view off the screen for good; no event of it runs from here on.
  void Destroy();

  const std::string& adUnitId() const { return adUnitId_; }
  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }
  bool loaded() const { return loaded_; }
  bool hidden() const { return hidden_; }
  bool isDestroyed() const { return destroyed_; }
  bool onScreen() const { return loaded_ && !hidden_ && !destroyed_; }
  // The extras of the latest load's request ("collapsible": "top" / "bottom").
  const std::map<std::string, std::string>& lastExtras() const { return lastExtras_; }

  AdEvent<> OnBannerAdLoaded;
  AdEvent<LoadAdError> OnBannerAdLoadFailed;

 private:
  friend class TestAdNetwork;

  std::string adUnitId_;
  AdSize size_;
  AdPosition position_;
  bool loaded_ = false;
  bool hidden_ = false;
  bool destroyed_ = false;
  uint64_t loadSerial_ = 0;  // the latest load; older answers are dropped
  uint64_t creationSerial_ = 0;
  std::map<std::string, std::string> lastExtras_;
  TestAdNetwork* network_ = nullptr;
  std::weak_ptr<char> networkAlive_;
  std::shared_ptr<char> alive_ = std::make_shared<char>(0);  // answers check it
};

// The sample keyword this ads stand-in publishes for requests made by its samples.
inline constexpr const char* kSampleKeyword = "handline-sample";

}  // namespace engine::ads
