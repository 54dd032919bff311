// The drag: grabbing the hand, the reach circle, the first touch only, cancelled touches, the
// wrong turn, the line, the hand's turn and the stretch sound.
#include <cmath>

#include "engine/render/material.h"
#include "tests/hand/hand_fixture.h"

namespace handtest {
namespace {

using engine::TouchPhase;

// Checks the state straight after the build, before any frame. The last valid position starts at
// the pivot's own start, (1, 0, 0) by default, so a rejected first move has somewhere to return
// to.
TEST(Drag, CreationSetsUpTheLineAndAQuietLoopingSource) {
  HandLevel L;
  L.Build();
  auto* line = Access::line(*L.hand);
  EXPECT_TRUE(line->useWorldSpace);
  EXPECT_FLOAT_EQ(line->startWidth, 0.15f);
  EXPECT_FLOAT_EQ(line->endWidth, 0.15f);
  EXPECT_EQ(line->numCornerVertices, 5);
  EXPECT_EQ(line->numCapVertices, 5);
  EXPECT_EQ(line->sortingLayerName, "Foreground");
  EXPECT_EQ(line->sortingOrder, 120);
  EXPECT_EQ(line->material().GetColor("_Color"), engine::Color(0, 0, 0, 1));
  auto* source = Access::audioSource(*L.hand);
  ASSERT_NE(source, nullptr);
  EXPECT_FALSE(source->playOnAwake);
  EXPECT_TRUE(source->loop);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(Access::lastValidHandPosition(*L.hand), Vector3(1, 0, 0));
}

// The hand starts at x = 1, so a distance of 2.0 puts the finger at x = 3, which converts to
// pixels and back without rounding; that lets the case test the strict comparison. The later move
// to (1, 2) shows whether the grab really moves the pivot.
TEST(Drag, TouchBeginsTheDragOnlyStrictlyWithinTwoUnitsOfTheHandImage) {
  struct Case {
    const char* name;
    float distance;
    bool grabs;
  };
  const Case cases[] = {
      {"on the hand", 0.0f, true},
      {"1.99 away", 1.99f, true},
      {"exactly 2.0 away", 2.0f, false},
      {"2.5 away", 2.5f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HandLevel L;
    L.Build();
    L.Touch(TouchPhase::Began, {1 + c.distance, 0});
    EXPECT_EQ(Access::dragging(*L.hand), c.grabs);
    L.Touch(TouchPhase::Moved, {1, 2});
    EXPECT_EQ(L.Pivot(), c.grabs ? Vector3(1, 2, 0) : Vector3(1, 0, 0));
  }
}

// The reach is 5 units from the arm start at the origin. A finger beyond it is scaled back along
// its own direction: (-6, 8) is 10 away, so it is halved to (-3, 4).
TEST(Drag, TheHandStaysWithinTheReachCircleAroundTheArmStart) {
  struct Case {
    Vector2 finger;
    Vector3 hand;
  };
  const Case cases[] = {
      {{8, 0}, {5, 0, 0}},    // beyond the reach: on the circle toward the finger
      {{3, 4}, {3, 4, 0}},    // exactly at the reach
      {{0, -9}, {0, -5, 0}},  //
      {{-6, 8}, {-3, 4, 0}},  //
      {{2, 1}, {2, 1, 0}},    // inside
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.finger.x << ", " << c.finger.y);
    HandLevel L;
    L.Build();
    L.Drag({c.finger});
    EXPECT_TRUE(Near(L.Pivot(), c.hand));
    EXPECT_TRUE(Near(L.Visual(), c.hand));
  }
}

// The drag crosses the peg and leaves anchors on both of its sides, yet the limit is still 5 units
// from the arm start, not a length used up by the anchors.
TEST(Drag, AnchorsDoNotShortenTheReach) {
  HandLevel L;
  L.AddRect("peg", kTurnPointLayer, {2, -0.5f}, {3, 0.5f});
  L.Build();
  L.Drag({{8, 0}});
  EXPECT_EQ(L.Anchors().size(), 2u);
  EXPECT_TRUE(Near(L.Pivot(), {5, 0, 0}));
}

// The controller reads the touch at index 0 and no other. The inner block destroys the first level
// before the second one is built.
TEST(Drag, OnlyTheFirstTouchIsRead) {
  {
    HandLevel L;
    L.Build();
    L.Touch(TouchPhase::Began, {1, 0}, 0);
    L.Frame({L.MakeTouch(TouchPhase::Moved, {2, 1}, 0), L.MakeTouch(TouchPhase::Began, {6, 6}, 1)});
    L.Frame(
        {L.MakeTouch(TouchPhase::Moved, {2, 2}, 0), L.MakeTouch(TouchPhase::Moved, {-3, -3}, 1)});
    EXPECT_EQ(L.Pivot(), Vector3(2, 2, 0));
    // Lifting the second finger changes nothing.
    L.Frame(
        {L.MakeTouch(TouchPhase::Moved, {3, 2}, 0), L.MakeTouch(TouchPhase::Ended, {-3, -3}, 1)});
    EXPECT_TRUE(Access::dragging(*L.hand));
    EXPECT_EQ(L.Pivot(), Vector3(3, 2, 0));
  }
  // A second finger put on the hand does not take it over.
  HandLevel M;
  M.Build();
  // The first finger lands about 9.2 units from the hand and so grabs nothing, while the second is
  // exactly on it. Neither the grab nor the later move of the second finger may have an effect.
  M.Frame({M.MakeTouch(TouchPhase::Began, {-6, 6}, 0), M.MakeTouch(TouchPhase::Began, {1, 0}, 1)});
  M.Frame(
      {M.MakeTouch(TouchPhase::Stationary, {-6, 6}, 0), M.MakeTouch(TouchPhase::Moved, {2, 2}, 1)});
  EXPECT_FALSE(Access::dragging(*M.hand));
  EXPECT_EQ(M.Pivot(), Vector3(1, 0, 0));
}

// Unlike Ended, Canceled leaves the dragging flag set. That is why the touch beginning at (-6,
// -6), far outside the grab distance, can still move the hand.
TEST(Drag, ACancelledTouchKeepsTheDragForTheNextFirstTouch) {
  HandLevel L;
  L.Build();
  L.Drag({{2, 0}});
  L.Touch(TouchPhase::Canceled, {2, 0});
  EXPECT_TRUE(Access::dragging(*L.hand));
  // A later touch that begins far from the hand still moves it.
  L.Touch(TouchPhase::Began, {-6, -6});
  L.Touch(TouchPhase::Moved, {3, 1});
  EXPECT_EQ(L.Pivot(), Vector3(3, 1, 0));
  L.Touch(TouchPhase::Ended, {3, 1});
  EXPECT_FALSE(Access::dragging(*L.hand));
}

// The move from (2, 0) to (4, 0) passes right through the round peg, which covers x from 2.5 to
// 3.5. The move is refused: the pivot and the line stay as they were, dragging stops, and the
// failure comes at the end of that same frame.
TEST(Drag, AWrongTurnFreezesTheArmAndFailsAtTheEndOfTheFrame) {
  HandLevel L;
  L.AddCircle("round peg", kTurnPointLayer, {3, 0}, 0.5f);
  L.Build();
  L.Drag({{2, 0}});
  const auto lineBefore = L.LinePoints();
  // Still playing when the frame draws; failed once its end-of-frame step has run.
  bool endedBeforeTheEndOfTheFrame = true;
  L.engine_->AddStageHook(engine::FrameStage::Render,
                          [&] { endedBeforeTheEndOfTheFrame = L.LevelEnded(); });
  L.Touch(TouchPhase::Moved, {4, 0});
  EXPECT_FALSE(endedBeforeTheEndOfTheFrame);
  EXPECT_EQ(L.LogCount("Trying to go INSIDE - FAIL"), 1u);
  EXPECT_EQ(L.LogCount("wrong turn debg - INSIDE TRY"), 1u);
  EXPECT_TRUE(Access::isWrongTurn(*L.hand));
  EXPECT_FALSE(Access::dragging(*L.hand));
  EXPECT_EQ(L.Pivot(), Vector3(2, 0, 0));
  EXPECT_EQ(L.LinePoints(), lineBefore);
  EXPECT_TRUE(L.LevelFailed());
}

// With no controller to end the level, the frozen state itself can be watched. Further moves are
// ignored and obstacles are not tested until a touch begins on the hand, which clears the wrong
// turn.
TEST(Drag, WithoutALevelControllerAWrongTurnKeepsTheArmFrozenUntilANewGrab) {
  HandLevel L;
  L.AddCircle("round peg", kTurnPointLayer, {3, 0}, 0.5f);
  auto& obstacle = L.AddBox("spike", kObstacleLayer, {-5, 5}, {0.5f, 0.5f});
  L.Build({.withLevelController = false});
  L.Drag({{2, 0}, {4, 0}});
  const auto frozen = L.LinePoints();
  L.Touch(TouchPhase::Moved, {2, 2});
  // An obstacle across the frozen arm is not tested either.
  obstacle.transform().SetPosition({1, 0, 0});
  L.Frames(3);
  EXPECT_EQ(L.Pivot(), Vector3(2, 0, 0));
  EXPECT_EQ(L.LinePoints(), frozen);
  EXPECT_FALSE(Access::obstacleHitOnce(*L.hand));

  // The obstacle has to leave the arm before the new grab, because obstacle tests resume once the
  // arm is no longer frozen.
  obstacle.transform().SetPosition({-5, 5, 0});
  L.Touch(TouchPhase::Began, {2, 0});
  EXPECT_FALSE(Access::isWrongTurn(*L.hand));
  L.Touch(TouchPhase::Moved, {2, 2});
  EXPECT_EQ(L.Pivot(), Vector3(2, 2, 0));
}

// Crossing the peg from x = 1 to x = 4 gives an anchor where the arm enters at x = 2 and one where
// it leaves at x = 3. With the arm start and the pivot that makes four points, in order along the
// arm.
TEST(Drag, TheLineRunsFromTheArmStartThroughTheAnchorsToThePivot) {
  HandLevel L;
  L.AddRect("peg", kTurnPointLayer, {2, -0.5f}, {3, 0.5f});
  L.Build();
  L.Frame();
  EXPECT_EQ(L.LinePoints(), (std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}}));
  L.Drag({{4, 0}});
  L.Frame();
  auto points = L.LinePoints();
  ASSERT_EQ(points.size(), 4u);
  EXPECT_TRUE(Near(points[1], {2, 0, 0}));
  EXPECT_TRUE(Near(points[2], {3, 0, 0}));
  EXPECT_EQ(points[3], L.Pivot());
}

