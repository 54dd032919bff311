// The tracker turns pointer events into one phase per touch per frame.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/touch_tracker.h"

using namespace engine;

namespace {

// A frame's events, then what the frame shows: "id:Phase" per touch, in order.
struct Frame {
  // Runs before the frame is taken. It may be left empty, in which case the frame simply has no
  // events.
  std::function<void(TouchTracker&)> events;
  // The complete list for the frame; an empty one means that no touch may be shown.
  std::vector<std::string> shows;
};

struct Case {
  // Used unchanged as the test's name, so it must be unique and made of letters, digits and
  // underscores.
  const char* name;
  std::vector<Frame> frames;
};

std::vector<std::string> Shown(const std::vector<Touch>& touches) {
  std::vector<std::string> out;
  for (const auto& t : touches) out.push_back(std::to_string(t.fingerId) + ":" + ToString(t.phase));
  return out;
}

auto None = [](TouchTracker&) {};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class TrackerTable : public ::testing::TestWithParam<Case> {};

// One tracker lives through all frames of a case, so each frame starts from what the earlier ones
// left. A case must go on until its touches have ended, or the final check fails.
TEST_P(TrackerTable, ShowsOnePhasePerTouchPerFrame) {
  TouchTracker tracker;
  int n = 0;
  for (const Frame& f : GetParam().frames) {
    // Counted from 1, for the failure message only.
    ++n;
    if (f.events) f.events(tracker);
    EXPECT_EQ(Shown(tracker.NextFrame()), f.shows) << "frame " << n;
  }
  EXPECT_TRUE(tracker.empty()) << "every touch ended";
}

using V = std::vector<std::string>;

INSTANTIATE_TEST_SUITE_P(
    Table, TrackerTable,
    ::testing::Values(Case{"DownHoldMoveUp",
                           {{[](auto& tr) {
                               tr.Down(0, {10, 10});
                             },
                             V{"0:Began"}},
                            {None, V{"0:Stationary"}},
                            {[](auto& tr) {
                               tr.Move(0, {12, 10});
                             },
                             V{"0:Moved"}},
                            {[](auto& tr) {
                               // The finger reports the point it already had. A move event alone
                               // does not make a touch Moved; its position has to differ from the
                               // last frame's.
                               tr.Move(0, {12, 10});
                             },
                             V{"0:Stationary"}},
                            {[](auto& tr) {
                               tr.Up(0, {12, 10});
                             },
                             V{"0:Ended"}},
                            {None, V{}}}},
                      Case{"UpInTheFrameOfTheDownEndsNextFrame",
                           {{[](auto& tr) {
                               tr.Down(0, {1, 1});
                               // A frame shows one phase per touch, and this one shows Began. The
                               // end is held back for the next frame, so a quick tap is not lost.
                               tr.Up(0, {1, 1});
                             },
                             V{"0:Began"}},
                            {None, V{"0:Ended"}},
                            {None, V{}}}},
                      Case{"ManyMovesInOneFrameAreOneMove",
                           {{[](auto& tr) {
                               tr.Down(3, {0, 0});
                             },
                             V{"3:Began"}},
                            {[](auto& tr) {
                               tr.Move(3, {1, 0});
                               tr.Move(3, {2, 0});
                               tr.Move(3, {3, 0});
                             },
                             V{"3:Moved"}},
                            {[](auto& tr) {
                               tr.Move(3, {5, 0});
                               tr.Move(3, {3, 0});  // back where it was last frame
                             },
                             V{"3:Stationary"}},
                            {[](auto& tr) { tr.Cancel(3); }, V{"3:Canceled"}}}},
                      Case{"TwoFingersInTheOrderTheyWentDown",
                           {{[](auto& tr) {
                               tr.Down(5, {0, 0});
                             },
                             V{"5:Began"}},
                            {[](auto& tr) {
                               // Finger 2 comes after finger 5 although its id is lower and its
                               // event arrives first in this frame: the order is that of going
                               // down.
                               tr.Down(2, {9, 9});
                               tr.Move(5, {1, 1});
                             },
                             V{"5:Moved", "2:Began"}},
                            {[](auto& tr) {
                               // The ended touch keeps its place for this last frame; finger 2
                               // moves up only in the next one.
                               tr.Up(5, {1, 1});
                             },
                             V{"5:Ended", "2:Stationary"}},
                            {[](auto& tr) {
                               tr.Up(2, {9, 9});
                             },
                             V{"2:Ended"}}}},
                      Case{"ATapAgainBeforeTheEndWasShownBeginsAfterIt",
                           {{[](auto& tr) {
                               tr.Down(0, {1, 1});
                             },
                             V{"0:Began"}},
                            {[](auto& tr) {
                               tr.Up(0, {1, 1});
                               // The same id goes down again while its end is still to be shown.
                               // Ended comes first, and the new touch waits a frame for its Began.
                               tr.Down(0, {4, 4});
                             },
                             V{"0:Ended"}},
                            {[](auto& tr) {
                               // This release arrives before the second touch has shown Began, so
                               // it too is put off: Began now, Ended in the frame after.
                               tr.Up(0, {4, 4});
                             },
                             V{"0:Began"}},
                            {None, V{"0:Ended"}}}},
                      Case{"EventsThatDoNotFitAreIgnored",
                           {{[](auto& tr) {
                               // Events for a finger that is not down return false and create no
                               // touch, so the frame stays empty.
                               EXPECT_FALSE(tr.Move(7, {1, 1}));
                               EXPECT_FALSE(tr.Up(7, {1, 1}));
                               EXPECT_FALSE(tr.Cancel(7));
                             },
                             V{}},
                            {[](auto& tr) {
                               tr.Down(1, {0, 0});
                               // The second down neither starts another touch nor repeats Began.
                               tr.Down(1, {2, 2});  // a repeated down moves the finger
                             },
                             V{"1:Began"}},
                            {[](auto& tr) {
                               tr.Up(1, {2, 2});
                               // After the release the touch still has its Ended to show, but it
                               // accepts no more moves.
                               EXPECT_FALSE(tr.Move(1, {8, 8}));
                             },
                             V{"1:Ended"}}}},
                      Case{"CancelAllEndsEveryFinger",
                           {{[](auto& tr) {
                               // Two fingers are needed to show that one call cancels both, still
                               // in the order they went down.
                               tr.Down(0, {0, 0});
                               tr.Down(1, {1, 1});
                             },
                             V{"0:Began", "1:Began"}},
                            {[](auto& tr) { tr.CancelAll(); }, V{"0:Canceled", "1:Canceled"}}}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(TouchTracker, PositionsAndDeltasFollowTheFingerBetweenFrames) {
  TouchTracker tracker;
  tracker.Down(0, {10, 20});
  tracker.Move(0, {11, 20});  // before the first frame: Began shows the latest point
  auto f1 = tracker.NextFrame();
  EXPECT_EQ(f1[0].position, (Vector2{11, 20}));
  // Began has no earlier frame to compare with, so its delta is zero even though the finger moved
  // from (10, 20) to (11, 20).
  EXPECT_EQ(f1[0].deltaPosition, (Vector2{0, 0}));
  tracker.Move(0, {15, 18});
  // Only the last point of the frame counts: from (11, 20) to (16, 25) is (5, 5), and the stop at
  // (15, 18) leaves no trace.
  tracker.Move(0, {16, 25});
  auto f2 = tracker.NextFrame();
  EXPECT_EQ(f2[0].position, (Vector2{16, 25}));
  EXPECT_EQ(f2[0].deltaPosition, (Vector2{5, 5}));
  // The release brings a new position of its own, so the Ended touch also has a delta: from (16,
  // 25) to (20, 25) is (4, 0).
  tracker.Up(0, {20, 25});
  auto f3 = tracker.NextFrame();
  EXPECT_EQ(f3[0].phase, TouchPhase::Ended);
  EXPECT_EQ(f3[0].position, (Vector2{20, 25}));
  EXPECT_EQ(f3[0].deltaPosition, (Vector2{4, 0}));
}

}  // namespace
