// What ends a level: obstacles under the arm or the hand, the shield, the grab, the
// immediate win and the retract that carries the target home.
#include <cmath>

#include "engine/platform/device_services.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "tests/hand/hand_fixture.h"

namespace handtest {
namespace {

using engine::TouchPhase;

// The factory puts a ParticleSystem on the object it makes, and that component is what Effects()
// looks for. Tests can so count and locate spawned effects without a handle from the hand.
engine::TemplateRef HitEffect() {
  return std::make_shared<engine::Template>(
      "HitParticle", [](engine::Transform* parent) -> engine::GameObject& {
        auto& o = engine::NewGameObject("HitParticle", parent);
        o.AddComponent<engine::ParticleSystem>();
        return o;
      });
}

// Every voice now sounding with the named clip, with the loudness it is heard at.
std::vector<std::pair<engine::AudioVoice, float>> Voices(HandLevel& L, const std::string& clip) {
  std::vector<std::pair<engine::AudioVoice, float>> out;
  // The search takes in the audio sources of the whole engine, so a test need not know which one
  // plays the clip. That matters for the hit sound, which has to outlive the stop of the
  // controller's own source.
  for (auto* source : L.engine_->FindObjectsOfType<engine::AudioSource>())
    for (const auto& v : source->voices())
      if (v.clip && v.clip->name() == clip) out.emplace_back(v, source->VolumeOf(v));
  return out;
}

// Tests read the size of this list as the number of live hit effects, which holds while nothing
// else in the level carries a ParticleSystem.
std::vector<engine::ParticleSystem*> Effects(HandLevel& L) {
  return L.engine_->FindObjectsOfType<engine::ParticleSystem>();
}

// The arm (0,0) -> (2,0.2) -> (3,0.3) -> hand (4,0.4), wrapped through a peg.
void BuildBentArm(HandLevel& L, LevelOptions options = {}) {
  // The arm follows y = 0.1x, so it enters the peg at (2, 0.2) and leaves at (3, 0.3). Both
  // heights lie within the peg's range of -0.5 to 0.5, which makes them the two anchors.
  L.AddRect("peg", kTurnPointLayer, {2, -0.5f}, {3, 0.5f});
  L.Build(options);
  L.Drag({{4, 0.4f}});
  L.Touch(TouchPhase::Ended, {4, 0.4f});
  // A failed ASSERT returns from this helper but not from the test that called it, so the caller
  // would go on with a badly built arm.
  ASSERT_EQ(L.Anchors().size(), 2u);
}

TEST(Obstacles, AnObstacleMovedAcrossAnyArmSegmentFailsTheLevelOnce) {
  struct Case {
    const char* name;
    std::vector<float> obstacleXs;  // thin walls across the arm
    Vector3 hit;                    // where the effect appears: on the first crossed segment
  };
  // Walls are 0.1 wide and centred on the given x, so the hit lies on the left face: a wall at 2.5
  // is met at 2.45, where the arm's height is 0.245. The last case creates the farther wall first,
  // to show that order along the arm decides and not order of creation.
  const Case cases[] = {
      {"first segment", {1}, {0.95f, 0.095f, 0}},
      {"between the anchors", {2.5f}, {2.45f, 0.245f, 0}},
      {"last segment", {3.5f}, {3.45f, 0.345f, 0}},
      {"first and last: the first wins", {3.5f, 1}, {0.95f, 0.095f, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HandLevel L;
    L.config->hitParticlePrefab = HitEffect();
    BuildBentArm(L);
    L.Frames(2);
    EXPECT_FALSE(L.LevelEnded());
    // The finger is up; the walls slide in across the arm.
    for (float x : c.obstacleXs) L.AddBox("wall", kObstacleLayer, {x, -3}, {0.1f, 1});
    // At y = -3 and one unit high, the walls reach up to -2.5 and stay clear of the arm. This
    // frame shows that their mere presence ends nothing, so the later failure comes from the move.
    L.Frame();
    EXPECT_FALSE(L.LevelEnded());
    // The peg is a polygon, so this search finds the walls and leaves the peg where it holds the
    // arm.
    for (auto* o : L.engine_->FindObjectsOfType<engine::BoxCollider2D>())
      o->transform().SetPosition({o->transform().position().x, 0, 0});
    L.Frame();
    EXPECT_TRUE(L.LevelFailed());
    EXPECT_EQ(L.LogCount("Hit Particle Spawn"), 1u);
    auto effects = Effects(L);
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_TRUE(Near(effects[0]->transform().position(), c.hit, 1e-3f));
    EXPECT_TRUE(Access::obstacleHitOnce(*L.hand));
  }
}

// The lifetime is measured in frames of 1/64 s, so the two checks bracket 0.5 s: 31 frames fall
// short of it and 33 frames, 0.516 s, pass it.
TEST(Obstacles, TheHitEffectIsDestroyedAfterItsLifetime) {
  HandLevel L;
  L.config->hitParticlePrefab = HitEffect();
  L.config->particleDestroyTime = 0.5f;
  L.AddBox("wall", kObstacleLayer, {2, 0}, {0.1f, 1});
  L.Build();
  L.Drag({{3, 0}});
  ASSERT_EQ(Effects(L).size(), 1u);
  L.Frames(31);  // 0.484 s
  EXPECT_EQ(Effects(L).size(), 1u);
  L.Frames(2);
  EXPECT_EQ(Effects(L).size(), 0u);
}

// The hit goes through the same drag across a wall as elsewhere, but no template is set. The
// failure and the end of the drag must therefore not depend on an effect being spawned.
TEST(Obstacles, WithoutAnEffectTemplateTheHitStillFailsButGivesNoFeedback) {
  HandLevel L;
  L.config->hitSound = Clip("hit");
  L.AddBox("wall", kObstacleLayer, {2, 0}, {0.1f, 1});
  L.Build();
  L.Drag({{3, 0}});
  EXPECT_TRUE(L.LevelFailed());
  EXPECT_EQ(L.LogCount("Hit Particle Spawn"), 0u);
  EXPECT_FALSE(Access::dragging(*L.hand));
}

TEST(Obstacles, AHitWithASoundVibratesTheDeviceOnce) {
  for (bool withSound : {true, false}) {
    SCOPED_TRACE(withSound ? "with a hit sound" : "without one");
    HandLevel L;
    // The effect template is set in both runs, so the clip is the one difference between them and
    // the vibration can be traced to it.
    L.config->hitParticlePrefab = HitEffect();
    if (withSound) L.config->hitSound = Clip("hit");
    L.AddBox("wall", kObstacleLayer, {2, 0}, {0.1f, 1});
    L.Build();
    L.Drag({{3, 0}});
    EXPECT_TRUE(L.LevelFailed());
    EXPECT_EQ(engine::DeviceServices::Of(*L.engine_).vibrationCount(), withSound ? 1 : 0);
    // The hit sound is still playing after the drag was stopped.
    auto voices = Voices(L, "hit");
    ASSERT_EQ(voices.size(), withSound ? 1u : 0u);
  }
}

// The hit a player is owed plays to its end: a finger lifted in the frame of a hand contact
// stops the controller's source, and a fail without an ad break switches it off with the
// playing state.
TEST(Obstacles, TheHitSoundPlaysToItsEndWhenTheFingerLiftsInTheFrameOfTheHit) {
  HandLevel L;
  // With the physics step equal to the frame time, the contact is found in the very frame that
  // handles the lift. With another step length it could come a frame later and the test would miss
  // the case it is about.
  L.engine_->clock().fixedDeltaTime = kDt;  // one physics step in every frame
  L.config->hitParticlePrefab = HitEffect();
  L.config->hitSound = Clip("hit", 0.5f);
  L.config->hitSoundVolume = 0.5f;
  L.Build({.withHandCollider = true});
  L.Drag({{4, 0}});
  // The spike covers y from 0.15 to 0.25 while the arm runs along y = 0, so the hand's own
  // collider is what meets it. No frame runs between this line and the lift.
  L.AddBox("spike", kObstacleLayer, {4.2f, 0.2f}, {0.1f, 0.1f});
  L.Touch(TouchPhase::Ended, {4, 0});
  ASSERT_EQ(L.LogCount("Hit Particle Spawn"), 1u) << "the contact came in the frame of the lift";
  auto voices = Voices(L, "hit");
  ASSERT_EQ(voices.size(), 1u);
  EXPECT_FLOAT_EQ(voices[0].second, 0.5f);
  L.Frames(30);  // 0.47 s after the hit
  EXPECT_EQ(Voices(L, "hit").size(), 1u);
  // These three frames bring the total to 33, or 0.516 s, just past the clip's 0.5 s.
  L.Frames(3);
  EXPECT_TRUE(Voices(L, "hit").empty());
}

TEST(Obstacles, TheHandsTriggerFailsOnTheFirstContactOnly) {
  HandLevel L;
  L.config->hitParticlePrefab = HitEffect();
  L.Build({.withHandCollider = true});
  auto* trigger = L.visual->gameObject().GetComponent<engine::PolygonCollider2D>();
  ASSERT_NE(trigger, nullptr);
  EXPECT_TRUE(trigger->isTrigger);
  L.Drag({{4, 0}});
  // Beside the hand, clear of the arm line: only the hand's outline meets it.
  L.AddBox("not an obstacle", kStickLayer + 1, {4.2f, 0.2f}, {0.1f, 0.1f});
  L.Frames(4);
  EXPECT_FALSE(L.LevelEnded());
  L.AddBox("spike", kObstacleLayer, {4.2f, 0.2f}, {0.1f, 0.1f});
  // The spike stays in contact for all six frames, so a hand that reacted to the contact again
  // would log a second spawn and leave a second effect.
  L.Frames(6);
  EXPECT_TRUE(L.LevelFailed());
  EXPECT_EQ(L.LogCount("Hit Particle Spawn"), 1u);
  auto effects = Effects(L);
  ASSERT_EQ(effects.size(), 1u);
  // A contact of the hand places the effect at the pivot, unlike an obstacle across the arm, where
  // it appears at the crossing.
  EXPECT_EQ(effects[0]->transform().position(), L.Pivot());
}

TEST(Obstacles, AContactThatStaysFailsOnceObstaclesAreArmedAgain) {
  HandLevel L;
  L.Build({.withHandCollider = true});
  L.Drag({{4, 0}});
  // The flag is cleared after the drag because the controller sets it to true on its first frame,
  // and an earlier change would be lost. The contact then begins while obstacles are off, so
  // failing later requires the hand to react to a contact that persists, not just to one that
  // starts.
  L.config->failOnObstacle = false;
  L.AddBox("spike", kObstacleLayer, {4.2f, 0.2f}, {0.1f, 0.1f});
  L.Frames(4);
  EXPECT_FALSE(L.LevelEnded());
  L.config->failOnObstacle = true;  // as the next level's controller does on its first frame
  L.Frames(4);
  EXPECT_TRUE(L.LevelFailed());
}

// A controller would end the level at the hit and so hide a repeat. Without one, the three extra
// frames show that obstacleHitOnce alone keeps the spawn count at one. The hit also stays distinct
// from a wrong turn, whose flag remains false.
TEST(Obstacles, WithoutALevelControllerAHitStopsTheDragAndNothingElse) {
  HandLevel L;
  L.config->hitParticlePrefab = HitEffect();
  L.AddBox("wall", kObstacleLayer, {2, 0}, {0.1f, 1});
  L.Build({.withLevelController = false});
  L.Drag({{3, 0}});
  L.Frames(3);
  // The arm still lies across the wall and nothing ends the level: the hit counts once.
  EXPECT_EQ(L.LogCount("Hit Particle Spawn"), 1u);
  EXPECT_TRUE(Access::obstacleHitOnce(*L.hand));
  EXPECT_FALSE(Access::dragging(*L.hand));
  EXPECT_FALSE(Access::isWrongTurn(*L.hand));
}

TEST(Shield, TheShieldDisarmsObstaclesButNotWrongTurns) {
  HandLevel L;
  L.AddBox("wall", kObstacleLayer, {2, 0}, {0.1f, 1});
  L.AddCircle("round", kTurnPointLayer, {-3, 0}, 0.5f);
  L.Build({.withHandCollider = true});
  // The controller arms obstacles on its first frame, so that frame has to pass before the shield
  // goes up. In the other order the controller would overwrite what EnableShield has switched off.
  L.Frame();
  L.hand->EnableShield();
  EXPECT_TRUE(L.shield->activeSelf());
  EXPECT_FALSE(L.config->failOnObstacle);
  L.Drag({{3, 0}, {2, 0.1f}});  // across the wall, then the hand onto it
  L.Frames(3);
  EXPECT_FALSE(L.LevelEnded());
  // The arm to (-4, 0) runs through the round turn point, which spans x from -3.5 to -2.5.
  // Entering a circle is a wrong turn, and this fails the level although failOnObstacle is still
  // false.
  L.Touch(TouchPhase::Moved, {-4, 0});
  EXPECT_TRUE(L.LevelFailed());
}

TEST(Shield, WithoutAShieldObjectObstaclesStayArmed) {
  HandLevel L;
  // EnableShield switches obstacles off only along with a shield object it can show. With none,
  // the call leaves the flag as the controller set it.
  L.configureHand = [](game::DragHand2D& h) { h.ProtectionShieldParticle = nullptr; };
  L.AddBox("wall", kObstacleLayer, {2, 0}, {0.1f, 1});
  L.Build();
  L.Frame();
  L.hand->EnableShield();
  EXPECT_TRUE(L.config->failOnObstacle);
  L.Drag({{3, 0}});
  EXPECT_TRUE(L.LevelFailed());
}

// A shield, an immediate win and a retract all leave failOnObstacle false in the configuration.
// The flag is set back by the first frame and not by the build, so code that clears it for a level
// has to run after that frame.
TEST(Shield, EachControllerArmsTheSharedConfigurationOnItsFirstFrame) {
  HandLevel L;
  L.config->failOnObstacle = false;
  L.Build();
  EXPECT_FALSE(L.config->failOnObstacle);
  L.Frame();
  EXPECT_TRUE(L.config->failOnObstacle);
}

TEST(Grab, OnlyATargetWithinPointTwoOfThePivotIsGrabbedAndItRidesOnTheHand) {
  struct Case {
    float distance;
    bool grabbed;
  };
  // A target of radius 0.05 with its centre `distance` from the pivot: its edge lies 0.05
  // nearer. At 0.25 the edge is 0.2 away (in single precision): touching is not a grab.
  for (const Case c : {Case{0.1f, true}, Case{0.2499f, true}, Case{0.25f, false},
                       Case{0.26f, false}, Case{1, false}}) {
    SCOPED_TRACE(c.distance);
    HandLevel L;
    auto& target = L.AddCircle("target", kStickLayer, {3, c.distance}, 0.05f);
    L.Build();
    L.Drag({{3, 0}});
    EXPECT_EQ(Access::stuck(*L.hand), c.grabbed);
    auto* line = Access::line(*L.hand);
    // The line's colour reports the grab: green once a target is held, black until then.
    EXPECT_EQ(line->material().GetColor("_Color"),
              c.grabbed ? engine::Color(0, 1, 0, 1) : engine::Color(0, 0, 0, 1));
    L.Touch(TouchPhase::Moved, {2, 2});
    if (c.grabbed) {
      EXPECT_EQ(Access::stuckObject(*L.hand), &target.transform());
      // The held target is put exactly on the pivot and does not keep its offset. Grabbed at 0.1
      // above the hand, it ends at (2, 2) and not at (2, 2.1).
      EXPECT_EQ(target.transform().position(), Vector3(2, 2, 0));
    } else {
      EXPECT_EQ(target.transform().position(), Vector3(3, c.distance, 0));
    }
  }
}

TEST(Grab, NoGrabWhileTheFingerIsUpOrWhenGrabbingIsOff) {
  {
    HandLevel L;
    // The target starts far from the drag, so nothing is grabbed on the way. It is moved under the
    // resting hand after the lift, which leaves the raised finger as the reason for no grab.
    auto& target = L.AddCircle("target", kStickLayer, {-5, 5}, 0.05f);
    L.Build();
    L.Drag({{3, 0}});
    L.Touch(TouchPhase::Ended, {3, 0});
    target.transform().SetPosition({3, 0, 0});
    L.Frames(5);
    EXPECT_FALSE(Access::stuck(*L.hand));
  }
  HandLevel M;
  M.config->allowStick = false;
  M.AddCircle("target", kStickLayer, {3, 0}, 0.05f);
  M.Build();
  M.Drag({{3, 0}});
  EXPECT_FALSE(Access::stuck(*M.hand));
  M.Touch(TouchPhase::Ended, {3, 0});
  // Without a grab the lift has nothing to bring home, so no retract starts and the level goes on,
  // even though the hand stands on the target.
  EXPECT_FALSE(Access::isReturning(*M.hand));
  M.Frames(5);
  EXPECT_FALSE(M.LevelEnded());
}

TEST(Grab, OneGrabPerLevel) {
  HandLevel L;
  auto& first = L.AddCircle("first", kStickLayer, {3, 0}, 0.05f);
  auto& second = L.AddCircle("second", kStickLayer, {3, 2}, 0.05f);
  L.Build();
  L.Drag({{3, 0}, {3, 2}});
  EXPECT_EQ(Access::stuckObject(*L.hand), &first.transform());
  EXPECT_EQ(first.transform().position(), Vector3(3, 2, 0));
  EXPECT_EQ(second.transform().position(), Vector3(3, 2, 0));
  // At (3, 2) the carried target and the second one coincide, so their positions cannot tell them
  // apart. Moving on separates them.
  L.Touch(TouchPhase::Moved, {2, 2});
  EXPECT_EQ(second.transform().position(), Vector3(3, 2, 0)) << "the second stays behind";
}

TEST(Grab, ATargetDestroyedBeforeTheLiftGivesNoRetractAndNoWin) {
  HandLevel L;
  auto& target = L.AddCircle("target", kStickLayer, {3, 0}, 0.05f);
  L.Build();
  L.Drag({{3, 0}});
  ASSERT_TRUE(Access::stuck(*L.hand));
  // The grab has already been recorded, so this shows that a lift needs a target that still exists
  // and not just the memory of a grab.
  engine::Destroy(target);
  L.Frame();
  L.Touch(TouchPhase::Ended, {3, 0});
  EXPECT_FALSE(Access::isReturning(*L.hand));
  // A retract over 3 units would take about 20 frames at 0.15625 per frame, so 30 frames are
  // enough for a wrongly started one to reach the win.
  L.Frames(30);
  EXPECT_FALSE(L.LevelEnded());
}

TEST(Grab, TheImmediateSwitchWinsAtTheGrab) {
  HandLevel L;
  L.AddCircle("target", kStickLayer, {3, 0}, 0.05f);
  L.configureHand = [](game::DragHand2D& h) { h.CompleteImediatelyOnStick = true; };
  L.Build();
  L.Touch(TouchPhase::Began, {1, 0});
  L.Touch(TouchPhase::Moved, {3, 0});
  // The finger is still down here, so the win comes from the grab itself. The target stays held,
  // since there is no retract to reset the hand.
  EXPECT_TRUE(L.LevelWon());
  EXPECT_FALSE(Access::dragging(*L.hand));
  EXPECT_FALSE(L.config->failOnObstacle);
  EXPECT_TRUE(Access::stuck(*L.hand));
}

TEST(Grab, WithoutALevelControllerAnImmediateWinIsReportedAsAnError) {
  HandLevel L;
  L.AddCircle("target", kStickLayer, {3, 0}, 0.05f);
  L.configureHand = [](game::DragHand2D& h) { h.CompleteImediatelyOnStick = true; };
  L.Build({.withLevelController = false});
  L.Drag({{3, 0}});
  EXPECT_TRUE(Access::stuck(*L.hand));
  EXPECT_EQ(L.LogCount("DragHand2D: no level controller to report the win to"), 1u);
}

TEST(Grab, LiftingTheFingerAfterAWrongTurnStartsNoRetract) {
  HandLevel L;
  L.AddCircle("target", kStickLayer, {3, 0}, 0.05f);
  // The arm from (0, 0) to (3, 4) passes through this circle's centre, which makes the second move
  // a wrong turn while the target is held. Leaving out the controller keeps the level open, so the
  // lift still reaches the hand.
  L.AddCircle("round", kTurnPointLayer, {1.5f, 2}, 0.5f);
  L.Build({.withLevelController = false});
  L.Drag({{3, 0}, {3, 4}});
  ASSERT_TRUE(Access::stuck(*L.hand));
  ASSERT_TRUE(Access::isWrongTurn(*L.hand));
  L.Touch(TouchPhase::Ended, {3, 4});
  EXPECT_FALSE(Access::isReturning(*L.hand));
}

TEST(Retract, TheHandAndTargetTravelBackAlongTheArmAtReturnSpeedThenTheLevelIsWon) {
  HandLevel L;
  // The limit must exceed the 7.5 units of arm that the drag needs.
  L.config->maxDistance = 8;
  L.config->returnSound = Clip("return", 5);
  L.config->returnVolume = 0.25f;
  auto& peg = L.AddRect("peg", kTurnPointLayer, {2, -0.5f}, {3, 0.5f});
  auto& target = L.AddCircle("target", kStickLayer, {7.5f, 0}, 0.1f);
  L.Build();
  L.Drag({{7.5f, 0}});  // arm length 2 + 1 + 4.5 = 7.5
  ASSERT_EQ(L.Anchors().size(), 2u);
  ASSERT_TRUE(Access::stuck(*L.hand));
  ASSERT_TRUE(game::DragHand2DTestAccess::stuckObject(*L.hand) == &target.transform());
  EXPECT_TRUE(peg.GetComponent<game::SpriteOutlineToggle>()->outlineActive);

  L.Touch(TouchPhase::Ended, {7.5f, 0});
  EXPECT_TRUE(Access::isReturning(*L.hand));
  EXPECT_FALSE(L.config->failOnObstacle);
  auto voices = Access::audioSource(*L.hand)->voices();
  ASSERT_EQ(voices.size(), 1u);
  EXPECT_EQ(voices[0].clip, L.config->returnSound);
  EXPECT_FLOAT_EQ(voices[0].volumeScale, 0.25f);

  // Obstacles are off during the retract.
  L.AddBox("wall", kObstacleLayer, {5, 0}, {0.1f, 1});
  // The frame that handled the lift already counts as the first of the retract.
  int frames = 1;
  float lastX = L.Visual().x;
  while (!L.LevelEnded() && frames < 200) {
    L.Frame();
    ++frames;
    // The win resets the hand and takes the target off it, so the checks below hold only for
    // frames in which the retract is still under way.
    if (L.LevelEnded()) break;
    EXPECT_NEAR(L.Visual().y, 0, 1e-5);
    EXPECT_LT(L.Visual().x, lastX);
    EXPECT_EQ(target.transform().position(), L.Visual());
    // The retract moves the visual and leaves the pivot where the finger was lifted. Code that
    // wants the hand's place on the way home must therefore read the visual.
    EXPECT_EQ(L.Pivot(), Vector3(7.5f, 0, 0));
    lastX = L.Visual().x;
  }
  const float seconds = static_cast<float>(frames) * kDt;
  // The speed is 0.15625 per 1/64 s frame, or 10 units per second, so 7.5 units take 0.75 s. The
  // tolerance of about three frames covers the steps lost at the ends of the three segments.
  EXPECT_NEAR(seconds, 0.75f, 0.05f);
  EXPECT_TRUE(L.LevelWon());
  EXPECT_EQ(target.transform().position(), Vector3(-3, -3, 0));

  // Reset: no anchors, a two-point line, no grab, highlights off; the line stays green.
  EXPECT_TRUE(L.Anchors().empty());
  EXPECT_EQ(Access::line(*L.hand)->positionCount(), 2);
  EXPECT_FALSE(Access::stuck(*L.hand));
  EXPECT_EQ(Access::stuckObject(*L.hand), nullptr);
  EXPECT_FALSE(Access::isReturning(*L.hand));
  EXPECT_FALSE(Access::obstacleHitOnce(*L.hand));
  EXPECT_FALSE(peg.GetComponent<game::SpriteOutlineToggle>()->outlineActive);
  EXPECT_EQ(Access::lastValidHandPosition(*L.hand), L.Pivot());
  EXPECT_FALSE(Access::audioSource(*L.hand)->isPlaying());
  EXPECT_EQ(Access::line(*L.hand)->material().GetColor("_Color"), engine::Color(0, 1, 0, 1));
}

TEST(Retract, EachSegmentEndsWithinFiveHundredthsOfItsStart) {
  // At 0.15625 per frame, a segment 1.0 long is 0.0625 short after 6 steps, so a 7th lands
  // on its start and the frame after that ends it: the win comes in frame 8. One 0.97 long
  // is within 0.05 after 6 steps and ends in frame 7.
  struct Case {
    float length;
    int frames;
  };
  // Six steps cover 0.9375. That leaves 0.0625 of the longer segment, which is too far, and 0.0325
  // of the shorter one, which is near enough.
  for (const Case c : {Case{1.0f, 8}, Case{0.97f, 7}}) {
    SCOPED_TRACE(c.length);
    HandLevel L;
    L.AddCircle("target", kStickLayer, {c.length, 0}, 0.05f);
    // Starting at 0.5 keeps the hand more than 0.2 from either target, so the grab comes from the
    // drag.
    L.Build({.handStart = {0.5f, 0, 0}});
    L.Drag({{c.length, 0}});
    ASSERT_TRUE(Access::stuck(*L.hand));
    L.Touch(TouchPhase::Ended, {c.length, 0});
    int frames = 1;
    while (!L.LevelEnded() && frames < 100) {
      L.Frame();
      ++frames;
    }
    EXPECT_EQ(frames, c.frames);
  }
}

TEST(Retract, AfterTheRetractTheLineRunsFromTheArmStartToTheHand) {
  // The arm start away from the world origin, where a point added by growing the line
  // would land.
  HandLevel L;
  auto& target = L.AddCircle("target", kStickLayer, {2, 3}, 0.05f);
  L.Build({.armStart = {-1, 1, 0}, .handStart = {0, 1, 0}});
  L.Drag({{2, 3}});
  ASSERT_TRUE(Access::stuck(*L.hand));
  L.Touch(TouchPhase::Ended, {2, 3});
  // The arm is about 3.6 units long and needs some 24 frames. The cap of 100 only keeps a stalled
  // retract from looping for ever.
  for (int i = 0; i < 100 && !L.LevelEnded(); ++i) L.Frame();
  ASSERT_TRUE(L.LevelWon());
  EXPECT_EQ(target.transform().position(), Vector3(-3, -3, 0));
  auto points = L.LinePoints();
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0], Vector3(-1, 1, 0));
  EXPECT_EQ(points[1], L.Visual());
  // A segment ends on nearness and not on arrival, so the hand may rest up to 0.05 from the arm
  // start. The line's end is for that reason compared with the visual and not with a fixed point.
  EXPECT_TRUE(Near(L.Visual(), {-1, 1, 0}, 0.05f));
  L.Frames(5);  // the level has ended: nothing redraws the line
  EXPECT_EQ(L.LinePoints(), points);
}

TEST(Retract, AGrabbedObjectDestroyedOnTheWayLeavesTheHandToFinish) {
  HandLevel L;
  auto& target = L.AddCircle("target", kStickLayer, {4, 0}, 0.05f);
  L.Build();
  L.Drag({{4, 0}});
  L.Touch(TouchPhase::Ended, {4, 0});
  // Four units take about 26 steps, so after three frames the hand is still well out when its
  // target vanishes.
  L.Frames(3);
  engine::Destroy(target);
  for (int i = 0; i < 60 && !L.LevelEnded(); ++i) L.Frame();
  EXPECT_TRUE(L.LevelWon());
  EXPECT_TRUE(Near(L.Visual(), {0, 0, 0}, 0.05f));
}

TEST(Retract, ALineRemovedOnTheWayEndsTheRetractWithTheWin) {
  HandLevel L;
  L.AddCircle("target", kStickLayer, {4, 0}, 0.05f);
  L.Build();
  L.Drag({{4, 0}});
  L.Touch(TouchPhase::Ended, {4, 0});
  L.Frames(3);
  engine::Destroy(*Access::line(*L.hand));
  // Three more frames cannot cover the remaining distance, so the win here comes from the missing
  // line and not from the hand's arrival.
  L.Frames(3);
  EXPECT_TRUE(L.LevelWon());
  EXPECT_TRUE(L.Anchors().empty());
  EXPECT_FALSE(Access::isReturning(*L.hand));
}

}  // namespace
}  // namespace handtest
