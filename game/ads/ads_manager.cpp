/*
 * Keeps 26 banner slots in a fixed table and starts the ads SDK behind a gate made of system
 * memory and consent. A show operation picks its slot by index and hands it to ShowSlot, which
 * requests a new view or shows the one already loaded. The load result arrives later in
 * changeBannerBools, which finds the slot by the view's address and sets its flags. Hide
 * operations use their own member pointer as the key to the slots they cover. The showing flags
 * are shared with the app-open code, which reads them to hide and restore banners.
 */
#include "game/ads/ads_manager.h"

#include "engine/core/engine.h"
#include "engine/platform/device_services.h"
#include "engine/services/consent.h"

namespace game {

namespace ads = engine::ads;
using ads::AdPosition;

engine::Ref<AdsManager> AdsManager::instance;

// Pastes Loaded and Showing onto the field name, so bannerViewTop also binds bannerViewTopLoaded
// and bannerViewTopShowing; a new view needs both flags under exactly those names. The values are
// positional and must follow the member order of BannerSlot.
#define HANDLINE_SLOT(field, size, position, showPtr, showName, hide)                          \
  BannerSlot {                                                                                 \
#field, &AdsManager::field, &AdsManager::field##Loaded, &AdsManager::field##Showing, size, \
        position, showPtr, showName, &AdsManager::hide, #hide                                  \
  }
// Takes the bare enumerator and function names, so that the show pointer and its printed name come
// from one token and cannot drift apart.
#define HANDLINE_SHOWN_SLOT(field, size, position, show, hide) \
  HANDLINE_SLOT(field, BannerSize::size, AdPosition::position, &AdsManager::show, #show, hide)

// The show operations below address this table by literal index, so moving or inserting an entry
// means renumbering them. Index 20, the custom-width centre slot, has no show operation, which is
// why the calls go from 19 to 21. The array size must match the number of entries: a missing one
// would be filled with null member pointers, which the loops over the table would then use.
const std::array<AdsManager::BannerSlot, 26> AdsManager::kBannerSlots = {{
    HANDLINE_SHOWN_SLOT(bannerViewTop, Standard, Top, showAdMobBannerTop, hideAdmobTopBanner),
    HANDLINE_SHOWN_SLOT(bannerViewTopLeft, Standard, TopLeft, showAdMobBannerTopLeft,
                        hideAdmobTopLeftBanner),
    HANDLINE_SHOWN_SLOT(bannerViewTopRight, Standard, TopRight, showAdMobBannerTopRight,
                        hideAdmobTopRightBanner),
    HANDLINE_SHOWN_SLOT(bannerViewCenter, Standard, Center, showAdMobBannerCenter,
                        hideAdmobCenterBanner),
    HANDLINE_SHOWN_SLOT(bannerViewBottom, Standard, Bottom, showAdMobBannerBottom,
                        hideAdmobBottomBanner),
    HANDLINE_SHOWN_SLOT(bannerViewBottomLeft, Standard, BottomLeft, showAdMobBannerBottomLeft,
                        hideAdmobBottomLeftBanner),
    HANDLINE_SHOWN_SLOT(bannerViewBottomRight, Standard, BottomRight, showAdMobBannerBottomRight,
                        hideAdmobBottomRightBanner),
    HANDLINE_SHOWN_SLOT(bannerViewRectangleTop, MediumRectangle, Top, showAdMobRectangleBannerTop,
                        hideAdmobTopBanner),
    HANDLINE_SHOWN_SLOT(bannerViewRectangleTopLeft, MediumRectangle, TopLeft,
                        showAdMobRectangleBannerTopLeft, hideAdmobTopLeftBanner),
    HANDLINE_SHOWN_SLOT(bannerViewRectangleTopRight, MediumRectangle, TopRight,
                        showAdMobRectangleBannerTopRight, hideAdmobTopRightBanner),
    HANDLINE_SHOWN_SLOT(bannerViewRectangleCenter, MediumRectangle, Center,
                        showAdMobRectangleBannerCenter, hideAdmobCenterBanner),
    HANDLINE_SHOWN_SLOT(bannerViewRectangleBottom, MediumRectangle, Bottom,
                        showAdMobRectangleBannerBottom, hideAdmobBottomBanner),
    HANDLINE_SHOWN_SLOT(bannerViewRectangleBottomLeft, MediumRectangle, BottomLeft,
                        showAdMobRectangleBannerBottomLeft, hideAdmobBottomLeftBanner),
    HANDLINE_SHOWN_SLOT(bannerViewRectangleBottomRight, MediumRectangle, BottomRight,
                        showAdMobRectangleBannerBottomRight, hideAdmobBottomRightBanner),
    HANDLINE_SHOWN_SLOT(bannerViewFullAdaptiveTop, FullWidthAdaptive, Top,
                        showAdmobAdpativeBannerTop, hideAdmobTopBanner),
    HANDLINE_SHOWN_SLOT(bannerViewFullAdaptiveBottom, FullWidthAdaptive, Bottom,
                        showAdmobAdpativeBannerBottom, hideAdmobBottomBanner),
    HANDLINE_SHOWN_SLOT(bannerViewFullAdaptiveCentre, FullWidthAdaptive, Center,
                        showAdmobAdpativeBannerCenter, hideAdmobCenterBanner),
    HANDLINE_SHOWN_SLOT(bannerViewCustomWidthAdaptiveTop, Adaptive500, Top,
                        showAdmobAdpativeBannerTopCustomWidth, hideAdmobTopBanner),
    HANDLINE_SHOWN_SLOT(bannerViewCustomWidthAdaptiveTopLeft, Adaptive500, TopLeft,
                        showAdmobAdpativeBannerTopLeftCustomWidth, hideAdmobTopLeftBanner),
    HANDLINE_SHOWN_SLOT(bannerViewCustomWidthAdaptiveTopRight, Adaptive500, TopRight,
                        showAdmobAdpativeBannerTopRightCustomWidth, hideAdmobTopRightBanner),
    HANDLINE_SLOT(bannerViewCustomWidthAdaptiveCentre, std::nullopt, std::nullopt, nullptr, nullptr,
                  hideAdmobCenterBanner),
    HANDLINE_SHOWN_SLOT(bannerViewCustomWidthAdaptiveBottom, Adaptive500, Bottom,
                        showAdmobAdpativeBannerBottomCustomWidth, hideAdmobBottomBanner),
    HANDLINE_SHOWN_SLOT(bannerViewCustomWidthAdaptiveBottomLeft, Adaptive500, BottomLeft,
                        showAdmobAdpativeBannerBottomLeftCustomWidth, hideAdmobBottomLeftBanner),
    HANDLINE_SHOWN_SLOT(bannerViewCustomWidthAdaptiveBottomRight, Adaptive500, BottomRight,
                        showAdmobAdpativeBannerBottomRightCustomWidth, hideAdmobBottomRightBanner),
    HANDLINE_SHOWN_SLOT(bannerViewSmartBottom, Smart, Bottom, showAdmobSmartBannerBottom,
                        hideAdmobBottomBanner),
    HANDLINE_SHOWN_SLOT(bannerViewSmartTop, Smart, Top, showAdmobSmartBannerTop,
                        hideAdmobTopBanner),
}};

#undef HANDLINE_SHOWN_SLOT
#undef HANDLINE_SLOT

// ---------------------------------------------------------------- creation and start-up

void AdsManager::Awake() {
  // The first manager to wake claims the static reference; a later one leaves it unchanged.
  if (instance && instance.get() != this) {
    engine::Destroy(gameObject());  // a later duplicate goes at the end of this frame
  } else {
    instance = this;
  }
  // Replaces whatever value the public field held before Awake, so a threshold set earlier has no
  // effect.
  minRamSize = 20000;
  deviceRam = static_cast<float>(engine::SystemInfo::systemMemorySize());
  engine::DontDestroyOnLoad(gameObject());
}

// The comparison is strict: with the switch on, 8192 MB closes the gate and exactly 20000 MB
// leaves it open. Before Awake both numbers are 0, and 0 < 0 is false, so this gate is open until
// then.
bool AdsManager::LowMemoryGateClosed() const {
  return StopShowingAdsOnLowEndDevices && deviceRam < static_cast<float>(minRamSize);
}

// Nothing is cached here: the consent answer is read again on every call, so a changed answer
// takes effect at the next gated operation.
bool AdsManager::GateClosed() const {
  return LowMemoryGateClosed() || engine::consent::ConsentInformation::AnswerForbidsAdRequests();
}

void AdsManager::InitializeAdmob() {
  if (GateClosed()) return;
  // The ids must be filled in before the SDK starts, because the completion callback schedules
  // loads that read them.
  checkForAdIds();
  engine::Ref<AdsManager> self(this);
  ads::MobileAds::Initialize([self](std::optional<ads::InitializationStatus>) {
    // Completion may come after this manager is gone, so the reference is tested before use.
    if (self) self->OnInitializationComp();
  });
}

void AdsManager::checkForAdIds() {
  // Only the first banner entry is patched, and only when it is present but empty; an absent entry
  // stays absent.
  if (!admobBannerIds.empty() && admobBannerIds[0] && admobBannerIds[0]->empty())
    admobBannerIds[0] = std::string(kSampleBannerId);
  // Here absent and empty entries are both replaced, but the list does not grow: with three
  // entries, slots 3 and 4 still have no id.
  for (auto& id : admobInterstitialIds)
    if (!id || id->empty()) id = std::string(kSampleInterstitialId);
  if (admobRewardedInterstitialID.empty())
    admobRewardedInterstitialID = kSampleRewardedInterstitialId;
  if (admobRewardedVideoID.empty()) admobRewardedVideoID = kSampleRewardedId;
  if (appOpenAdID.empty()) appOpenAdID = kFallbackAppOpenId;
}

// Spreads the first loads out: an enabled app-open ad is requested at once, the interstitials at
// delays 0.5 to 2.5, the rewarded ad at 5.0 and the rewarded interstitial at 6.0.
void AdsManager::OnInitializationComp() {
  Invoke("LoadVideoAD", 5.0, [this] { LoadVideoAD(); });
  tryToLoadAllInterstitials();
  Invoke("loadAdmobRewardedInterstitial", 6.0, [this] { loadAdmobRewardedInterstitial(); });
  if (showAppOpenAd) LoadAppOpenAd();
}

// ---------------------------------------------------------------- banners

void AdsManager::showAdMobBannerTop() {
  ShowSlot(kBannerSlots[0]);
}
void AdsManager::showAdMobBannerTopLeft() {
  ShowSlot(kBannerSlots[1]);
}
void AdsManager::showAdMobBannerTopRight() {
  ShowSlot(kBannerSlots[2]);
}
void AdsManager::showAdMobBannerCenter() {
  ShowSlot(kBannerSlots[3]);
}
void AdsManager::showAdMobBannerBottom() {
  ShowSlot(kBannerSlots[4]);
}
void AdsManager::showAdMobBannerBottomLeft() {
  ShowSlot(kBannerSlots[5]);
}
void AdsManager::showAdMobBannerBottomRight() {
  ShowSlot(kBannerSlots[6]);
}
void AdsManager::showAdMobRectangleBannerTop() {
  ShowSlot(kBannerSlots[7]);
}
void AdsManager::showAdMobRectangleBannerTopLeft() {
  ShowSlot(kBannerSlots[8]);
}
void AdsManager::showAdMobRectangleBannerTopRight() {
  ShowSlot(kBannerSlots[9]);
}
void AdsManager::showAdMobRectangleBannerCenter() {
  ShowSlot(kBannerSlots[10]);
}
void AdsManager::showAdMobRectangleBannerBottom() {
  ShowSlot(kBannerSlots[11]);
}
void AdsManager::showAdMobRectangleBannerBottomLeft() {
  ShowSlot(kBannerSlots[12]);
}
void AdsManager::showAdMobRectangleBannerBottomRight() {
  ShowSlot(kBannerSlots[13]);
}
void AdsManager::showAdmobAdpativeBannerTop() {
  ShowSlot(kBannerSlots[14]);
}
void AdsManager::showAdmobAdpativeBannerBottom() {
  ShowSlot(kBannerSlots[15]);
}
void AdsManager::showAdmobAdpativeBannerCenter() {
  ShowSlot(kBannerSlots[16]);
}
void AdsManager::showAdmobAdpativeBannerTopCustomWidth() {
  ShowSlot(kBannerSlots[17]);
}
void AdsManager::showAdmobAdpativeBannerTopLeftCustomWidth() {
  ShowSlot(kBannerSlots[18]);
}
void AdsManager::showAdmobAdpativeBannerTopRightCustomWidth() {
  ShowSlot(kBannerSlots[19]);
}
void AdsManager::showAdmobAdpativeBannerBottomCustomWidth() {
  ShowSlot(kBannerSlots[21]);
}
void AdsManager::showAdmobAdpativeBannerBottomLeftCustomWidth() {
  ShowSlot(kBannerSlots[22]);
}
void AdsManager::showAdmobAdpativeBannerBottomRightCustomWidth() {
  ShowSlot(kBannerSlots[23]);
}
void AdsManager::showAdmobSmartBannerBottom() {
  ShowSlot(kBannerSlots[24]);
}
void AdsManager::showAdmobSmartBannerTop() {
  ShowSlot(kBannerSlots[25]);
}

// The first call on a slot only requests a banner; the loaded flag turns true when the load event
// arrives. Until then another call destroys the pending view and requests a new one. Once loaded,
// the same view is shown again without a request, also after a hide, since hiding leaves the
// loaded flag set.
void AdsManager::ShowSlot(const BannerSlot& slot) {
  // A slot without size or anchor must stop here, as both optionals are dereferenced below.
  if (GateClosed() || !slot.size || !slot.position) return;
  if (!(this->*slot.loaded)) {
    // The slot receives the new view only when this call returns, and changeBannerBools can match
    // load events to the slot only from then on.
    this->*slot.view = showAdmobBanner(this->*slot.view, *slot.size, *slot.position);
    return;
  }
  if (const View& view = this->*slot.view) {
    view->Show();
    this->*slot.showing = true;
  }
}

// Passes false for collapsible, so banners requested through ShowSlot carry no collapsible extra.
AdsManager::View AdsManager::showAdmobBanner(const View& view, BannerSize size,
                                             AdPosition position) {
  return CreateBanner(view, size, position, false);
}

AdsManager::View AdsManager::ShowAdmobBannerCollapsible(const View& view, BannerSize size,
                                                        AdPosition position) {
  return CreateBanner(view, size, position, true);
}

// Returns a view whose load is still running, or null when the gate is closed. The caller must
// store the result in the slot that held the old view, because that view is destroyed here and
// must not be used again.
AdsManager::View AdsManager::CreateBanner(const View& old, BannerSize size, AdPosition position,
                                          bool collapsible) {
  if (GateClosed()) return nullptr;
  if (old) old->Destroy();
  const std::string id = NextBannerId(ShowTestAds, admobBannerIds, bannerInc);
  auto view = std::make_shared<ads::BannerView>(id, ToAdSize(size), position);
  ads::AdRequest request = CreateAdRequest();
  // Only the Top and Bottom anchors have a matching value; with any other anchor a collapsible
  // request goes out as an ordinary one.
  if (collapsible && position == AdPosition::Top) request.Extras["collapsible"] = "top";
  if (collapsible && position == AdPosition::Bottom) request.Extras["collapsible"] = "bottom";
  view->LoadAd(request);
  ListenToAdEvents(view);
  return view;
}

void AdsManager::ListenToAdEvents(const View& view) {
  // The handlers hold the manager and the view's identity, not the view itself.
  engine::Ref<AdsManager> self(this);
  // The raw pointer serves only as a key for comparison and is never dereferenced, so it does no
  // harm if the view is gone when an event arrives.
  const ads::BannerView* raw = view.get();
  view->OnBannerAdLoaded += [self, raw] {
    if (self) self->changeBannerBools(raw, true);
  };
  view->OnBannerAdLoadFailed += [self, raw](ads::LoadAdError) {
    if (self) self->changeBannerBools(raw, false);
  };
}

// Records a load result for the slot that holds this view. A view that has been replaced matches
// no slot, so its late events change nothing. A failure clears both flags, and the next show
// operation therefore requests a new banner.
void AdsManager::changeBannerBools(const ads::BannerView* view, bool state) {
  for (const BannerSlot& slot : kBannerSlots) {
    const View& held = this->*slot.view;
    // The null test comes first so that empty slots are passed over.
    if (!held || held.get() != view) continue;
    this->*slot.loaded = state;
    this->*slot.showing = state;
    // An answer that arrives after the player refused ads puts nothing on the screen.
    if (state && engine::consent::ConsentInformation::AnswerForbidsAdRequests()) {
      // Loaded stays true here: the view is kept hidden, and a later show can use it without a
      // request if the answer then permits ads.
      held->Hide();
      this->*slot.showing = false;
    }
    return;
  }
}

// Takes a hide operation as the key and hides every slot that names it. For the top group these
// are slots 0, 7, 14, 17 and 25, whatever their size. The hide operations should stay non-virtual,
// since C++ leaves equality of pointers to virtual members unspecified. There is no gate test, so
// banners can still be taken off after ads are refused.
void AdsManager::HideGroup(void (AdsManager::*group)()) {
  for (const BannerSlot& slot : kBannerSlots) {
    if (slot.hide != group) continue;
    hideAdMobBanner(this->*slot.view);
    // Clearing the flag also keeps the banner hidden when an app-open ad closes, because the
    // restore looks only at slots marked as showing.
    this->*slot.showing = false;
  }
}

// An empty slot is normal here, as a group usually covers sizes that were not requested.
void AdsManager::hideAdMobBanner(const View& view) {
  if (view) view->Hide();
}

void AdsManager::hideAdmobTopBanner() {
  HideGroup(&AdsManager::hideAdmobTopBanner);
}
void AdsManager::hideAdmobBottomBanner() {
  HideGroup(&AdsManager::hideAdmobBottomBanner);
}
void AdsManager::hideAdmobTopLeftBanner() {
  HideGroup(&AdsManager::hideAdmobTopLeftBanner);
}
void AdsManager::hideAdmobTopRightBanner() {
  HideGroup(&AdsManager::hideAdmobTopRightBanner);
}
void AdsManager::hideAdmobBottomLeftBanner() {
  HideGroup(&AdsManager::hideAdmobBottomLeftBanner);
}
void AdsManager::hideAdmobBottomRightBanner() {
  HideGroup(&AdsManager::hideAdmobBottomRightBanner);
}
void AdsManager::hideAdmobCenterBanner() {
  HideGroup(&AdsManager::hideAdmobCenterBanner);
}

// The seven groups together cover all 26 slots; a new group has to be added here too.
void AdsManager::hideAllAdmobBanners() {
  hideAdmobTopBanner();
  hideAdmobBottomBanner();
  hideAdmobBottomLeftBanner();
  hideAdmobBottomRightBanner();
  hideAdmobCenterBanner();
  hideAdmobTopLeftBanner();
  hideAdmobTopRightBanner();
}

}  // namespace game
