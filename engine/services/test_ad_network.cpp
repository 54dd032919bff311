#include "engine/services/test_ad_network.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/platform/data_dir.h"
#include "engine/services/main_thread_queue.h"

namespace engine::ads {

namespace {
constexpr const char* kAdapter = "TestAdNetwork";
bool HasReward(AdKind kind) {
  return kind == AdKind::Rewarded || kind == AdKind::RewardedInterstitial;
}
}  // namespace

TestAdNetwork::TestAdNetwork(Engine& engine) : engine_(engine) {
  engine_.Subsystem<MainThreadQueue>().AddPump([this] { Pump(); });
}

TestAdNetwork& TestAdNetwork::Current() {
  return Engine::current().Subsystem<TestAdNetwork>();
}

bool TestAdNetwork::LoadSettingsFrom(const std::filesystem::path& dataDirectory) {
  AdsSettingsResult loaded = LoadAdsSettings(dataDirectory / kAdsFile);
  settings_ = loaded.settings;
  if (!loaded.ok()) {
    engine_.log().Error(loaded.error + " (the test ad network uses its defaults)");
    return false;
  }
  return true;
}

double TestAdNetwork::now() const {
  return engine_.clock().realtimeSinceStartup;
}

void TestAdNetwork::At(double due, std::function<void()> run) {
  timeline_.push_back({due, seq_++, std::move(run)});
}

void TestAdNetwork::Raise(std::function<void()> fn) {
  if (raiseOnMainThread_) {
    engine_.Subsystem<MainThreadQueue>().Post(std::move(fn));
  } else {
    fn();
  }
}

void TestAdNetwork::Pump() {
  // Only what was scheduled before this pump runs now; answers scheduled by its handlers
  // wait for the next frame, so a handler that loads again cannot spin the frame.
  const uint64_t limit = seq_;
  const double t = now();
  std::vector<Pending> due;
  for (size_t i = 0; i < timeline_.size();) {
    if (timeline_[i].seq < limit && timeline_[i].due <= t + 1e-9) {
      due.push_back(std::move(timeline_[i]));
      timeline_.erase(timeline_.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
  std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  for (auto& p : due) p.run();
}

void TestAdNetwork::Initialize(
    std::function<void(std::optional<InitializationStatus>)> onComplete) {
  At(now() + settings_.initLatency, [this, onComplete = std::move(onComplete)] {
    initialized_ = true;
    std::optional<InitializationStatus> status;
    if (settings_.initStatus) status = InitializationStatus{{{kAdapter, true}}};
    if (onComplete) Raise([onComplete, status] { onComplete(status); });
  });
}

uint64_t TestAdNetwork::StartLoad(AdKind kind, const std::string& adUnitId,
                                  const AdRequest& request,
                                  std::function<Finish(uint64_t serial)> makeFinish) {
  const uint64_t serial = ++serial_;
  HeldLoad load{kind, adUnitId, makeFinish(serial)};
  requests_.push_back({kind, adUnitId,
                       std::vector<std::string>(request.Keywords.begin(), request.Keywords.end()),
                       serial});
  const AdKindSettings& ks = settings_.of(kind);
  if (adUnitId.empty()) {
    At(now() + ks.latency,
       [finish = std::move(load.finish)] { finish(false, "The ad unit ID is empty."); });
    return serial;
  }
  if (manual_) {
    held_.push_back(std::move(load));
    return serial;
  }
  LoadOutcome outcome{ks.fill, ks.loadError, ks.latency};
  auto& queue = loadQueue_[static_cast<int>(kind)];
  if (!queue.empty()) {
    outcome = queue.front();
    queue.pop_front();
  }
  double latency = outcome.latency.value_or(ks.latency);
  At(now() + latency,
     [finish = std::move(load.finish), outcome] { finish(outcome.fill, outcome.error); });
  return serial;
}

void TestAdNetwork::Load(AdKind kind, const std::string& adUnitId, const AdRequest& request,
                         AdFactory make, LoadAnswer answer) {
  StartLoad(kind, adUnitId, request, [&](uint64_t serial) -> Finish {
    return [this, make = std::move(make), answer = std::move(answer), serial](
               bool fill, const std::string& error) {
      if (!answer) return;
      if (!fill) {
        AdError e{3, error};
        Raise([answer, e] { answer(nullptr, e); });
        return;
      }
      std::shared_ptr<FullScreenAd> ad =
          make(ResponseInfo{"test-" + std::to_string(serial), kAdapter});
      if (!ad) return;
      ad->network_ = this;
      ad->networkAlive_ = alive_;
      std::erase_if(filled_, [](const std::weak_ptr<FullScreenAd>& w) { return w.expired(); });
      filled_.push_back(ad);
      Raise([answer, ad] { answer(ad, std::nullopt); });
    };
  });
}

// ---------------------------------------------------------------- banners

void TestAdNetwork::AddBanner(BannerView& view) {
  view.network_ = this;
  view.networkAlive_ = alive_;
  view.creationSerial_ = ++bannerSerial_;
  banners_.push_back(&view);
}

void TestAdNetwork::RemoveBanner(BannerView& view) {
  std::erase(banners_, &view);
}

void TestAdNetwork::LoadBanner(BannerView& view, const AdRequest& request) {
  std::weak_ptr<char> alive = view.alive_;
  BannerView* target = &view;
  view.loadSerial_ = StartLoad(AdKind::Banner, view.adUnitId_, request, [&](uint64_t serial) {
    return Finish([this, alive, target, serial](bool fill, const std::string& error) {
      Raise([alive, target, serial, fill, error] {
        // A destroyed view, or one that has started a newer load, hears nothing of this one.
        if (alive.expired() || target->destroyed_ || target->loadSerial_ != serial) return;
        if (fill) {
          target->loaded_ = true;
          target->hidden_ = false;  // the SDK puts a view on the screen when its ad arrives
          target->OnBannerAdLoaded.Invoke();
        } else {
          target->OnBannerAdLoadFailed.Invoke(AdError{3, error});
        }
      });
    });
  });
}

std::vector<const BannerView*> TestAdNetwork::bannersOnScreen() const {
  std::vector<const BannerView*> out;
  for (const BannerView* v : banners_)
    if (v->onScreen()) out.push_back(v);
  return out;
}

void TestAdNetwork::RaiseAdEvent(const std::weak_ptr<FullScreenAd>& ad,
                                 std::function<void(FullScreenAd&)> fn) {
  Raise([ad, fn = std::move(fn)] {
    auto live = ad.lock();
    if (live && !live->destroyed_) fn(*live);
  });
}

void TestAdNetwork::Show(FullScreenAd& ad, std::function<void(Reward)> onReward) {
  std::weak_ptr<FullScreenAd> weak = ad.weak_from_this();
  if (ad.destroyed_) return;
  if (ad.state_ != FullScreenAd::State::Loaded || presentation_) {
    std::string why = presentation_ ? "Another full-screen ad is already showing."
                                    : "The ad has already been shown.";
    At(now(), [this, weak, why] {
      RaiseAdEvent(weak, [why](FullScreenAd& a) {
        a.OnAdFullScreenContentFailed.Invoke({1, why});
      });
    });
    return;
  }
  ad.state_ = FullScreenAd::State::Showing;
  ++showCount_;
  presentation_ = Presentation{weak, ad.kind_, ad.adUnitId_, std::move(onReward)};
  presentation_->id = ++presentationId_;
  if (manual_) return;

  const AdKindSettings& ks = settings_.of(ad.kind_);
  ShowOutcome outcome = ks.show;
  auto& queue = showQueue_[static_cast<int>(ad.kind_)];
  if (!queue.empty()) {
    outcome = queue.front();
    queue.pop_front();
  }
  const uint64_t id = presentation_->id;
  auto step = [this, id](void (TestAdNetwork::*fn)()) {
    return [this, id, fn] {
      if (presentation_ && presentation_->id == id) (this->*fn)();
    };
  };
  const double t = now();
  if (outcome == ShowOutcome::FailToShow) {
    At(t, [this, id, error = ks.showError] {
      if (presentation_ && presentation_->id == id) Fail(error);
    });
    return;
  }
  At(t, step(&TestAdNetwork::Open));
  if (HasReward(ad.kind_) && outcome == ShowOutcome::Reward) {
    At(t + ks.rewardDelay, step(&TestAdNetwork::GiveReward));
    At(t + ks.rewardDelay + ks.closeDelay, step(&TestAdNetwork::Close));
  } else {
    At(t + ks.closeDelay, step(&TestAdNetwork::Close));
  }
}

void TestAdNetwork::Open() {
  Presentation& p = *presentation_;
  if (p.opened) return;
  p.opened = true;
  p.rewardDue = now() + settings_.of(p.kind).rewardDelay;
  engine_.QueueApplicationPause(true);
  AdValue value{settings_.of(p.kind).paidMicros, settings_.of(p.kind).currency};
  RaiseAdEvent(p.ad, [](FullScreenAd& a) { a.OnAdFullScreenContentOpened.Invoke(); });
  RaiseAdEvent(p.ad, [](FullScreenAd& a) { a.OnAdImpressionRecorded.Invoke(); });
  RaiseAdEvent(p.ad, [value](FullScreenAd& a) { a.OnAdPaid.Invoke(value); });
}

void TestAdNetwork::GiveReward() {
  if (!presentation_->opened) Open();
  Presentation& p = *presentation_;
  if (p.rewarded || !HasReward(p.kind)) return;
  p.rewarded = true;
  if (!p.onReward) return;
  Raise([ad = p.ad, onReward = p.onReward] {
    auto live = ad.lock();
    if (live && !live->destroyed_) onReward(Reward{"coins", 10});
  });
}

void TestAdNetwork::Close() {
  if (!presentation_->opened) Open();
  Presentation p = std::move(*presentation_);
  presentation_.reset();
  if (auto live = p.ad.lock()) live->state_ = FullScreenAd::State::Used;
  engine_.QueueApplicationPause(false);
  RaiseAdEvent(p.ad, [](FullScreenAd& a) { a.OnAdFullScreenContentClosed.Invoke(); });
}

void TestAdNetwork::Fail(const std::string& error) {
  Presentation p = std::move(*presentation_);
  presentation_.reset();
  if (auto live = p.ad.lock()) live->state_ = FullScreenAd::State::Used;
  RaiseAdEvent(p.ad, [error](FullScreenAd& a) {
    a.OnAdFullScreenContentFailed.Invoke({2, error});
  });
}

void TestAdNetwork::OnDestroyed(FullScreenAd& ad) {
  // A destroyed ad leaves the screen at once and raises nothing more.
  if (!presentation_) return;
  auto live = presentation_->ad.lock();
  if (live && live.get() != &ad) return;
  if (presentation_->opened) engine_.QueueApplicationPause(false);
  presentation_.reset();
}

// ---------------------------------------------------------------- script

void TestAdNetwork::QueueLoadOutcome(AdKind kind, LoadOutcome outcome) {
  loadQueue_[static_cast<int>(kind)].push_back(std::move(outcome));
}

void TestAdNetwork::QueueShowOutcome(AdKind kind, ShowOutcome outcome) {
  showQueue_[static_cast<int>(kind)].push_back(outcome);
}

size_t TestAdNetwork::pendingLoadCount(AdKind kind) const {
  return static_cast<size_t>(std::count_if(held_.begin(), held_.end(),
                                           [kind](const HeldLoad& h) { return h.kind == kind; }));
}

bool TestAdNetwork::AnswerLoad(AdKind kind, bool fill, const std::string& error) {
  auto it = std::find_if(held_.begin(), held_.end(),
                         [kind](const HeldLoad& h) { return h.kind == kind; });
  if (it == held_.end()) return false;
  Finish finish = std::move(it->finish);
  held_.erase(it);
  finish(fill, error);
  return true;
}

std::optional<ShowingAd> TestAdNetwork::showing() const {
  if (!presentation_) return std::nullopt;
  const Presentation& p = *presentation_;
  ShowingAd s{p.kind, p.adUnitId, p.opened, p.rewarded, 0};
  if (HasReward(p.kind) && p.opened && !p.rewarded)
    s.secondsToReward = std::max(0.0, p.rewardDue - now());
  return s;
}

bool TestAdNetwork::OpenShowing() {
  if (!presentation_ || presentation_->opened) return false;
  Open();
  return true;
}

bool TestAdNetwork::FailShowing(const std::string& error) {
  if (!presentation_ || presentation_->opened) return false;
  Fail(error);
  return true;
}

bool TestAdNetwork::ClickShowing() {
  if (!presentation_ || !presentation_->opened) return false;
  RaiseAdEvent(presentation_->ad, [](FullScreenAd& a) { a.OnAdClicked.Invoke(); });
  return true;
}

bool TestAdNetwork::RewardShowing() {
  if (!presentation_ || !HasReward(presentation_->kind) || presentation_->rewarded) return false;
  GiveReward();
  return true;
}

int TestAdNetwork::ExpireAds(AdKind kind) {
  int n = 0;
  for (const auto& weak : filled_) {
    auto ad = weak.lock();
    if (!ad || ad->kind_ != kind || ad->state_ != FullScreenAd::State::Loaded) continue;
    ad->state_ = FullScreenAd::State::Used;
    ++n;
  }
  return n;
}

bool TestAdNetwork::CloseShowing() {
  if (!presentation_) return false;
  Close();
  return true;
}

}  // namespace engine::ads
