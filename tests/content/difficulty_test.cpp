// The difficulty measure on two small levels whose figures follow from their geometry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/measure_levels.h"
#include "game/content/game_content.h"
#include "game/play/difficulty.h"
#include "support/shell.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// The shipped content with its level list replaced by the two fixtures:
//  - bar.json: a straight reach through a thin polygon bar across the way. The arm takes an
//    anchor on each side of the bar (2); its nearest approach to anything that fails is its
//    own start, 3 units above a circle of radius 0.5 below the view (margin 2.5). Nothing
//    can fail a drag that ends on the target, so every drag of either kind wins.
//  - gap.json: a wall across the whole view with a 1-unit gap off to its right, where the
//    arm starts; the solution goes straight up through the middle of the gap (margin 0.5).
//    A drag that turns inside the view meets the wall, so only the drags that go straight
//    can win; a near copy of the solution threads the gap most times, not every time.
const GameContentRef& Fixtures() {
  static GameContentRef content = [] {
    const fs::path root = test_support::FreshDir("difficulty", "content");
    fs::copy(HANDLINE_CONTENT_DIR, root, fs::copy_options::recursive);
    for (const char* name : {"bar.json", "gap.json"})
      fs::copy_file(fs::path(HANDLINE_TEST_DATA_DIR) / "difficulty" / name, root / "levels" / name);
    std::ofstream(root / "levels" / "list.json") << R"({"levels": ["bar.json", "gap.json"]})";
    auto loaded = LoadGameContent(root);
    EXPECT_TRUE(loaded) << loaded.error().text();
    return loaded ? loaded.value() : nullptr;
  }();
  return content;
}

DifficultyOptions FewDrags(int n) {
  DifficultyOptions options;
  options.randomDrags = n;
  options.nearSolutions = n;
  return options;
}

TEST(Difficulty, FixtureFiguresMatchTheirGeometry) {
  ASSERT_TRUE(Fixtures());
  auto bar = MeasureDifficulty(Fixtures(), 0, FewDrags(8));
  ASSERT_TRUE(bar) << bar.error().text();
  EXPECT_EQ(bar->title, "Bar");
  EXPECT_TRUE(bar->solutionWins);
  EXPECT_EQ(bar->maxAnchors, 2);
  EXPECT_NEAR(bar->pathLength, 7.0, 1e-3);
  EXPECT_NEAR(bar->time, 1.2, 1e-6);
  EXPECT_EQ(bar->pegs, 1);
  EXPECT_EQ(bar->obstacles, 1);
  ASSERT_TRUE(bar->margin);
  EXPECT_NEAR(*bar->margin, 2.5, 0.01);
  EXPECT_EQ(bar->randomDrags, 8);
  EXPECT_EQ(bar->nearSolutions, 8);
  EXPECT_EQ(bar->randomWins, 8);
  EXPECT_EQ(bar->nearWins, 8);
  // Nothing for the shares; 2 x 2 anchors + 0.25 x 7 travel + 0.5 x 2 things.
  EXPECT_NEAR(bar->score, 4 + 1.75 + 1, 0.01);

  auto gap = MeasureDifficulty(Fixtures(), 1, FewDrags(40));
  ASSERT_TRUE(gap) << gap.error().text();
  EXPECT_EQ(gap->title, "Gap");
  EXPECT_TRUE(gap->solutionWins);
  EXPECT_EQ(gap->maxAnchors, 0);
  EXPECT_NEAR(gap->pathLength, 7.3, 1e-3);
  EXPECT_NEAR(gap->time, 1.4, 1e-6);
  ASSERT_TRUE(gap->margin);
  EXPECT_NEAR(*gap->margin, 0.5, 0.01);
  const double h = gap->randomWinShare(), f = gap->nearWinShare();
  EXPECT_LT(h, 0.5) << "only the drags without a detour can win";
  EXPECT_GT(f, 0.5);
  EXPECT_LT(f, 1.0) << "some near copies of the solution miss the gap";
  // 60 x the newcomer's five failed tries + 30 x the near misses + 5 x (1 - 0.5 / 1.5)
  // + 0.25 x 7.3 + 0.5 x 2.
  EXPECT_NEAR(gap->score,
              60 * std::pow(1 - h, 5) + 30 * (1 - f) + 5 * (1 - 0.5 / 1.5) + 0.25 * 7.3 + 1, 0.01);
  for (const auto& d : {bar.value(), gap.value()})
    EXPECT_DOUBLE_EQ(DifficultyScore(d), d.score) << d.title;
}

