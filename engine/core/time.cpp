/*
 * Passes the static calls of Time and Application on to the Clock of the current engine, or to the
 * engine itself for quitting. No value is kept here, so a result belongs to whichever engine is
 * current at the moment of the call.
 */
#include "engine/core/time.h"

#include <cmath>
#include <string>

#include "engine/core/engine.h"

namespace engine {

namespace {
Clock& clock() {
  return Engine::current().clock();
}
}  // namespace

float Time::deltaTime() {
  return clock().deltaTime;
}
float Time::unscaledDeltaTime() {
  return clock().unscaledDeltaTime;
}
float Time::time() {
  // Only the returned copy is narrowed to float; the clock's own double keeps its precision.
  return static_cast<float>(clock().time);
}
float Time::unscaledTime() {
  return static_cast<float>(clock().unscaledTime);
}
float Time::realtimeSinceStartup() {
  return static_cast<float>(clock().realtimeSinceStartup);
}
float Time::timeScale() {
  return clock().timeScale;
}
int Time::frameCount() {
  return clock().frameCount;
}
float Time::fixedDeltaTime() {
  return clock().fixedDeltaTime;
}

void Time::SetTimeScale(float scale) {
  // NaN compares false with 0, so the finite test is what stops it. Zero passes.
  if (!std::isfinite(scale) || scale < 0) {
    Engine::current().log().Error("Time scale must be a finite number of 0 or more, not " +
                                  std::to_string(scale));
    return;
  }
  clock().timeScale = scale;
}

int Application::targetFrameRate() {
  return clock().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
  clock().targetFrameRate = fps;
}
int Application::sleepTimeout() {
  return clock().sleepTimeout;
}
void Application::SetSleepTimeout(int value) {
  clock().sleepTimeout = value;
}
void Application::Quit() {
  Engine::current().RequestQuit();
}

}  // namespace engine
