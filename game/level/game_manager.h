// The level controller of the gameplay scene: spawns the selected level from the level list
// and runs it to its end (win or fail, the ad break, the camera move, the completion keys)
// and the buttons that leave it. One controller lives for exactly one played level: every
// change of level reloads the scene.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {
class AudioSource;
class Camera;
class Text;
}  // namespace engine

namespace game {

class DragHand2D;
class LevelDataSo;
struct LevelData;

// The number a level's label shows: its 0-based index + 1. The index may be any stored int
// (an index outside the list plays the first level but keeps its own number), so the count
// is made in a type the largest index + 1 fits.
inline int64_t LevelNumber(int32_t index) {
  return int64_t{index} + 1;
}

class GameManager : public engine::Component {
 public:
  static engine::Ref<GameManager> Instance;

  engine::Ref<DragHand2D> dragHand2D;  // set at spawn

  // Level Data (Scriptable Object)
  std::shared_ptr<const LevelDataSo> levelDataSO;

  // Audio
  engine::Ref<engine::AudioSource> audioSource;  // gameplay, loading, complete and fail sounds
  engine::AudioClipRef LoadingSound;             // looped during an ad break

  // Level Parent
  engine::Ref<engine::GameObject> LevelParentFolder;

  // UI
  engine::Ref<engine::GameObject> CompleteLoadingPanel;
  engine::Ref<engine::GameObject> FailLoadingPanel;
  engine::Ref<engine::GameObject> UI;
  engine::Ref<engine::GameObject> HintButton;
  engine::Ref<engine::GameObject> ShieldButton;
  engine::Ref<engine::GameObject> CompletePanel;
  engine::Ref<engine::GameObject> FailPanel;
  engine::Ref<engine::Text> levelNumber;
  engine::Ref<engine::GameObject> currentLevel;
  int32_t currentLevelIndex = 0;
  bool levelEnded = false;

  // Ad Panels
  engine::Ref<engine::GameObject> AdLoadingPanel;
  engine::Ref<engine::GameObject> NoRewardClaimedPanel;
  engine::Ref<engine::GameObject> RewardClaimedPanel;

  // Camera Setting
  engine::Ref<engine::Camera> mainCamera;
  float zoomSpeed = 3.0f;    // whole end-of-level camera moves per second of game time
  float yMoveAmount = 1.0f;  // world units the camera rises during that move

  // Testing Mode: editor data kept private; scene builders set it here.
  void SetTestingMode(bool testing, int32_t levelIndex) {
    isTesting = testing;
    testingLevelIndex = levelIndex;
  }

  void Awake() override;
  void Start() override;

  bool IsLevelEnded() const { return levelEnded; }
  void LevelWin();
  void LevelFail();
  // Stops every timed routine of the controller, then starts the end-of-level camera move.
  // The panels of the hint and shield routines it stops (loading a video, reward, no reward)
  // go off with them, so none is left over the end panel.
  void SmoothCameraSize(float targetSize);
  void NextLevel();
  void RestartLevel();
  void LoadLevelSelection();
  void LoadMainMenu();

  // Hint and shield, bought with a rewarded ad (game_manager_rewards.cpp).
  void HintButtonPressed();
  void ProtectionShield();
  void ProtectionShieldClaimed();

 private:
  void SpawnLevel(int32_t index);
  void SetChildState(int childIndex, bool state);
  void HintVisible(bool state);
  void PlaySound(const engine::AudioClipRef& clip, bool loop);
  void Complete();
  void Fail();
  // The entry at `index`, or the first one when `index` lies outside the list; nullptr for
  // an empty or absent list.
  const LevelData* EntryAt(int32_t index) const;

  engine::Routine delaySpawn();
  engine::Routine CompleteIntersttitalDelay();
  engine::Routine FailIntersttitalDelay();
  engine::Routine SmoothZoomAndMove(float targetSize);

  void HintClaimed();
  void RequestRewardedAd(void (*grant)(GameManager&));
  engine::Routine HindAdDelay();
  engine::Routine ProtectionAdDelay();
  engine::Routine RewardClaimedDelay();
  engine::Routine NoRewardClaimedDelay();

  bool isTesting = false;
  int32_t testingLevelIndex = 0;
};

}  // namespace game