// Distance from p to the straight line through a and b.
float OffLine(engine::Vector2 p, engine::Vector2 a, engine::Vector2 b) {
  const engine::Vector2 d = b - a;
  return std::abs(d.x * (p.y - a.y) - d.y * (p.x - a.x)) / d.magnitude();
}

TEST(Difficulty, HumanLikeDragsAreTheSameEveryRunAndStayInPlay) {
  ASSERT_TRUE(Fixtures());
  const auto& level = *Fixtures()->levels[0];  // its reach leaves the top corners out
  const float reach = Fixtures()->config->maxDistance;
  DifficultyOptions options;
  const auto paths = RandomDragPaths(level, reach, options);
  EXPECT_EQ(paths, RandomDragPaths(level, reach, options));
  options.seed += 1;
  EXPECT_NE(paths, RandomDragPaths(level, reach, options));

  ASSERT_EQ(paths.size(), static_cast<size_t>(DifficultyOptions{}.randomDrags));
  int straight = 0, detours = 0;
  double earliest = 1e9, latest = 0, slowest = 1e9, fastest = 0;
  for (const auto& path : paths) {
    ASSERT_GE(path.size(), 3u);
    const auto from = path.front().position, to = path.back().position;
    EXPECT_LE(engine::Vector2::Distance(from, level.handPivot), 0.1f + 1e-4f) << "on the hand";
    EXPECT_LE(engine::Vector2::Distance(to, level.target.position), 0.45f)
        << "lifted on the target";
    earliest = std::min(earliest, path.front().time);
    latest = std::max(latest, path.front().time);
    float farthest = 0;
    double length = 0;
    for (size_t i = 1; i < path.size(); ++i) {
      const auto p = path[i].position;
      EXPECT_LE(std::abs(p.x), 4.5f);
      EXPECT_LE(std::abs(p.y), 8.0f);
      if (i + 1 < path.size()) {
        EXPECT_LE(engine::Vector2::Distance(p, level.armStart), reach + 1e-3f);
      }
      EXPECT_GT(path[i].time, path[i - 1].time);
      farthest = std::max(farthest, OffLine(p, from, to));
      length += engine::Vector2::Distance(path[i - 1].position, p);
    }
    const double pace = length / (path.back().time - path.front().time);
    slowest = std::min(slowest, pace);
    fastest = std::max(fastest, pace);
    // The stroke eases in and out: its first step is shorter than its middle one.
    const size_t mid = path.size() / 2;
    EXPECT_LT(engine::Vector2::Distance(path[0].position, path[1].position),
              engine::Vector2::Distance(path[mid - 1].position, path[mid].position));
    (farthest < 0.01f ? straight : detours) += 1;
  }
  EXPECT_GT(straight, 0) << "some go straight";
  EXPECT_GT(detours, straight) << "most go round about";
  // A reaction time of 0.3 to 1.5 s after the level shows at 0.2 s.
  EXPECT_GE(earliest, 0.5);
  EXPECT_LE(latest, 1.7);
  EXPECT_LT(earliest, 0.7);
  EXPECT_GT(latest, 1.5);
  // 3.5 to 8 world units per second on average, the short ways slower (a stroke takes at
  // least a quarter second).
  EXPECT_LE(fastest, 8.0 + 1e-6);
  EXPECT_GT(fastest, 6.5);
  EXPECT_LT(slowest, 4.5);
}

