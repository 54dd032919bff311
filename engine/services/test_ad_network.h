// The local test ad network that answers the advertising stand-in. It runs on the engine's
// real-time clock (ads load and play while the game clock is frozen) and raises completions
// and events in the engine's input stage.
//
// How it answers, first match wins:
//   loads: manual mode (held until AnswerLoad) > QueueLoadOutcome for the kind > settings
//   shows: manual mode (held until Open/Reward/Close/FailToShow) > QueueShowOutcome > settings
// A showing full-screen ad pauses the application (opened) and resumes it (closed).
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/ad_types.h"
#include "engine/services/ads_settings.h"
#include "engine/services/mobile_ads.h"

namespace engine {
class Engine;
}

namespace engine::ads {

struct LoadOutcome {
  bool fill = true;
  std::string error = "No fill.";  // the load error's text when fill is false
  std::optional<double> latency;   // seconds of real time; the kind's setting when absent
};

// One load request as the network saw it (tests and reports read these).
struct RequestRecord {
  AdKind kind;
  std::string adUnitId;
  std::vector<std::string> keywords;
  uint64_t serial;
};

// The ad on the screen, for a window to draw (kind, ad-unit id, countdown) and close.
struct ShowingAd {
  AdKind kind;
  std::string adUnitId;
  bool opened = false;
  bool rewarded = false;
  double secondsToReward = 0;  // 0 once rewarded or for kinds without a reward
};

class TestAdNetwork {
 public:
  explicit TestAdNetwork(Engine& engine);
  TestAdNetwork(const TestAdNetwork&) = delete;
  TestAdNetwork& operator=(const TestAdNetwork&) = delete;

  // The current engine's network (made on first use).
  static TestAdNetwork& Current();

  // --- settings
  const AdsSettings& settings() const { return settings_; }
  void SetSettings(const AdsSettings& settings) { settings_ = settings; }
  // Reads ads.json from the data directory; a bad file writes one error line naming the file
  // and the place, and the defaults apply. Returns false for a bad file.
  bool LoadSettingsFrom(const std::filesystem::path& dataDirectory);

  // --- the SDK side (used by mobile_ads.cpp)
  void Initialize(std::function<void(std::optional<InitializationStatus>)> onComplete);
  bool initialized() const { return initialized_; }
  void SetRaiseOnMainThread(bool value) { raiseOnMainThread_ = value; }
  bool raiseOnMainThread() const { return raiseOnMainThread_; }
  // Starts a load; `make` builds the ad object when it fills, `answer` delivers the result.
  using AdFactory = std::function<std::shared_ptr<FullScreenAd>(ResponseInfo)>;
  using LoadAnswer = std::function<void(std::shared_ptr<FullScreenAd>, std::optional<AdError>)>;
  void Load(AdKind kind, const std::string& adUnitId, const AdRequest& request, AdFactory make,
            LoadAnswer answer);
  void Show(FullScreenAd& ad, std::function<void(Reward)> onReward);
  void OnDestroyed(FullScreenAd& ad);
  // Banner views register while they live; a load is answered like the full-screen kinds'.
  void AddBanner(BannerView& view);
  void RemoveBanner(BannerView& view);
  void LoadBanner(BannerView& view, const AdRequest& request);

  // --- script (tests, the headless runner, a window's close control)
  void SetManual(bool manual) { manual_ = manual; }
  bool manual() const { return manual_; }
  void QueueLoadOutcome(AdKind kind, LoadOutcome outcome);
  void QueueShowOutcome(AdKind kind, ShowOutcome outcome);
  // Manual loads: how many wait, and answering the oldest one of a kind. False if none waits.
  size_t pendingLoadCount(AdKind kind) const;
  bool AnswerLoad(AdKind kind, bool fill, const std::string& error = "No fill.");
  // The ad on the screen, if any, and the steps of a show.
  std::optional<ShowingAd> showing() const;
  bool OpenShowing();                          // opened, impression, paid; pauses the app
  bool FailShowing(const std::string& error);  // before it opened: failed to open
  bool ClickShowing();
  bool RewardShowing();  // opens it first if needed
  bool CloseShowing();   // closes it (early when not rewarded yet)
  // Every loaded, unshown ad of the kind expires: it can no longer show. Returns how many.
  int ExpireAds(AdKind kind);

  // The banner views that are on the screen now, oldest first (a window draws them so).
  std::vector<const BannerView*> bannersOnScreen() const;
  // Every live banner view, shown or not, oldest first.
  const std::vector<BannerView*>& banners() const { return banners_; }

  const std::vector<RequestRecord>& requests() const { return requests_; }
  int showCount() const { return showCount_; }

  // Runs due answers and events; the engine calls it in every input stage.
  void Pump();

 private:
  struct Pending {
    double due;
    uint64_t seq;
    std::function<void()> run;
  };
  // Delivers a load's outcome (fill, or the error's text) to whoever asked.
  using Finish = std::function<void(bool fill, const std::string& error)>;
  struct HeldLoad {
    AdKind kind;
    std::string adUnitId;
    Finish finish;
  };
  struct Presentation {
    std::weak_ptr<FullScreenAd> ad;
    AdKind kind;
    std::string adUnitId;
    std::function<void(Reward)> onReward;
    bool opened = false;
    bool rewarded = false;
    double rewardDue = 0;
    uint64_t id = 0;
  };

  double now() const;
  void At(double due, std::function<void()> run);
  // Hands a completion or event to the game: queued for the main thread when asked for.
  void Raise(std::function<void()> fn);
  // Records the request and answers it by the rules above; returns its serial.
  uint64_t StartLoad(AdKind kind, const std::string& adUnitId, const AdRequest& request,
                     std::function<Finish(uint64_t serial)> makeFinish);
  void RaiseAdEvent(const std::weak_ptr<FullScreenAd>& ad, std::function<void(FullScreenAd&)> fn);
  void Open();
  void GiveReward();
  void Close();
  void Fail(const std::string& error);

  Engine& engine_;
  std::shared_ptr<char> alive_ = std::make_shared<char>(0);
  AdsSettings settings_;
  bool raiseOnMainThread_ = false;
  bool initialized_ = false;
  bool manual_ = false;
  uint64_t seq_ = 0;
  uint64_t serial_ = 0;
  uint64_t presentationId_ = 0;
  int showCount_ = 0;
  std::vector<Pending> timeline_;
  std::vector<HeldLoad> held_;
  std::deque<LoadOutcome> loadQueue_[kAdKindCount];
  std::deque<ShowOutcome> showQueue_[kAdKindCount];
  std::optional<Presentation> presentation_;
  std::vector<RequestRecord> requests_;
  std::vector<std::weak_ptr<FullScreenAd>> filled_;
  std::vector<BannerView*> banners_;
  uint64_t bannerSerial_ = 0;
};

}  // namespace engine::ads
