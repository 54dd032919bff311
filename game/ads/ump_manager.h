// The consent flow of the second ad manager: 0.25 s of game time after its first frame it
// asks the consent SDK for an update, shows the form when one is required, and starts the
// live AdsManager (InitializeAdmob) when ads may be requested. An error writes one error
// line; a refusal, an absent manager or an error ends the flow for this run.
#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/services/consent.h"

namespace game {

class UmpManager : public engine::Component {
 public:
  void Start() override;

 private:
  void FuncStart();
  void OnConsentInfoUpdated(std::optional<engine::consent::FormError> error);
  void OnFormDismissed(std::optional<engine::consent::FormError> formError);
};

}  // namespace game
