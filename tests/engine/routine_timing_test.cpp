// Routine and delayed-call timing on game and real time, including a frozen game clock.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

class Timers : public Component {
 public:
  std::vector<std::string> events;
  // The tag is taken by value so that the routine holds its own copy; a reference to the caller's
  // temporary would dangle after the first wait.
  Routine GameWait(double s, std::string tag) {
    co_await WaitForSeconds(s);
    events.push_back(tag);
  }
  Routine RealWait(double s, std::string tag) {
    co_await WaitForSecondsRealtime(s);
    events.push_back(tag);
  }
  Routine Outer() {
    events.push_back("outer start");
    co_await StartCoroutine(GameWait(0.1, "inner done"));
    events.push_back("outer done");
  }
  Routine StopsItself() {
    events.push_back("before stop");
    // Stops the routine that is running. It carries on to its next wait and is not resumed from
    // there.
    StopAllCoroutines();
    co_await WaitForNextFrame();
    events.push_back("never");
  }
};

class TimingTest : public ::testing::Test {
 protected:
  void SetUp() override { engine.log().SetSink({}); }
  void Frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }
  Engine engine;
  // Initialised from engine, so it must be declared after it.
  Timers& timers = engine.CreateGameObject("t").AddComponent<Timers>();
};

TEST_F(TimingTest, GameTimeWaitsAndDelayedCallsHoldWhileTheClockIsFrozen) {
  timers.StartCoroutine(timers.GameWait(1.0, "game"));
  timers.StartCoroutine(timers.RealWait(1.0, "real"));
  timers.Invoke("Later", 1.0, [&] { timers.events.push_back("invoked"); });
  // Both clocks now stand at 0.5 s, halfway through the three waits.
  Frames(25);  // half a second
  Time::SetTimeScale(0);
  // Real time reaches 1.5 s and ends the real wait, while game time stays at 0.5 s.
  Frames(50);  // a further second of real time
  EXPECT_THAT(timers.events, ElementsAre("real"));
  Time::SetTimeScale(1);
  // 24 frames bring game time to 0.98 s, still short. The next one reaches 1 s and releases both,
  // the routine ahead of the delayed call.
  Frames(24);
  EXPECT_THAT(timers.events, ElementsAre("real"));
  Frames(1);
  EXPECT_THAT(timers.events, ElementsAre("real", "game", "invoked"));
}

TEST_F(TimingTest, WaitsResumeOnTheFrameTheirTimeIsReached) {
  // 3 s at 50 frames per second is 150 frames, despite float steps.
  timers.StartCoroutine(timers.GameWait(3.0, "done"));
  // 0.02f is a hair under 0.02, so 150 exact steps add up to slightly less than 3. The wait must
  // still end on frame 150, not 151.
  Frames(149);
  EXPECT_TRUE(timers.events.empty());
  Frames(1);
  EXPECT_THAT(timers.events, ElementsAre("done"));
}

TEST_F(TimingTest, CancelInvokeRemovesEveryPendingCallOfThatNameOnly) {
  int a = 0, b = 0;
  timers.Invoke("A", 0.1, [&] { ++a; });
  timers.Invoke("A", 0.2, [&] { ++a; });
  timers.Invoke("B", 0.1, [&] { ++b; });
  EXPECT_TRUE(timers.IsInvoking("A"));
  // Removes both A calls, the one due at 0.1 s and the one due at 0.2 s. The 20 frames that follow
  // cover 0.4 s, long enough for either to have shown up.
  timers.CancelInvoke("A");
  EXPECT_FALSE(timers.IsInvoking("A"));
  Frames(20);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
}

TEST_F(TimingTest, AwaitingARoutineWaitsForItsEnd) {
  timers.StartCoroutine(timers.Outer());
  EXPECT_THAT(timers.events, ElementsAre("outer start"));
  // Five frames make the inner wait's 0.1 s. The outer routine resumes one frame after the inner
  // one ends, not in the same frame.
  Frames(5);
  EXPECT_THAT(timers.events, ElementsAre("outer start", "inner done"));
  Frames(1);
  EXPECT_THAT(timers.events, ElementsAre("outer start", "inner done", "outer done"));
}

TEST_F(TimingTest, StopCoroutineEndsOneAndARoutineMayStopItself) {
  Coroutine first = timers.StartCoroutine(timers.GameWait(0.1, "first"));
  timers.StartCoroutine(timers.GameWait(0.1, "second"));
  // The handle picks out one routine; the second, on the same component with the same delay, runs
  // on.
  timers.StopCoroutine(first);
  Frames(10);
  EXPECT_THAT(timers.events, ElementsAre("second"));
  timers.events.clear();
  timers.StartCoroutine(timers.StopsItself());
  Frames(3);
  EXPECT_THAT(timers.events, ElementsAre("before stop"));
}

TEST_F(TimingTest, RoutinesAndCallsEndWithTheirObject) {
  timers.StartCoroutine(timers.GameWait(0.1, "routine"));
  timers.Invoke("Call", 0.1, [&] { FAIL() << "called after destroy"; });
  engine.Destroy(timers.gameObject());
  Frames(10);
  // Both the waiting routine and the delayed call must be gone from the engine's count, not merely
  // silent.
  EXPECT_EQ(engine.pendingTaskCount(), 0u);
}

class EndOfFrameInBuild : public Component {
 public:
  // Read after the wait, so it may be set once AddComponent has returned, even though Awake starts
  // the routine.
  int* resumedOnFrame = nullptr;
  void Awake() override { StartCoroutine(Wait()); }
  Routine Wait() {
    co_await WaitForEndOfFrame();
    *resumedOnFrame = Time::frameCount();
  }
};

TEST(EndOfFrame, ARoutineStartedWhileASceneIsBuiltResumesAtTheEndOfItsFirstFrame) {
  Engine engine;
  int resumed = -1;
  engine.scenes().Register("A", [] {});
  engine.scenes().Register(
      "B", [&] { NewGameObject("b").AddComponent<EndOfFrameInBuild>().resumedOnFrame = &resumed; });
  engine.LoadSceneNow("A");
  engine.Step(0.02f);
  SceneManager::LoadScene("B");
  engine.Step(0.02f);  // frame 2 builds B at its end
  EXPECT_EQ(resumed, -1);
  // The wait began while frame 2 was already ending, so it belongs to frame 3, the first full
  // frame of the new scene.
  engine.Step(0.02f);
  EXPECT_EQ(resumed, 3);
}

TEST(Clock, DeltaIsClampedAndScaled) {
  Engine engine;
  Time::SetTimeScale(0.5f);
  engine.Step(1.0f);
  // The 1 s step is clamped to 0.333 s and then halved by the time scale to 0.1665 s, but real
  // time still advances by the full second.
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.333f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1665f);
  EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 1.0f);
  EXPECT_EQ(Time::frameCount(), 1);
  engine.log().SetSink({});
  Time::SetTimeScale(-1);
  // A negative scale is refused and the earlier 0.5 stays.
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
}

}  // namespace
