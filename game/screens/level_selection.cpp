/*
 * Turns stored progress into open buttons and played marks, then passes the chosen level to
 * gameplay through the static `LevelNo`. A button opens when either of two stored keys is set, and
 * unlocking here writes one of them, so the button is open again on the next visit.
 */
#include "game/screens/level_selection.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/platform/settings_store.h"
#include "engine/ui/button.h"
#include "game/analytics/firebase_analytics_log_event.h"

namespace game {

namespace {

// Only a stored 1 counts as set; a missing key reads as 0.
bool IsSet(const std::string& key) {
  return engine::PlayerPrefs::GetInt(key, 0) == 1;
}

std::string Key(const char* word, int64_t index) {
  return word + std::to_string(index);
}

}  // namespace

void LevelSelection::Start() {
  // A scene left while paused could hand over a stopped clock.
  engine::Time::SetTimeScale(1);
  engine::Application::SetTargetFrameRate(0);
  engine::Application::SetSleepTimeout(-1);
  for (size_t i = 0; i < LevelButton.size(); ++i) {
    const auto index = static_cast<int32_t>(i);
    // Button 3, for example, opens if "Level3" or "unlock5" is set; opening it twice changes
    // nothing further.
    if (IsSet(Key("Level", index))) OpenButton(index);
    InitializeLevelButton(index);
  }
  for (size_t i = 0; i < PlayedIcon.size(); ++i)
    if (IsSet(Key("LevelComplete", static_cast<int64_t>(i))) && PlayedIcon[i])
      PlayedIcon[i]->SetActive(true);
}

void LevelSelection::InitializeLevelButton(int32_t levelIndex) {
  // Widened to 64 bits before adding 2, so the sum cannot overflow.
  if (IsSet(Key("unlock", int64_t{levelIndex} + 2))) OpenButton(levelIndex);
}

// Indexes the list without a range check, so callers must pass a valid index: `Start` stays within
// the list and `UnlockLevel` tests first.
void LevelSelection::OpenButton(int32_t levelIndex) {
  const auto& button = LevelButton[static_cast<size_t>(levelIndex)];
  engine::Transform* lock = button ? button->transform().GetChild(2) : nullptr;
  if (!lock) {
    engine::Debug::LogError("LevelSelection: level button " + std::to_string(levelIndex) +
                            " has no lock overlay (child 2)");
    return;
  }
  lock->gameObject().SetActive(false);
  if (auto* widget = button->GetComponent<engine::Button>()) widget->interactable = true;
}

// Does not check the range or the lock itself; a locked button is kept out by its widget not
// taking taps.
void LevelSelection::SelectLevel(int32_t LevelS) {
  engine::Time::SetTimeScale(1);
  LevelNo = LevelS;
  firebaseAnalyticsLogEvent::LogEvent("Level_Num_" + std::to_string(LevelS) +
                                      "_From_LevelSelection_Clicked");
  // The wait inside runs on game time, which is why the scale was set to 1 above.
  StartCoroutine(loadinggpanel());
}

engine::Routine LevelSelection::loadinggpanel() {
  co_await engine::WaitForSeconds(0);
  engine::SceneManager::LoadScene(NextScene);
}

void LevelSelection::Back() {
  engine::SceneManager::LoadScene(PreviousScene);
}

void LevelSelection::UnlockLevel(int32_t levelIndex) {
  if (levelIndex < 0 || static_cast<size_t>(levelIndex) >= LevelButton.size()) {
    engine::Debug::LogError("LevelSelection: no level button " + std::to_string(levelIndex) +
                            " to unlock");
    return;
  }
  std::string key = Key("unlock", int64_t{levelIndex} + 2);
  // Without a network the call ends silently, with nothing stored and the button still locked.
  if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable)
    return;
  // Unlocking index 0 writes "unlock2", the same key `InitializeLevelButton` reads for that
  // button.
  engine::PlayerPrefs::SetInt(key, 1);
  OpenButton(levelIndex);
}

}  // namespace game