TEST(Difficulty, NearSolutionsMoveEachPointALittleAndChangeThePace) {
  ASSERT_TRUE(Fixtures());
  const auto& level = *Fixtures()->levels[1];
  DifficultyOptions options;
  const auto paths = NearSolutionPaths(level, options);
  EXPECT_EQ(paths, NearSolutionPaths(level, options));
  ASSERT_EQ(paths.size(), static_cast<size_t>(options.nearSolutions));
  const auto& solution = level.solution;
  const double span = solution.back().time - solution.front().time;
  double quickest = 1e9, slowest = 0;
  float moved = 0;
  for (const auto& path : paths) {
    ASSERT_EQ(path.size(), solution.size());
    EXPECT_EQ(path.front(), solution.front()) << "pressed where the solution presses";
    for (size_t i = 1; i < path.size(); ++i) {
      const float by = engine::Vector2::Distance(path[i].position, solution[i].position);
      EXPECT_LE(by, 0.3f + 1e-5f);
      moved = std::max(moved, by);
    }
    const double pace = span / (path.back().time - path.front().time);
    quickest = std::max(quickest == 1e9 ? 0 : quickest, pace);
    slowest = std::min(slowest == 0 ? 1e9 : slowest, pace);
  }
  EXPECT_GT(moved, 0.25f);
  EXPECT_LE(quickest, 1.2 + 1e-9);
  EXPECT_GE(slowest, 0.8 - 1e-9);
  EXPECT_GT(quickest, 1.15);
  EXPECT_LT(slowest, 0.85);
}

// The rows come back from the child processes in list order, each as it was measured.
TEST(Difficulty, WorkersGiveTheRowsOfOneProcessInListOrder) {
  ASSERT_TRUE(Fixtures());
  auto here = app::MeasureLevels(Fixtures(), FewDrags(3), 1);
  auto apart = app::MeasureLevels(Fixtures(), FewDrags(3), 2);
  ASSERT_TRUE(here && apart);
  ASSERT_EQ(apart->size(), 2u);
  for (size_t i = 0; i < 2; ++i) EXPECT_EQ(apart->at(i).ToJson(), here->at(i).ToJson()) << i;
  EXPECT_EQ(apart->at(0).title, "Bar");

  auto row = here->at(1).ToJson();
  EXPECT_TRUE(LevelDifficulty::FromJson(row));
  row.erase("score");
  EXPECT_FALSE(LevelDifficulty::FromJson(row)) << "a row without its score is refused";
}

// What a worker sends back is read without trusting its shape: a line of any other shape is
// an error quoting it, never a throw; a line cut short by a worker's end leaves its level out.
TEST(Difficulty, AWorkerLineOfAnotherShapeIsAnErrorNotAThrow) {
  LevelDifficulty measured;
  measured.levelIndex = 1;
  measured.title = "Gap";
  const nlohmann::json row = measured.ToJson();
  ASSERT_TRUE(LevelDifficulty::FromJson(row));
  const std::string good = nlohmann::json{{"index", 1}, {"row", row}}.dump() + "\n";

  app::MeasuredRows rows(2);
  app::ReadWorkerOutput(good + R"({"index": 0, "row": {"lev)", rows);
  EXPECT_FALSE(rows.error);
  EXPECT_FALSE(rows.seen[0]) << "the unfinished line is left out";
  ASSERT_TRUE(rows.seen[1]);
  EXPECT_EQ(rows.rows[1].title, "Gap");

  app::ReadWorkerOutput(R"({"index": 0, "error": ["level01.json", "/pegs", "bad"]})"
                        "\n",
                        rows);
  ASSERT_TRUE(rows.error);
  EXPECT_EQ(rows.error->text(), "level01.json: /pegs: bad");

  for (const std::string line : {
           R"({"index": "0", "row": {}})",
           R"({"index": 1e20, "row": {}})",
           R"({"index": 2, "row": {}})",
           R"({"index": 0, "error": [1, 2, 3]})",
           R"({"index": 0, "error": "bad"})",
           R"({"index": 0, "row": {"score": 1}})",
           R"({"index": 0})",
           R"({"row": {}})",
           R"([0])",
           "not JSON",
       }) {
    app::MeasuredRows fresh(2);
    ASSERT_NO_THROW(app::ReadWorkerOutput(good + line + "\n", fresh)) << line;
    ASSERT_TRUE(fresh.error) << line;
    EXPECT_EQ(fresh.error->text(),
              "the difficulty measure: line 2 of a worker's output: not a measured level: " + line)
        << line;
  }
}

}  // namespace
}  // namespace game
