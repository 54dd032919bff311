// The first ad manager's seven banner slots: each show operation creates and loads its
// banner on first use and afterwards only puts the loaded banner back; the load events set
// the slot's Loaded and Showing flags; the hide operations take banners off the screen and
// leave views and Loaded flags. No switch of the manager keeps banners off, except a consent
// answer that forbids ad requests.
#include "engine/core/log.h"
#include "game/ads/admob_ad_manager.h"

namespace game {

namespace ads = engine::ads;
using ads::AdPosition;
using engine::Debug::Log;

// Builds the member names by pasting: bannerViewTopLeft also yields bannerViewTopLeftLoaded and
// bannerViewTopLeftShowing. A new slot therefore needs all three fields with the same stem, or it
// does not compile.
#define HANDLINE_SLOT(field, size, position, show)                               \
  BannerSlot {                                                                   \
#field, &AdmobAdManager::field, &AdmobAdManager::field##Loaded,              \
        &AdmobAdManager::field##Showing, BannerSize::size, AdPosition::position, \
        &AdmobAdManager::show, #show                                             \
  }

// Holds pointers to members, not to objects, so one constant table serves every manager through
// this->*. The rows must stay in the order of SlotIndex, which is used to pick them.
const std::array<AdmobAdManager::BannerSlot, 7> AdmobAdManager::kBannerSlots = {{
    HANDLINE_SLOT(bannerViewTopLeft, Standard, TopLeft, ShowAdMobBannerTopLeft),
    HANDLINE_SLOT(bannerViewTopRight, Standard, TopRight, ShowAdMobBannerTopRight),
    HANDLINE_SLOT(bannerViewRectangleBottomLeft, MediumRectangle, BottomLeft,
                  ShowAdMobRectangleBannerBottomLeft),
    HANDLINE_SLOT(bannerViewRectangleBottomRight, MediumRectangle, BottomRight,
                  ShowAdMobRectangleBannerBottomRight),
    HANDLINE_SLOT(bannerViewFullAdaptiveTop, FullWidthAdaptive, Top, ShowAdmobAdpativeBannerTop),
    HANDLINE_SLOT(bannerViewCustomWidthAdaptiveTop, Adaptive500, Top,
                  ShowAdmobAdpativeBannerTopCustomWidth),
    HANDLINE_SLOT(bannerViewSmartTop, Smart, Top, ShowAdmobSmartBannerTop),
}};

#undef HANDLINE_SLOT

namespace {
enum SlotIndex {
  kTopLeft,
  kTopRight,
  kRectBottomLeft,
  kRectBottomRight,
  kFullTop,
  kCustomTop,
  kSmartTop
};
}

// Loaded rises only with the load event. A call made before that, or after a failed load,
// therefore destroys the slot's view and starts a new one, while a call on a loaded slot costs no
// request.
void AdmobAdManager::ShowSlot(const BannerSlot& slot) {
  if (AdsRefused()) return;
  if (!(this->*slot.loaded)) {
    this->*slot.view = ShowAdmobBanner(this->*slot.view, slot.size, slot.position);
    return;
  }
  const BannerViewRef& view = this->*slot.view;
  if (!view) return;
  view->Show();
  this->*slot.showing = true;
  // Slots are told apart by address, so callers must pass an element of kBannerSlots itself; a
  // copy would match none of these branches.
  if (&slot == &kBannerSlots[kTopLeft]) {
    Log("TopLeftShow");
  } else if (&slot == &kBannerSlots[kTopRight]) {
    Log("TopRightShow");
  } else if (&slot == &kBannerSlots[kFullTop]) {
    // The full-width banner shares the top edge with the two corner banners, so they leave the
    // screen. They keep their Loaded flags and can be put back without a new load.
    if (bannerViewTopLeft) bannerViewTopLeft->Hide();
    bannerViewTopLeftShowing = false;
    if (bannerViewTopRight) bannerViewTopRight->Hide();
    bannerViewTopRightShowing = false;
    Log("TopAdpShow");
  }
}

void AdmobAdManager::ShowAdMobBannerTopLeft() {
  ShowSlot(kBannerSlots[kTopLeft]);
}
void AdmobAdManager::ShowAdMobBannerTopRight() {
  ShowSlot(kBannerSlots[kTopRight]);
}
void AdmobAdManager::ShowAdMobRectangleBannerBottomLeft() {
  ShowSlot(kBannerSlots[kRectBottomLeft]);
}
void AdmobAdManager::ShowAdMobRectangleBannerBottomRight() {
  ShowSlot(kBannerSlots[kRectBottomRight]);
}
void AdmobAdManager::ShowAdmobAdpativeBannerTop() {
  ShowSlot(kBannerSlots[kFullTop]);
}
void AdmobAdManager::ShowAdmobAdpativeBannerTopCustomWidth() {
  ShowSlot(kBannerSlots[kCustomTop]);
}
void AdmobAdManager::ShowAdmobSmartBannerTop() {
  ShowSlot(kBannerSlots[kSmartTop]);
}

AdmobAdManager::BannerViewRef AdmobAdManager::ShowAdmobBanner(const BannerViewRef& view,
                                                              BannerSize size,
                                                              AdPosition position) {
  return CreateBanner(view, size, position, false);
}

AdmobAdManager::BannerViewRef AdmobAdManager::ShowAdmobBannerCollapsible(const BannerViewRef& view,
                                                                         BannerSize size,
                                                                         AdPosition position) {
  return CreateBanner(view, size, position, true);
}

// The old parameter refers to the slot's own field, which keeps the destroyed view until ShowSlot
// assigns the result. The caller must store that result, because ChangeBannerBools finds the slot
// by comparing view pointers.
AdmobAdManager::BannerViewRef AdmobAdManager::CreateBanner(const BannerViewRef& old,
                                                           BannerSize size, AdPosition position,
                                                           bool collapsible) {
  if (old) old->Destroy();
  const std::string id = NextBannerId(ShowTestAds, admobBannerIds, bannerInc);
  auto view = std::make_shared<ads::BannerView>(id, ToAdSize(size), position);
  ads::AdRequest request = CreateAdRequest();
  // The extra names the edge the banner folds towards, so it is sent only for Top and Bottom. With
  // another position, such as TopLeft, a collapsible request goes out as an ordinary one.
  if (collapsible && position == AdPosition::Top) request.Extras["collapsible"] = "top";
  if (collapsible && position == AdPosition::Bottom) request.Extras["collapsible"] = "bottom";
  view->LoadAd(request);
  ListenToAdEvents(view);
  return view;
}

void AdmobAdManager::ListenToAdEvents(const BannerViewRef& view) {
  engine::Ref<AdmobAdManager> self(this);
  // The handlers are stored in the view. A shared pointer captured there would make the view own
  // itself and never be freed, so they keep the bare address, which is only compared and never
  // followed.
  const ads::BannerView* raw = view.get();  // the view's identity, not the view itself
  view->OnBannerAdLoaded += [self, raw] {
    if (self) self->ChangeBannerBools(raw, true);
  };
  view->OnBannerAdLoadFailed += [self, raw](ads::LoadAdError) {
    if (self) self->ChangeBannerBools(raw, false);
  };
}

void AdmobAdManager::ChangeBannerBools(const ads::BannerView* view, bool state) {
  for (const BannerSlot& slot : kBannerSlots) {
    const BannerViewRef& held = this->*slot.view;
    // A view that has been replaced is no longer in the table, so its late events match no slot
    // and change nothing.
    if (!held || held.get() != view) continue;
    this->*slot.loaded = state;
    // A banner appears by itself once loaded, so success raises both flags. Failure lowers both,
    // and the next show call then creates a new view.
    this->*slot.showing = state;
    // An answer that arrives after the player refused ads puts nothing on the screen.
    if (state && AdsRefused()) {
      // Loaded stays true, so ShowSlot can bring this banner back without a new request if the
      // consent answer changes.
      held->Hide();
      this->*slot.showing = false;
    }
    return;
  }
}

void AdmobAdManager::HideAdMobBanner(const BannerViewRef& view) {
  if (view) view->Hide();
}

// A slot without a view is allowed: there is nothing to hide and its Showing flag is simply
// cleared.
void AdmobAdManager::HideSlots(std::initializer_list<const BannerSlot*> slots) {
  for (const BannerSlot* slot : slots) {
    HideAdMobBanner(this->*slot->view);
    this->*slot->showing = false;
  }
}

void AdmobAdManager::HideAdmobTopBanner() {
  HideSlots({&kBannerSlots[kFullTop], &kBannerSlots[kCustomTop], &kBannerSlots[kSmartTop]});
}
void AdmobAdManager::HideAdmobTopLeftBanner() {
  HideSlots({&kBannerSlots[kTopLeft]});
}
void AdmobAdManager::HideAdmobTopRightBanner() {
  HideSlots({&kBannerSlots[kTopRight]});
}
void AdmobAdManager::HideAdmobBottomLeftBanner() {
  HideSlots({&kBannerSlots[kRectBottomLeft]});
}
void AdmobAdManager::HideAdmobBottomRightBanner() {
  HideSlots({&kBannerSlots[kRectBottomRight]});
}

// The bottom-right rectangle is left to HideAdmobBottomRightBanner and HideBannersAfterRefusal.
void AdmobAdManager::HideAllAdmobBanners() {
  HideAdmobTopBanner();
  HideSlots({&kBannerSlots[kRectBottomLeft], &kBannerSlots[kTopLeft], &kBannerSlots[kTopRight]});
}

void AdmobAdManager::HideBannersAfterRefusal() {
  // The caller comes here whenever ads cannot be requested, which need not mean that the player
  // refused. Without a forbidding answer the banners stay.
  if (!AdsRefused()) return;
  // Goes through the table and not through HideAllAdmobBanners, which would leave the bottom-right
  // rectangle on the screen.
  for (const BannerSlot& slot : kBannerSlots) HideSlots({&slot});
}

}  // namespace game
