/*
 * Decides whether ads may be requested, from the consent settings, a status and an answer stored
 * on disk. The static calls forward to the current engine's ConsentService. Update sets the
 * status, the form collects an answer if the status is Required, and AnswerForm records and stores
 * it. Update and the form do their work through the main thread queue, so their callbacks do not
 * run inside the call that asked for them. SetDataDirectory loads an earlier answer and should
 * come before Update, which reads it.
 */
#include "engine/services/consent.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/json_reader.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/small_file.h"
#include "engine/services/main_thread_queue.h"

namespace engine::consent {

void ConsentInformation::Update(const ConsentRequestParameters& parameters, Completion onUpdated) {
  ConsentService::Current().Update(parameters, std::move(onUpdated));
}
bool ConsentInformation::CanRequestAds() {
  return ConsentService::Current().CanRequestAds();
}
bool ConsentInformation::AnswerForbidsAdRequests() {
  return ConsentService::Current().AnswerForbidsAdRequests();
}
ConsentStatus ConsentInformation::GetConsentStatus() {
  return ConsentService::Current().status();
}
void ConsentForm::LoadAndShowConsentFormIfRequired(Completion onDismissed) {
  ConsentService::Current().LoadAndShowFormIfRequired(std::move(onDismissed));
}

ConsentService::ConsentService(Engine& engine) : engine_(engine) {}

ConsentService& ConsentService::Current() {
  return Engine::current().Subsystem<ConsentService>();
}

void ConsentService::Post(std::function<void()> work) {
  engine_.Subsystem<MainThreadQueue>().Post(std::move(work));
}

// `problem` is written only on failure, and the caller takes an empty one as success. Anything but
// the two exact words counts as no answer.
StoredAnswer ReadStoredAnswer(std::string_view text, const std::string& file,
                              std::string& problem) {
  auto parsed = ParseJsonText(text, file);
  if (!parsed) {
    problem = parsed.error().placeAndMessage();
    return StoredAnswer::None;
  }
  const nlohmann::json& doc = parsed.value();
  if (doc.is_object() && doc.contains("answer") && doc["answer"].is_string()) {
    if (doc["answer"] == "accepted") return StoredAnswer::Accepted;
    if (doc["answer"] == "refused") return StoredAnswer::Refused;
  }
  problem = "/answer: expected \"accepted\" or \"refused\"";
  return StoredAnswer::None;
}

void ConsentService::SetDataDirectory(const std::filesystem::path& directory) {
  directory_ = directory;
  // Cleared first, so an answer from a previous directory cannot carry over when the new one has
  // none.
  answer_ = StoredAnswer::None;
  const std::filesystem::path file = directory_ / kConsentFile;
  std::error_code ec;
  // Without a directory the answer lives in memory only; Store skips writing in the same case.
  if (directory_.empty()) return;
  SmallFile read = ReadSmallFile(file);
  if (read.status == SmallFile::Status::Missing) return;
  if (read.status == SmallFile::Status::Refused) {
    // Left where it is: it may hold an answer, only it cannot be read now.
    engine_.log().Error(file.string() + ": cannot be read (" + read.error +
                        "); consent will be asked again");
    return;
  }
  std::string problem;
  answer_ = ReadStoredAnswer(read.text, file.string(), problem);
  if (problem.empty()) return;
  const std::filesystem::path aside = directory_ / kConsentSetAsideFile;
  // Moved aside so that the bad text is kept and the next start finds no file in its place.
  std::filesystem::rename(file, aside, ec);
  engine_.log().Error(file.string() + ": " + problem + "; kept as " + aside.string() +
                      ", consent will be asked again");
}

void ConsentService::Store() {
  if (directory_.empty()) return;
  nlohmann::json doc;
  // AnswerForm sets the answer before it calls this, so None does not get here to be written as
  // "refused".
  doc["answer"] = answer_ == StoredAnswer::Accepted ? "accepted" : "refused";
  const std::filesystem::path file = directory_ / kConsentFile;
  FileWriteResult written = WriteFileAtomically(file, doc.dump() + "\n", NewFileAccess::Owner);
  if (!written)
    engine_.log().Error("The consent answer could not be kept: " + file.string() + ": " +
                        written.error);
}

void ConsentService::Update(const ConsentRequestParameters& parameters, Completion onUpdated) {
  ++updateCount_;
  lastParameters_ = parameters;
  // The settings and the stored answer are read when the queued work runs, not when Update is
  // called.
  Post([this, onUpdated = std::move(onUpdated)] {
    if (!settings_.updateError.empty()) {
      // The status keeps its earlier value when the update fails.
      if (onUpdated) onUpdated(FormError{1, settings_.updateError});
      return;
    }
    if (!settings_.required) {
      status_ = ConsentStatus::NotRequired;
    } else {
      // An answer loaded from disk is enough for Obtained, a refusal included: the status says
      // that the player answered, not what.
      status_ = answer_ == StoredAnswer::None ? ConsentStatus::Required : ConsentStatus::Obtained;
    }
    if (onUpdated) onUpdated(std::nullopt);
  });
}

void ConsentService::LoadAndShowFormIfRequired(Completion onDismissed) {
  Post([this, onDismissed = std::move(onDismissed)]() mutable {
    if (!settings_.formError.empty()) {
      if (onDismissed) onDismissed(FormError{2, settings_.formError});
      return;
    }
    // Unknown also ends here, so without a successful Update no form appears and the callback
    // reports no error.
    if (status_ != ConsentStatus::Required) {
      if (onDismissed) onDismissed(std::nullopt);
      return;
    }
    const bool alreadyShowing = formShowing();
    // An empty callback is replaced by one that does nothing: the list must gain an entry for
    // AnswerForm to accept an answer, and its entries are called unchecked.
    formCompletions_.push_back(onDismissed ? std::move(onDismissed) : Completion([](auto) {}));
    // A request made while a form is up joins the waiting list, so one answer completes them all
    // and the form is counted once.
    if (alreadyShowing) return;
    ++formShownCount_;
    // With Ask the form stays open until AnswerForm is called from elsewhere.
    if (settings_.answer != ads::ConsentAnswer::Ask)
      AnswerForm(settings_.answer == ads::ConsentAnswer::Accept);
  });
}

bool ConsentService::AnswerForm(bool accept) {
  if (formCompletions_.empty()) return false;
  answer_ = accept ? StoredAnswer::Accepted : StoredAnswer::Refused;
  status_ = ConsentStatus::Obtained;
  Store();
  // Emptying the list closes the form: a second answer then returns false and changes nothing.
  std::vector<Completion> done = std::move(formCompletions_);
  formCompletions_.clear();
  for (auto& completion : done)
    Post([completion = std::move(completion)] { completion(std::nullopt); });
  return true;
}

bool ConsentService::AnswerForbidsAdRequests() const {
  if (status_ == ConsentStatus::NotRequired) return false;
  // Before the first Update a stored refusal counts only if the settings require consent.
  if (status_ == ConsentStatus::Unknown && !settings_.required) return false;
  return answer_ == StoredAnswer::Refused;
}

// Stricter than the negation of AnswerForbidsAdRequests: with status Required and no answer yet,
// both return false. A stored acceptance does not count until Update has made the status Obtained.
bool ConsentService::CanRequestAds() const {
  if (status_ == ConsentStatus::NotRequired) return true;
  return status_ == ConsentStatus::Obtained && answer_ == StoredAnswer::Accepted;
}

}  // namespace engine::consent
