#include "engine/services/mobile_ads.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/screen.h"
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

// ---------------------------------------------------------------- banners

const char* AdPositionName(AdPosition position) {
  switch (position) {
    case AdPosition::Top:
      return "top";
    case AdPosition::Bottom:
      return "bottom";
    case AdPosition::TopLeft:
      return "topLeft";
    case AdPosition::TopRight:
      return "topRight";
    case AdPosition::BottomLeft:
      return "bottomLeft";
    case AdPosition::BottomRight:
      return "bottomRight";
    case AdPosition::Center:
      return "center";
  }
  return "?";
}

const AdSize AdSize::Banner{320, 50, AdSize::Type::Standard};
const AdSize AdSize::MediumRectangle{300, 250, AdSize::Type::Standard};
const AdSize AdSize::SmartBanner{AdSize::FullWidth, 0, AdSize::Type::SmartBanner};

namespace {
int AdaptiveHeight(int width, int screenHeight) {
  int height = static_cast<int>(std::lround(width * 50.0 / 320.0));
  int cap = std::max(50, std::min(90, static_cast<int>(screenHeight * 0.15)));
  return std::clamp(height, 50, cap);
}
}  // namespace

AdSize AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) {
  const auto& screen = Engine::current().Subsystem<ScreenState>();
  int w = width == FullWidth ? screen.width : std::max(1, width);
  return AdSize{w, AdaptiveHeight(w, screen.height), Type::AnchoredAdaptive};
}

int AdSize::WidthOn(int screenWidth) const {
  return Width == FullWidth ? screenWidth : Width;
}

int AdSize::HeightOn(int screenHeight) const {
  if (type != Type::SmartBanner) return Height;
  return screenHeight <= 400 ? 32 : screenHeight <= 720 ? 50 : 90;
}

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : adUnitId_(std::move(adUnitId)), size_(size), position_(position) {
  TestAdNetwork::Current().AddBanner(*this);
}

BannerView::~BannerView() {
  if (!networkAlive_.expired() && network_) network_->RemoveBanner(*this);
}

void BannerView::LoadAd(const AdRequest& request) {
  if (destroyed_ || networkAlive_.expired() || !network_) return;
  lastExtras_ = request.Extras;
  network_->LoadBanner(*this, request);
}

void BannerView::Show() {
  if (!destroyed_) hidden_ = false;
}

void BannerView::Hide() {
  if (!destroyed_) hidden_ = true;
}

void BannerView::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  if (!networkAlive_.expired() && network_) network_->RemoveBanner(*this);
}

}  // namespace engine::ads
