#include "engine/services/mobile_ads.h"

#include "engine/services/test_ad_network.h"

namespace engine::ads {

void MobileAds::Initialize(std::function<void(std::optional<InitializationStatus>)> onComplete) {
  TestAdNetwork::Current().Initialize(std::move(onComplete));
}
void MobileAds::SetRaiseAdEventsOnMainThread(bool value) {
  TestAdNetwork::Current().SetRaiseOnMainThread(value);
}
bool MobileAds::raiseAdEventsOnMainThread() {
  return TestAdNetwork::Current().raiseOnMainThread();
}

FullScreenAd::FullScreenAd(AdKind kind, std::string adUnitId, ResponseInfo response)
    : kind_(kind), adUnitId_(std::move(adUnitId)), response_(std::move(response)) {}

bool FullScreenAd::CanShowAd() const {
  return !destroyed_ && state_ == State::Loaded;
}

void FullScreenAd::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  if (!networkAlive_.expired() && network_) network_->OnDestroyed(*this);
}

void FullScreenAd::ShowWithReward(std::function<void(Reward)> onReward) {
  if (networkAlive_.expired() || !network_) return;
  network_->Show(*this, std::move(onReward));
}

namespace {
template <class T>
void LoadKind(AdKind kind, const std::string& adUnitId, const AdRequest& request,
              typename T::LoadCallback onLoaded) {
  TestAdNetwork::Current().Load(
      kind, adUnitId, request,
      [kind, adUnitId](ResponseInfo info) -> std::shared_ptr<FullScreenAd> {
        return std::shared_ptr<T>(new T(kind, adUnitId, std::move(info)));
      },
      [onLoaded = std::move(onLoaded)](std::shared_ptr<FullScreenAd> ad,
                                       std::optional<AdError> error) {
        if (onLoaded) onLoaded(std::static_pointer_cast<T>(ad), std::move(error));
      });
}
}  // namespace

void InterstitialAd::Load(const std::string& adUnitId, const AdRequest& request,
                          LoadCallback onLoaded) {
  LoadKind<InterstitialAd>(AdKind::Interstitial, adUnitId, request, std::move(onLoaded));
}
void AppOpenAd::Load(const std::string& adUnitId, const AdRequest& request, LoadCallback onLoaded) {
  LoadKind<AppOpenAd>(AdKind::AppOpen, adUnitId, request, std::move(onLoaded));
}
void RewardedAd::Load(const std::string& adUnitId, const AdRequest& request,
                      LoadCallback onLoaded) {
  LoadKind<RewardedAd>(AdKind::Rewarded, adUnitId, request, std::move(onLoaded));
}
void RewardedInterstitialAd::Load(const std::string& adUnitId, const AdRequest& request,
                                  LoadCallback onLoaded) {
  LoadKind<RewardedInterstitialAd>(AdKind::RewardedInterstitial, adUnitId, request,
                                   std::move(onLoaded));
}

}  // namespace engine::ads