// Arm start and hand both lie inside the spike, so only the zero length keeps the level going.
// Dragging to (1, 1) gives the arm a length, and the same spike then fails the level.
TEST(Drag, NoObstacleTestWhileTheArmHasNoLength) {
  HandLevel L;
  L.AddBox("spike", kObstacleLayer, {0, 0}, {0.5f, 0.5f});
  L.Build({.handStart = {0, 0, 0}});
  L.Frames(5);
  EXPECT_FALSE(L.LevelEnded());
  L.Drag({{1, 1}});
  EXPECT_TRUE(L.LevelFailed());
}

// The turn is the direction from the last anchor, here the arm start, to the hand, plus the
// configured offset. The finger at (2, 2) gives 45 + 30 = 75; the one at (2, 0) gives 0 - 90,
// which is read back as 270.
TEST(Drag, TheHandImageTurnsAwayFromTheLastAnchor) {
  struct Case {
    float offset;
    Vector2 finger;
    float degrees;
  };
  const Case cases[] = {
      {0, {0, 2}, 90},
      {0, {-2, 0}, 180},
      {30, {2, 2}, 75},
      {-90, {2, 0}, 270},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offset << " / " << c.finger.x << ", " << c.finger.y);
    HandLevel L;
    L.config->baseRotationOffset = c.offset;
    L.Build();
    L.Drag({c.finger});
    EXPECT_NEAR(L.visual->eulerZ(), c.degrees, 1e-3);
  }
}

