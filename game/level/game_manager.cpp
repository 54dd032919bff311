/*
 * Runs one played level from spawn to end. Awake claims the shared instance and fixes the level
 * index, a routine spawns the template at the end of the frame, and the hand controller later
 * reports through LevelWin or LevelFail. The first report sets levelEnded and leads to Complete or
 * Fail, directly or after an ad break. Both ends go through SmoothCameraSize, which stops the
 * running routines before it starts the camera move. Leaving the level loads a scene, with the
 * choice of level carried over in LevelSelection::LevelNo.
 */
#include "game/level/game_manager.h"

#include <cstdint>
#include <limits>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/platform/settings_store.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "game/ads/admob_ad_manager.h"
#include "game/analytics/firebase_analytics_log_event.h"
#include "game/controller/drag_hand_2d.h"
#include "game/level/level_data_so.h"
#include "game/level/level_selection.h"
#include "game/level/reward_coins_manager.h"

namespace game {

// DragHand2D tests this before it reports a win or a fail, so it may be empty.
engine::Ref<GameManager> GameManager::Instance;

namespace {

constexpr float kEndCameraSize = 7.0f;
// Seconds the loading panel stays up before the ad is requested.
constexpr double kAdBreakWait = 3.0;
constexpr double kAfterAdWait = 0.1;

// "Level_Num_" + LevelNo + suffix, with LevelNo read now.
std::string LevelEvent(const char* prefix, const char* suffix) {
  // The number is the 0-based index: the level labelled 5 logs "Level_Num_4_Playing". No separator
  // is added, so the suffix "Fail" gives "Level_Num_4Fail".
  return prefix + std::to_string(LevelSelection::LevelNo) + suffix;
}

// Counters read back from the settings store may hold anything; counting up stops at the
// largest value instead of overflowing.
int32_t CountUp(int32_t value) {
  return value == std::numeric_limits<int32_t>::max() ? value : value + 1;
}

}  // namespace

void GameManager::Awake() {
  // A controller left from another scene counts as absent, so the new scene's one registers.
  if (Instance && Instance.get() != this) {
    engine::Destroy(gameObject());
    // Without this return the duplicate would take over Instance and spawn a second level.
    return;
  }
  Instance = this;
  int32_t index = LevelSelection::LevelNo;
  if (isTesting) {
    index = testingLevelIndex;
    // Written back because the analytics events read LevelNo, not currentLevelIndex.
    LevelSelection::LevelNo = index;
  }
  currentLevelIndex = index;
  if (levelNumber) levelNumber->text = "Level :" + std::to_string(LevelNumber(index));
  StartCoroutine(delaySpawn());
}

void GameManager::Start() {
  if (Instance.get() != this) return;  // a duplicate on its way out plays nothing
  firebaseAnalyticsLogEvent::LogEvent(LevelEvent("Level_Num_", "_Playing"));
}

engine::Routine GameManager::delaySpawn() {
  co_await engine::WaitForEndOfFrame();
  SpawnLevel(currentLevelIndex);
}

const LevelData* GameManager::EntryAt(int32_t index) const {
  if (!levelDataSO || levelDataSO->levels.empty()) return nullptr;
  const auto& levels = levelDataSO->levels;
  // The sign is tested first, so a negative index is never converted. With 10 levels, index 12
  // yields entry 0 while currentLevelIndex stays 12.
  bool inside = index >= 0 && static_cast<size_t>(index) < levels.size();
  return &levels[inside ? static_cast<size_t>(index) : 0];
}

void GameManager::SpawnLevel(int32_t index) {
  if (currentLevel) engine::Destroy(*currentLevel);
  const LevelData* entry = EntryAt(index);
  if (!entry || !entry->level) {
    engine::Debug::LogError(
        entry ? "GameManager: level " + std::to_string(index) + " has no template; nothing spawned"
              : std::string("GameManager: the level list is empty; nothing spawned"));
    return;
  }

  engine::GameObject& level =
      engine::Instantiate(*entry->level, engine::Vector3::zero(), engine::Quaternion::identity());
  currentLevel = &level;
  level.transform().SetParent(LevelParentFolder ? &LevelParentFolder->transform() : nullptr, false);
  level.transform().SetLocalScale(engine::Vector3::one());

  // Child 0 is the playing state, child 1 the completed one and child 2 the failed one; Complete
  // and Fail switch between them by these positions, so templates must keep that order.
  SetChildState(0, true);
  SetChildState(1, false);
  SetChildState(2, false);
  // Looked up after the child states are set, when the playing state has been switched on.
  dragHand2D = engine::FindObjectOfType<DragHand2D>();
  HintVisible(entry->isHint);
  if (HintButton) HintButton->SetActive(!entry->isHint);
  PlaySound(entry->gameplaySound, true);
  // Cleared last, once the level is fully set up; from here one win or fail is accepted.
  levelEnded = false;
}

void GameManager::SetChildState(int childIndex, bool state) {
  if (!currentLevel) return;
  engine::Transform& root = currentLevel->transform();
  // A template with too few children simply lacks that state, and the request is ignored.
  if (root.childCount() <= childIndex) return;
  root.GetChild(childIndex)->gameObject().SetActive(state);
}

void GameManager::HintVisible(bool state) {
  if (!currentLevel) return;
  engine::Transform& root = currentLevel->transform();
  // Every level template carries its hint object; one that lacks it is reported, not fatal.
  if (root.childCount() < 1 || root.GetChild(0)->childCount() < 1) {
    engine::Debug::LogError("GameManager: level '" + currentLevel->name() +
                            "' has no hint object (child 0 of its playing state)");
    return;
  }
  root.GetChild(0)->GetChild(0)->gameObject().SetActive(state);
}

void GameManager::PlaySound(const engine::AudioClipRef& clip, bool loop) {
  // Returning before Stop means that an empty clip leaves the current sound playing.
  if (!audioSource || !clip) return;
  audioSource->Stop();
  audioSource->loop = loop;
  audioSource->clip = clip;
  audioSource->Play();
  // The stored setting is read again for every clip.
  audioSource->mute = engine::PlayerPrefs::GetInt("MusicMuted", 0) == 1;
}

// Wins alternate between ending directly and ending after an ad break. From a counter of 0, the
// first win stores 1 and completes at once; the second finds 1, resets it to 0 and starts the
// break.
void GameManager::LevelWin() {
  if (levelEnded) return;
  // Set before the ad break, so a fail or a second win reported during those seconds is ignored.
  levelEnded = true;
  firebaseAnalyticsLogEvent::LogEvent(LevelEvent("Level_Num_", "_Complete"));
  int32_t counter = engine::PlayerPrefs::GetInt("CompleteInterstitialAd", 0);
  if (counter != 1) {
    engine::PlayerPrefs::SetInt("CompleteInterstitialAd", CountUp(counter));
    Complete();
    return;
  }
  engine::PlayerPrefs::SetInt("CompleteInterstitialAd", 0);
  firebaseAnalyticsLogEvent::LogEvent(LevelEvent("Interstitial_Play_On_Level", "_Complete"));
  StartCoroutine(CompleteIntersttitalDelay());
}

void GameManager::LevelFail() {
  if (levelEnded) return;
  levelEnded = true;
  firebaseAnalyticsLogEvent::LogEvent(LevelEvent("Level_Num_", "Fail"));
  // Fails have their own counter: after a win, a fail and another win, the second win gets the ad
  // break and the fail does not.
  int32_t counter = engine::PlayerPrefs::GetInt("FaildInterstitialAd", 0);
  if (counter != 1) {
    engine::PlayerPrefs::SetInt("FaildInterstitialAd", CountUp(counter));
    Fail();
    return;
  }
  engine::PlayerPrefs::SetInt("FaildInterstitialAd", 0);
  firebaseAnalyticsLogEvent::LogEvent(LevelEvent("Interstitial_Play_On_Level", "Fail"));
  StartCoroutine(FailIntersttitalDelay());
}

namespace {
// The ad manager is made by an earlier scene and kept alive; without one the break simply
// goes on without an ad.
void RequestInterstitial() {
  if (AdmobAdManager* ads = AdmobAdManager::instance.get()) {
    ads->ShowAdmobInterstitialAd();
  } else {
    engine::Debug::Log("GameManager: no ad manager; the ad break goes on without an ad");
  }
}
}  // namespace

// The loading panel and looped sound cover the wait. The routine does not wait for the ad to
// finish: it goes on 0.1 seconds of routine time after the request.
engine::Routine GameManager::CompleteIntersttitalDelay() {
  PlaySound(LoadingSound, true);
  if (CompleteLoadingPanel) CompleteLoadingPanel->SetActive(true);
  co_await engine::WaitForSeconds(kAdBreakWait);
  RequestInterstitial();
  if (CompleteLoadingPanel) CompleteLoadingPanel->SetActive(false);
  co_await engine::WaitForSeconds(kAfterAdWait);
  // Has to stay the last step: Complete reaches StopAllCoroutines, which stops this routine too.
  Complete();
}

engine::Routine GameManager::FailIntersttitalDelay() {
  PlaySound(LoadingSound, true);
  if (FailLoadingPanel) FailLoadingPanel->SetActive(true);
  co_await engine::WaitForSeconds(kAdBreakWait);
  RequestInterstitial();
  if (FailLoadingPanel) FailLoadingPanel->SetActive(false);
  co_await engine::WaitForSeconds(kAfterAdWait);
  // Last for the same reason as in the completion routine, since Fail also stops all routines.
  Fail();
}

void GameManager::Complete() {
  // For an index outside the list this is the first entry, so its reward and sound are used while
  // the keys below carry the real index.
  const LevelData* entry = EntryAt(currentLevelIndex);
  SetChildState(0, false);
  SetChildState(1, true);
  // Any routine of this controller started earlier in this method would be stopped here.
  SmoothCameraSize(kEndCameraSize);
  if (CompletePanel) CompletePanel->SetActive(true);
  int32_t reward = entry ? entry->FinishrewardCoins : 0;
  if (RewardCoinsManager* coins = RewardCoinsManager::instance.get()) {
    coins->freecoins(reward);
  } else {
    engine::Debug::LogError("GameManager: no coin manager in the scene; the reward of " +
                            std::to_string(reward) + " coins was not credited");
  }
  if (UI) UI->SetActive(false);
  if (entry) PlaySound(entry->completeSound, false);
  // Index 4 writes "Level4" and "LevelComplete4"; both keys use the 0-based index, not the number
  // on the label.
  engine::PlayerPrefs::SetInt("Level" + std::to_string(currentLevelIndex), 1);
  engine::PlayerPrefs::SetInt("LevelComplete" + std::to_string(currentLevelIndex), 1);
}

// Mirrors Complete with child 2 and the fail panel, but credits no coins and stores no completion
// key.
void GameManager::Fail() {
  const LevelData* entry = EntryAt(currentLevelIndex);
  SetChildState(0, false);
  SetChildState(2, true);
  SmoothCameraSize(kEndCameraSize);
  if (FailPanel) FailPanel->SetActive(true);
  if (UI) UI->SetActive(false);
  if (entry) PlaySound(entry->failSound, false);
}

void GameManager::SmoothCameraSize(float targetSize) {
  StopAllCoroutines();
  // The hint and shield routines just stopped would have switched their panels off; left on,
  // a panel would lie over the end panel and keep its buttons from being pressed for good.
  for (auto* panel : {&AdLoadingPanel, &RewardClaimedPanel, &NoRewardClaimedPanel})
    if (*panel) (*panel)->SetActive(false);
  // Started after the stop above, which would otherwise end the move as well.
  StartCoroutine(SmoothZoomAndMove(targetSize));
}

// Moves size and height together as t runs from 0 to 1, so zoomSpeed must be positive; at 3 the
// move takes a third of a second. From size 5 to 7 with frames of 0.1 seconds, t is 0.3 and the
// size 5.6 after the first step; the fourth step reaches 1.2, which is clamped to 1.
engine::Routine GameManager::SmoothZoomAndMove(float targetSize) {
  if (!mainCamera) {
    engine::Debug::LogError("GameManager: no camera to move at the end of the level");
    co_return;
  }
  const float startSize = mainCamera->orthographicSize;
  const engine::Vector3 startPos = mainCamera->transform().position();
  const engine::Vector3 targetPos{startPos.x, startPos.y + yMoveAmount, startPos.z};
  float t = 0;
  do {
    t += engine::Time::deltaTime() * zoomSpeed;
    float k = engine::Mathf::Clamp01(t);
    mainCamera->orthographicSize = startSize + (targetSize - startSize) * k;
    mainCamera->transform().SetPosition(startPos + (targetPos - startPos) * k);
    co_await engine::WaitForNextFrame();
    // The camera can be destroyed while the routine is suspended, so it is tested after every
    // wait.
    if (!mainCamera) co_return;  // the camera went with its object
  } while (t < 1);
  mainCamera->orthographicSize = targetSize;
  mainCamera->transform().SetPosition(targetPos);
}

void GameManager::NextLevel() {
  // Counted in 64 bits so that the largest stored index plus one does not overflow. Past the end
  // it wraps: with 10 levels, index 9 leads to 0.
  int64_t next = int64_t{currentLevelIndex} + 1;
  int64_t count = levelDataSO ? static_cast<int64_t>(levelDataSO->levels.size()) : 0;
  if (next >= count) next = 0;
  currentLevelIndex = static_cast<int32_t>(next);
  engine::PlayerPrefs::SetInt("CurrentLevel", currentLevelIndex);
  // Must be set before the reload, because the new controller's Awake takes its level from
  // LevelNo.
  LevelSelection::LevelNo = currentLevelIndex;
  engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex);
}

// LevelNo is left alone, so the reloaded scene spawns the same level.
void GameManager::RestartLevel() {
  firebaseAnalyticsLogEvent::LogEvent(LevelEvent("Restart_Level_", ""));
  engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex);
}

void GameManager::LoadLevelSelection() {
  firebaseAnalyticsLogEvent::LogEvent(LevelEvent("Go_To_LevelSelection_From_Level_", ""));
  engine::SceneManager::LoadScene("LevelSelection");
}

void GameManager::LoadMainMenu() {
  firebaseAnalyticsLogEvent::LogEvent(LevelEvent("Go_To_LMainMenu_From_Level_", ""));
  engine::SceneManager::LoadScene("MainMenu");
}

}  // namespace game
