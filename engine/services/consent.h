// The consent SDK stand-in: consent information update, the consent form when required, and
// whether ads may be requested. Answers are kept in consent.json in the data directory and
// never leave the machine. Completions run on the main thread, in the engine's input stage.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/ads_settings.h"

namespace engine {
class Engine;
}

namespace engine::consent {

struct ConsentRequestParameters {
  bool TagForUnderAgeOfConsent = false;
};

struct FormError {
  int ErrorCode = 0;
  std::string Message;
  std::string ToString() const { return Message; }
};

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
enum class StoredAnswer { None, Accepted, Refused };

// The answer kept in consent.json's text; None with `problem` set ("/answer: expected ...")
// when the text holds no answer that can be trusted.
StoredAnswer ReadStoredAnswer(std::string_view text, const std::string& file, std::string& problem);

using Completion = std::function<void(std::optional<FormError>)>;

class ConsentInformation {
 public:
  static void Update(const ConsentRequestParameters& parameters, Completion onUpdated);
  // True when consent is not required, or when the player accepted. A refusal is kept as
  // "ads may not be requested" so that the refused path can be tried.
  static bool CanRequestAds();
  static ConsentStatus GetConsentStatus();
  // True while the player's answer forbids ad requests: consent is required and the kept
  // answer is a refusal (also before this run's update, from the answer kept last time).
  // Games load and show no ad then. Not yet answered is not forbidden.
  static bool AnswerForbidsAdRequests();
};

class ConsentForm {
 public:
  // Shows the form only when the last update found consent required and not yet given. A
  // request while the form is on the screen waits for the same answer.
  static void LoadAndShowConsentFormIfRequired(Completion onDismissed);
};

class ConsentService {
 public:
  explicit ConsentService(Engine& engine);
  static ConsentService& Current();

  void SetSettings(const ads::ConsentSettings& settings) { settings_ = settings; }
  const ads::ConsentSettings& settings() const { return settings_; }
  // Where answers are kept; reads the kept answer. A corrupt file is moved aside to
  // consent.json.bad with one error line, and the player is asked again.
  void SetDataDirectory(const std::filesystem::path& directory);

  void Update(const ConsentRequestParameters& parameters, Completion onUpdated);
  void LoadAndShowFormIfRequired(Completion onDismissed);
  bool CanRequestAds() const;
  bool AnswerForbidsAdRequests() const;
  ConsentStatus status() const { return status_; }
  StoredAnswer storedAnswer() const { return answer_; }

  // The dialog (or a script) answers the form on the screen; false when none is showing.
  bool formShowing() const { return !formCompletions_.empty(); }
  bool AnswerForm(bool accept);

  int updateCount() const { return updateCount_; }
  int formShownCount() const { return formShownCount_; }
  const std::optional<ConsentRequestParameters>& lastParameters() const { return lastParameters_; }

 private:
  void Post(std::function<void()> work);
  void Store();

  Engine& engine_;
  ads::ConsentSettings settings_;
  std::filesystem::path directory_;
  ConsentStatus status_ = ConsentStatus::Unknown;
  StoredAnswer answer_ = StoredAnswer::None;
  std::vector<Completion> formCompletions_;  // every request waiting for the form's answer
  int updateCount_ = 0;
  int formShownCount_ = 0;
  std::optional<ConsentRequestParameters> lastParameters_;
};

}  // namespace engine::consent