TEST(Drag, TheHandTurnsFromTheLastAnchorLeftAfterTheMovesUnwrap) {
  HandLevel L;
  L.Build();
  // Sets the anchor by hand, with no peg in the level, so that the unwrap depends on the geometry
  // alone.
  Access::turnPoints(*L.hand) = {{2, 0, 0}};
  L.pivot->SetPosition({2, 1, 0});
  L.visual->SetPosition({2, 1, 0});
  // Back within the cone toward the arm start and 1.9 from the anchor: the anchor goes, and
  // the hand turns from the arm start, not from the released anchor (150 degrees).
  L.Drag({{0.3545517f, 0.95f}});
  ASSERT_TRUE(L.Anchors().empty());
  // The arm start is the origin, so the expected angle is atan2(0.95, 0.3545517), about 69.53
  // degrees.
  EXPECT_NEAR(L.visual->eulerZ(), 69.53f, 0.05f);
}

TEST(Drag, TouchesAreIgnoredOnceTheLevelHasEnded) {
  HandLevel L;
  L.Build();
  L.gm->LevelFail();  // as during the ad break that follows an ending
  L.Drag({{3, 0}});
  L.Touch(TouchPhase::Ended, {3, 0});
  EXPECT_EQ(L.Pivot(), Vector3(1, 0, 0));
  EXPECT_FALSE(Access::dragging(*L.hand));
}

