// The headless runner: moments to frames, scripted touches seen through Input, pause and
// resume, and its stop conditions.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/headless/headless_runner.h"
#include "engine/platform/input.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

// Notes each frame's touches as "frame:id:Phase@x,y", and pauses.
class TouchLog : public Component {
 public:
  std::vector<std::string> seen;
  void Update() override {
    for (int i = 0; i < Input::touchCount(); ++i) {
      Touch t = Input::GetTouch(i);
      seen.push_back(std::to_string(Time::frameCount()) + ":" + std::to_string(t.fingerId) + ":" +
                     ToString(t.phase) + "@" + std::to_string(static_cast<int>(t.position.x)) +
                     "," + std::to_string(static_cast<int>(t.position.y)));
    }
  }
  void OnApplicationPause(bool paused) override {
    seen.push_back(std::to_string(Time::frameCount()) + (paused ? ":pause" : ":resume"));
  }
};

class RunnerTest : public ::testing::Test {
 protected:
  void SetUp() override { engine.log().SetSink({}); }
  Engine engine;
  // Declared after the engine because its initialiser uses it. The component gets every frame the
  // runner steps, so its list shows what game code would see.
  TouchLog& log = engine.CreateGameObject("log").AddComponent<TouchLog>();
};

TEST_F(RunnerTest, MomentsFallInTheFrameWhoseEndReachesThem) {
  // The options are the frame length, a limit in frames and a limit in seconds; an empty limit
  // does not apply.
  HeadlessRunner runner(engine, {0.02f, {}, {}});
  EXPECT_EQ(runner.FrameOf(Moment::Time(0)), 1);
  EXPECT_EQ(runner.FrameOf(Moment::Time(-1)), 1);
  EXPECT_EQ(runner.FrameOf(Moment::Time(0.01)), 1);
  EXPECT_EQ(runner.FrameOf(Moment::Time(0.02)), 1);
  // Time divided by frame length, rounded up and at least 1: 0.021 / 0.02 is 1.05, so frame 2.
  EXPECT_EQ(runner.FrameOf(Moment::Time(0.021)), 2);
  // 0.02f is slightly less than 0.02, so the plain quotient is just above 50; rounding it up
  // without a tolerance would give 51.
  EXPECT_EQ(runner.FrameOf(Moment::Time(1.0)), 50);
  EXPECT_EQ(runner.FrameOf(Moment::Frame(7)), 7);
  EXPECT_EQ(runner.FrameOf(Moment::Frame(0)), 1);
}

TEST_F(RunnerTest, ScriptedPointerEventsReachTheFrameAsTouches) {
  HeadlessRunner runner(engine, {0.02f, {}, {}});
  runner.Down(Moment::Time(0.03), 0, {100, 200});  // frame 2
  runner.Move(Moment::Frame(3), 0, {110, 200});
  runner.Move(Moment::Time(0.1), 0, {120, 200});  // frame 5
  runner.Move(Moment::Frame(6), 0, {130, 200});
  runner.Up(Moment::Frame(6), 0, {140, 200});  // with a move in one frame: that frame ends it
  // Frame 4 has no event, so the held finger is reported as Stationary, and frames 7 and 8 add
  // nothing after the lift.
  runner.StepFrames(8);
  EXPECT_THAT(log.seen,
              ElementsAre("2:0:Began@100,200", "3:0:Moved@110,200", "4:0:Stationary@110,200",
                          "5:0:Moved@120,200", "6:0:Ended@140,200"));
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(RunnerTest, ADragMovesOncePerFrameAndLiftsAfterTheLastMove) {
  HeadlessRunner runner(engine, {0.02f, {}, {}});
  // Three moves over 30 units are 10 each: down in frame 1, moves in frames 2 to 4, up in frame 5.
  // The sixth frame shows that nothing follows.
  runner.Drag(Moment::Frame(1), 1, {0, 0}, {30, 0}, 3);
  runner.StepFrames(6);
  EXPECT_THAT(log.seen, ElementsAre("1:1:Began@0,0", "2:1:Moved@10,0", "3:1:Moved@20,0",
                                    "4:1:Moved@30,0", "5:1:Ended@30,0"));
}

TEST_F(RunnerTest, PauseAndResumeAreDeliveredInTheirFrames) {
  // At 0.1 s per frame, 0.2 s is the end of frame 2 and 0.5 s the end of frame 5.
  HeadlessRunner runner(engine, {0.1f, {}, {}});
  runner.Pause(Moment::Time(0.2));
  runner.Resume(Moment::Time(0.5));
  runner.StepFrames(6);
  EXPECT_THAT(log.seen, ElementsAre("2:pause", "5:resume"));
}

TEST_F(RunnerTest, StopsAfterItsFramesOrSecondsAndRunsTheQuitListeners) {
  int quits = 0;
  engine.AddQuitListener([&] { ++quits; });
  HeadlessRunner byFrames(engine, {0.02f, 7, {}});
  RunResult r = byFrames.Run();
  EXPECT_EQ(r.frames, 7);
  EXPECT_EQ(r.reason, StopReason::Frames);
  // Reaching the limit runs the quit listeners too, although nothing called Quit.
  EXPECT_EQ(quits, 1);

  Engine other;
  other.log().SetSink({});
  // The limit of 1000 frames is far beyond the 50 needed, so the seconds are what stops this run.
  HeadlessRunner bySeconds(other, {0.02f, 1000, 1.0});
  r = bySeconds.Run();
  EXPECT_EQ(r.frames, 50) << "1 s at 0.02 s per frame, despite 0.02f being a little short";
  EXPECT_EQ(r.reason, StopReason::Seconds);
  // Fifty steps of 0.02f add up to slightly less than 1, so the sum is compared with a tolerance.
  EXPECT_NEAR(r.seconds, 1.0, 1e-6);
}

TEST_F(RunnerTest, StopsWhenTheProgramQuits) {
  HeadlessRunner runner(engine, {0.02f, {}, {}});
  // With no limits set, only this call ends Run. The frame in which it happens still counts, hence
  // 4.
  runner.At(Moment::Frame(4), [](HeadlessRunner&) { Application::Quit(); });
  RunResult r = runner.Run();
  EXPECT_EQ(r.frames, 4);
  EXPECT_EQ(r.reason, StopReason::Quit);
}

TEST_F(RunnerTest, ATouchIndexOutOfRangeIsAnErrorLine) {
  HeadlessRunner runner(engine);
  runner.StepFrame();
  Touch t = Input::GetTouch(0);
  // An id of -1 marks the returned touch as no real finger; the call logs the error and does not
  // stop the program.
  EXPECT_EQ(t.fingerId, -1);
  EXPECT_TRUE(engine.log().Contains("Input.GetTouch: index 0 is out of range (0 touches)"));
}

}  // namespace
