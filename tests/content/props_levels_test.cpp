// Shipped levels with moving obstacles: an arm left lying while the finger is up is caught,
// a drag started at the wrong moment runs into the moving door, and the turnstile is passed
// by hiding the arm round a peg and swinging it off again.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/physics2d/physics2d.h"
#include "engine/platform/input.h"
#include "engine/render/line_renderer.h"
#include "game/content/game_content.h"
#include "game/controller/drag_hand_2d.h"
#include "game/play/level_run.h"
#include "game/play/script.h"
#include "game/props/hand_path_follower.h"
#include "support/shipped_levels.h"

namespace game {
namespace {

GameContentRef Content() {
  return test_support::ShippedContent();
}
int IndexOf(const std::string& file) {
  return test_support::ShippedLevelIndex(file);
}

// True when an arm segment runs into the moving obstacle this frame.
bool MoverOnTheArm(engine::Engine& engine) {
  auto hands = engine.FindObjectsOfType<DragHand2D>();
  auto movers = engine.FindObjectsOfType<HandPathFollower>();
  if (hands.empty() || movers.empty()) return false;
  auto* line = hands[0]->GetComponent<engine::LineRenderer>();
  if (!line) return false;
  auto points = line->WorldPositions();
  engine::LayerMask obstacles(1u << engine::LayerMask::NameToLayer("Obstacle"));
  for (size_t i = 1; i < points.size(); ++i) {
    auto hit = engine::Physics2D::Linecast(points[i - 1].xy(), points[i].xy(), obstacles);
    if (hit.collider && &hit.collider->gameObject() == &movers[0]->gameObject()) return true;
  }
  return false;
}

struct Outcome {
  RunReport report;
  std::optional<int> caughtAt;  // the first frame the mover lay on the arm
};

Outcome Play(int level, const Script& script, double seconds) {
  Outcome out;
  RunOptions run;
  run.seconds = seconds;
  run.afterFrame = [&](engine::Engine& engine, int frame) {
    if (!out.caughtAt && MoverOnTheArm(engine)) out.caughtAt = frame;
  };
  auto report = RunLevel(Content(), level, script, run);
  EXPECT_TRUE(report) << report.error().text();
  if (report) out.report = report.value();
  return out;
}

Outcome Play(int level, const std::string& text, double seconds) {
  auto script = ParseScript(text, "test script");
  EXPECT_TRUE(script) << script.error().text();
  return script ? Play(level, script.value(), seconds) : Outcome{};
}

// "Night Watch": the arm wraps round the peg and the hand waits short of the prize with the
// finger lifted; the watchman's round comes back to the arm and the level fails.
TEST(PropLevels, TheWatchmanCatchesAnArmLeftLyingWhileTheFingerIsUp) {
  ASSERT_TRUE(Content());
  const int level = IndexOf("level17.json");
  const std::string lift =
      "0.2 down 0 -3.2\n0.2..1.0 drag 0 -3.2 0.1 3.0\n1.0..1.6 drag 0.1 3.0 -1.8 3.4\n1.6 up\n";
  Outcome early = Play(level, lift, 2.0);
  EXPECT_FALSE(early.report.ended) << "nothing has happened by the time the finger is up";
  EXPECT_FALSE(early.caughtAt);
  EXPECT_EQ(early.report.anchors.size(), 2u) << "the arm wraps round the peg";

  Outcome later = Play(level, lift, 8.0);
  EXPECT_TRUE(later.report.failed);
  EXPECT_FALSE(later.report.won);
  ASSERT_TRUE(later.caughtAt);
  EXPECT_GT(*later.caughtAt, 2 * 60) << "caught after the lift at 1.6 s, with no finger down";
}

// "Sliding Door": the door is on its way into the gap when the level starts; going straight
// up at once runs the arm into it, waiting for it to pass wins.
TEST(PropLevels, TheDoorLevelIsWonByWaitingForTheDoor) {
  ASSERT_TRUE(Content());
  const int level = IndexOf("level18.json");
  Outcome hasty = Play(level, "0.2 down 0 -3.2\n0.2..1.0 drag 0 -3.2 0 3.8\n1.05 up\n", 6);
  EXPECT_TRUE(hasty.report.failed);
  EXPECT_TRUE(hasty.caughtAt);
  const auto& spec = *Content()->levels[static_cast<size_t>(level)];
  Outcome patient = Play(level, SolutionScript(spec), 6);
  EXPECT_TRUE(patient.report.won);
  EXPECT_FALSE(patient.caughtAt);
}

// The arm's anchors on every frame the finger is down (the line's points between the arm start
// and the hand).
std::vector<int> AnchorsWhileDragging(int level, const Script& script, double seconds) {
  std::vector<int> anchors;
  RunOptions run;
  run.seconds = seconds;
  run.stopWhenEnded = true;
  run.afterFrame = [&](engine::Engine& engine, int) {
    auto hands = engine.FindObjectsOfType<DragHand2D>();
    if (hands.empty() || engine::Input::touchCount() == 0) return;
    auto* line = hands[0]->GetComponent<engine::LineRenderer>();
    if (line) anchors.push_back(static_cast<int>(line->WorldPositions().size()) - 2);
  };
  auto report = RunLevel(Content(), level, script, run);
  EXPECT_TRUE(report) << report.error().text();
  EXPECT_TRUE(report && report->won) << "the solution wins";
  return anchors;
}

// "Turnstile": the arm hides wrapped round the peg while the bar sweeps the lower right, and
// must come off the peg again, since the prize cannot be reached from the peg's corner.
TEST(PropLevels, TheTurnstileIsPassedByWrappingThenUnwrapping) {
  ASSERT_TRUE(Content());
  const int level = IndexOf("turnstile.json");
  const auto& spec = *Content()->levels[static_cast<size_t>(level)];
  std::vector<int> anchors = AnchorsWhileDragging(level, SolutionScript(spec), 12);
  ASSERT_FALSE(anchors.empty());
  EXPECT_GE(*std::max_element(anchors.begin(), anchors.end()), 1) << "the arm wraps the peg";
  EXPECT_EQ(anchors.back(), 0) << "and holds no anchor when it reaches the prize";

  // Staying wrapped and reaching up from the peg's corner when the bar stands upright fails:
  // the prize is out of the wrapped arm's line.
  Outcome wrapped = Play(level,
                         "0.2 down 0 -2.8\n0.2..0.6 drag 0 -2.8 1.9 -2.5\n"
                         "0.6..0.9 drag 1.9 -2.5 3.3 -2.5\n0.9..1.1 drag 3.3 -2.5 3.5 -2.7\n"
                         "5.6..5.9 drag 3.5 -2.7 2.0 -2.2\n5.9..6.3 drag 2.0 -2.2 1.8 0\n"
                         "6.3..6.9 drag 1.8 0 2.4 3.6\n6.95 up\n",
                         10);
  EXPECT_FALSE(wrapped.report.won);

  // Going straight for the prize fails whenever it is tried, also at the moment the solution
  // reaches it.
  for (double start : {0.2, 1.0, 2.0, 3.0, 4.0, 5.0, 5.8, 6.4, 7.0, 8.0}) {
    SCOPED_TRACE(testing::Message() << "straight drag from " << start << " s");
    const std::string t0 = std::to_string(start), t1 = std::to_string(start + 1.2);
    Outcome straight =
        Play(level, "0.2 down 0 -2.8\n" + t0 + ".." + t1 + " drag 0 -2.8 2.4 3.6\n" + t1 + " up\n",
             start + 4);
    EXPECT_FALSE(straight.report.won);
  }
}

}  // namespace
}  // namespace game