// From the anchor at (3, 0) to the hand at (4, 1) is 45 degrees. Moving the hand onto that anchor
// leaves a direction of zero length, which has no angle, so the previous turn must stay.
TEST(Drag, TheHandImageKeepsItsTurnWhileStandingOnTheLastAnchor) {
  HandLevel L;
  L.AddRect("peg", kTurnPointLayer, {2, -0.5f}, {3, 0.5f});
  L.Build();
  L.Drag({{5, 0}, {4, 1}});
  ASSERT_EQ(L.Anchors().size(), 2u);
  EXPECT_NEAR(L.visual->eulerZ(), 45, 1e-3);
  L.Touch(TouchPhase::Moved, L.Anchors().back().xy());
  EXPECT_EQ(L.Anchors().size(), 2u);
  EXPECT_NEAR(L.visual->eulerZ(), 45, 1e-3);
}

TEST(Drag, TheStretchLoopPlaysWhileTheHandMovesAndStopsWhenTheFingerLifts) {
  HandLevel L;
  L.config->stretchSound = Clip("stretch");
  L.config->stretchVolume = 0.5f;
  L.Build();
  L.Touch(TouchPhase::Began, {1, 0});
  // Ten frames of 1/64 second last about 0.156 seconds, longer than the tenth of a second between
  // sound checks, so at least one check sees the hand moving.
  for (int i = 1; i <= 10; ++i) L.Touch(TouchPhase::Moved, {1 + 0.25f * static_cast<float>(i), 0});
  auto* source = Access::audioSource(*L.hand);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->clip, L.config->stretchSound);
  EXPECT_TRUE(source->loop);
  EXPECT_FLOAT_EQ(source->volume, 0.5f);
  EXPECT_TRUE(Access::isPlayingStretchSound(*L.hand));
  L.Touch(TouchPhase::Ended, L.Pivot().xy());
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FALSE(Access::isPlayingStretchSound(*L.hand));
}

