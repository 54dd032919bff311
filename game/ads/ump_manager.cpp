/*
 * Runs the consent flow as a chain of callbacks: the delayed start asks for an update, its answer
 * loads the form, and the form's end starts ads or hides banners. An error at either callback is
 * logged and stops the chain there.
 */
#include "game/ads/ump_manager.h"

#include "engine/core/log.h"
#include "game/ads/ads_manager.h"

namespace game {

namespace consent = engine::consent;
using engine::Debug::LogError;

void UmpManager::Start() {
  Invoke("FuncStart", 0.25, [this] { FuncStart(); });
}

void UmpManager::FuncStart() {
  consent::ConsentRequestParameters request;
  request.TagForUnderAgeOfConsent = false;
  // The reference is tested when the answer arrives, so the flow ends quietly if it has become
  // null by then.
  engine::Ref<UmpManager> self(this);
  consent::ConsentInformation::Update(request, [self](std::optional<consent::FormError> error) {
    if (self) self->OnConsentInfoUpdated(std::move(error));
  });
}

void UmpManager::OnConsentInfoUpdated(std::optional<consent::FormError> error) {
  if (error) {
    LogError(error->ToString());
    return;
  }
  engine::Ref<UmpManager> self(this);
  consent::ConsentForm::LoadAndShowConsentFormIfRequired(
      [self](std::optional<consent::FormError> formError) {
        if (self) self->OnFormDismissed(std::move(formError));
      });
}

void UmpManager::OnFormDismissed(std::optional<consent::FormError> formError) {
  if (formError) {
    LogError(formError->ToString());
    return;
  }
  // Looked up only once the form is done; without a live manager both branches below are skipped.
  AdsManager* manager = AdsManager::instance.get();
  if (consent::ConsentInformation::CanRequestAds() && manager) {
    manager->InitializeAdmob();
    return;
  }
  // Banners asked for before the refusal leave the screen: no ad is shown after it.
  if (manager && consent::ConsentInformation::AnswerForbidsAdRequests())
    manager->hideAllAdmobBanners();
}

}  // namespace game
