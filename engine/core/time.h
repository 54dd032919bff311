// The engine's clocks. Game time follows the time scale; real time does not.
#pragma once

#include <string_view>

namespace engine {

struct Clock {
  float deltaTime = 0;              // this frame's game-time step (unscaled x time scale)
  float unscaledDeltaTime = 0;      // this frame's real step, clamped to kMaxDeltaTime
  double time = 0;                  // game time since start
  double unscaledTime = 0;          // sum of unscaled steps
  double realtimeSinceStartup = 0;  // real time, unclamped
  float timeScale = 1;
  int frameCount = 0;
  int targetFrameRate = -1;  // 0 or less: the display's refresh
  float fixedDeltaTime = 0.02f;
  int sleepTimeout = -2;  // -1: never sleep; -2: the system setting

  static constexpr float kMaxDeltaTime = 0.333f;
};

// Game-facing access to the current engine's clock.
class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static float unscaledTime();
  static float realtimeSinceStartup();
  static float timeScale();
  static void SetTimeScale(float scale);  // negative or non-finite values are refused
  static int frameCount();
  static float fixedDeltaTime();
};

enum class NetworkReachability {
  NotReachable,
  ReachableViaCarrierDataNetwork,
  ReachableViaLocalAreaNetwork
};

class Application {
 public:
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  static int sleepTimeout();
  static void SetSleepTimeout(int value);
  // Asks the program to end after the current frame; quit listeners run once.
  static void Quit();

  // Device services, implemented in engine/platform (device_services.cpp).
  static NetworkReachability internetReachability();
  // Opens an http or https address in the system's browser; anything else is refused with
  // an error line. False when refused or when the opener could not be started.
  static bool OpenURL(std::string_view url);
};

}  // namespace engine