// Compares 0.05 with the next larger float to pin down the strict comparison. The check is called
// directly, since a touch goes through pixels and could not place the hand that precisely.
TEST(Drag, TheStretchCheckCountsOnlyMovesAboveFiveHundredthsOfAUnit) {
  const float exact = 0.05f;
  const float above = std::nextafter(0.05f, 1.0f);
  // The boundary cases mean something only if the distance calculation returns exactly 0.05f
  // again, so this is settled first.
  ASSERT_EQ(Vector3::Distance({exact, 0, 0}, {0, 0, 0}), 0.05f);
  struct Case {
    const char* name;
    float moved;
    bool playingBefore;
    bool playingAfter;
  };
  const Case cases[] = {
      {"exactly 0.05 stops the loop", exact, true, false},
      {"exactly 0.05 does not start it", exact, false, false},
      {"still stops it", 0, true, false},
      {"just above keeps it", above, true, true},
      {"just above starts it", above, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HandLevel L;
    L.config->stretchSound = Clip("stretch");
    L.Build({.handStart = {0, 0, 0}});
    L.Touch(TouchPhase::Began, {0, 0});
    auto* source = Access::audioSource(*L.hand);
    if (c.playingBefore) {
      source->clip = L.config->stretchSound;
      source->Play();
      Access::isPlayingStretchSound(*L.hand) = true;
    }
    L.pivot->SetPosition({c.moved, 0, 0});
    Access::lastHandPosition(*L.hand) = {0, 0, 0};
    // One second in the past is well beyond the check interval, so the time limit cannot hide the
    // result.
    Access::lastSoundCheckTime(*L.hand) = engine::Time::time() - 1;
    Access::HandleStretchSound(*L.hand);
    EXPECT_EQ(Access::isPlayingStretchSound(*L.hand), c.playingAfter);
    EXPECT_EQ(source->isPlaying(), c.playingAfter);
    // The position is stored whether or not the move counted, so small moves are compared one
    // check at a time and do not add up.
    EXPECT_EQ(Access::lastHandPosition(*L.hand), Vector3(c.moved, 0, 0));
  }
}

// At 0.09 seconds the check returns without touching the stored position, so the one-unit move is
// still there to be noticed at 0.11 seconds. If the early return stored the position, that
// movement would be lost.
TEST(Drag, TheStretchCheckRunsAtMostEveryTenthOfASecond) {
  HandLevel L;
  L.config->stretchSound = Clip("stretch");
  L.Build({.handStart = {0, 0, 0}});
  L.Touch(TouchPhase::Began, {0, 0});
  const float now = engine::Time::time();
  Access::lastSoundCheckTime(*L.hand) = now - 0.09f;
  L.pivot->SetPosition({1, 0, 0});
  Access::HandleStretchSound(*L.hand);
  EXPECT_FALSE(Access::isPlayingStretchSound(*L.hand));
  EXPECT_EQ(Access::lastHandPosition(*L.hand), Vector3(0, 0, 0));
  Access::lastSoundCheckTime(*L.hand) = now - 0.11f;
  Access::HandleStretchSound(*L.hand);
  EXPECT_TRUE(Access::isPlayingStretchSound(*L.hand));
  EXPECT_EQ(Access::lastSoundCheckTime(*L.hand), now);
}

TEST(Drag, WithoutAStretchClipNothingPlays) {
  HandLevel L;
  L.Build();
  L.Touch(TouchPhase::Began, {1, 0});
  for (int i = 1; i <= 10; ++i) L.Touch(TouchPhase::Moved, {1, 0.5f * static_cast<float>(i)});
  EXPECT_FALSE(Access::audioSource(*L.hand)->isPlaying());
  EXPECT_FALSE(Access::isPlayingStretchSound(*L.hand));
}

// Each case takes away one thing the hand needs, then drags, lifts the finger and runs idle
// frames. The error must appear once in all, not once per frame.
TEST(Drag, MissingEditorReferencesLeaveTheHandInertWithOneErrorLine) {
  struct Case {
    const char* name;
    std::function<void(game::DragHand2D&)> breakIt;
  };
  const Case cases[] = {
      {"config", [](game::DragHand2D& h) { h.config = nullptr; }},
      {"armStart", [](game::DragHand2D& h) { h.armStart = nullptr; }},
      {"handPivot", [](game::DragHand2D& h) { h.handPivot = nullptr; }},
      {"handVisual", [](game::DragHand2D& h) { h.handVisual = nullptr; }},
      {"line renderer", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HandLevel L;
    L.configureHand = c.breakIt;
    // A null breakIt marks the line renderer case: the hand keeps its references, and the level is
    // built without the renderer instead.
    L.Build({.withLineRenderer = c.breakIt != nullptr});
    L.Drag({{2, 2}, {3, 3}});
    L.Touch(TouchPhase::Ended, {3, 3});
    L.Frames(3);
    size_t errors = 0;
    for (const auto& line : L.engine_->log().lines())
      if (line.level == engine::LogLevel::Error &&
          line.text.find("DragHand2D") != std::string::npos)
        ++errors;
    EXPECT_EQ(errors, 1u);
    EXPECT_FALSE(L.LevelEnded());
  }
}

}  // namespace
}  // namespace handtest
