/*
 * Watches reachability each frame and acts only when it changes, using a flag to remember that the
 * panel is up. Losing the network saves the clock's scale and stops it; regaining it undoes both.
 * A retry runs as a coroutine that hands the decision back to the next `Update`.
 */
#include "game/screens/internet_checking.h"

#include "engine/core/engine.h"
#include "engine/platform/android_bridge.h"

namespace game {

engine::Ref<InternetChecking> InternetChecking::instance;

// The first guard to wake holds `instance`; another can take the place only once that one is gone.
void InternetChecking::Awake() {
  if (!instance)
    instance = this;
  else
    engine::Destroy(gameObject());  // a copy from a later scene takes no part
  engine::DontDestroyOnLoad(gameObject());
}

void InternetChecking::SetPanel(bool shown) {
  if (engine::GameObject* panel = InternetPanel.get()) panel->SetActive(shown);
}

void InternetChecking::Update() {
  // Any reachable state counts; nothing is sent over the network.
  bool reachable =
      engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
  if (reachable && isInternetPanelActive) {
    isInternetPanelActive = false;
    SetPanel(false);
    engine::Time::SetTimeScale(currentTimeScale);
  } else if (!reachable && !isInternetPanelActive) {
    isInternetPanelActive = true;
    panelLeftByRetry_ = false;
    // Must be read before the clock is stopped: with a scale of 1, this saves 1 and then sets 0.
    // The other order would save 0 and leave the game frozen after the network returns.
    currentTimeScale = engine::Time::timeScale();
    SetPanel(true);
    engine::Time::SetTimeScale(0);
  } else if (reachable && panelLeftByRetry_) {
    // Back between a retry and this check: the retry already restored the clock.
    panelLeftByRetry_ = false;
    SetPanel(false);
  }
}

void InternetChecking::RetryConnection() {
  StartCoroutine(retryConnectionDelay());
}

engine::Routine InternetChecking::retryConnectionDelay() {
  // The scale comes back before the flag is cleared, so if the network is still away the next
  // check saves the running scale, not 0.
  engine::Time::SetTimeScale(currentTimeScale);
  co_await engine::WaitForEndOfFrame();
  isInternetPanelActive = false;
  panelLeftByRetry_ = true;
}

void InternetChecking::TurnOnData() {
  auto fail = [](const std::string& message) {
    engine::Debug::Log("Error opening Wi-Fi settings: " + message);
  };
  // Each bridge step needs the value of the one before, so the first failure logs its error and
  // ends the chain.
  auto player = engine::AndroidBridge::GetClass(kPlayerClass);
  if (!player) return fail(player.error);
  auto activity = engine::AndroidBridge::GetStaticObject(player.value, "currentActivity");
  if (!activity) return fail(activity.error);
  auto intent = engine::AndroidBridge::NewObject("android.content.Intent",
                                                 {std::string("android.settings.WIFI_SETTINGS")});
  if (!intent) return fail(intent.error);
  auto started = engine::AndroidBridge::Call(activity.value, "startActivity", {intent.value});
  if (!started) return fail(started.error);
}

}  // namespace game
