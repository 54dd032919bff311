// The difficulty measure on two small levels whose figures follow from their geometry.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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
//    can fail a drag that ends on the target, so every random drag wins.
//  - gap.json: a wall across the whole view with a 1-unit gap off to its right, where the
//    arm starts; the solution goes straight up through the middle of the gap (margin 0.5).
//    Every random drag turns inside the view, so it meets the wall: none wins.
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

struct Expected {
  const char* title;
  int maxAnchors;
  double pathLength;
  double time;
  int pegs;
  int obstacles;
  double margin;
  double share;
  double score;
};

// Few random drags are enough here: on these levels every one of them wins, or none does.
DifficultyOptions FewDrags(int n) {
  DifficultyOptions options;
  options.randomDrags = n;
  return options;
}

TEST(Difficulty, FixtureFiguresMatchTheirGeometry) {
  ASSERT_TRUE(Fixtures());
  const Expected cases[] = {
      // 6 x 2 anchors + 0.5 x 7 travel + 2 things; the margin is too wide to count.
      {"Bar", 2, 7.0, 1.2, 1, 1, 2.5, 1.0, 17.5},
      // 40 for no random win + 20 x (1 - 0.5 / 1.5) + 0.5 x 7.3 + 2.
      {"Gap", 0, 7.3, 1.4, 0, 2, 0.5, 0.0, 40 + 20 * (1 - 0.5 / 1.5) + 3.65 + 2},
  };
  for (int i = 0; i < 2; ++i) {
    const auto& e = cases[i];
    auto d = MeasureDifficulty(Fixtures(), i, FewDrags(8));
    ASSERT_TRUE(d) << d.error().text();
    SCOPED_TRACE(e.title);
    EXPECT_EQ(d->title, e.title);
    EXPECT_TRUE(d->solutionWins);
    EXPECT_EQ(d->maxAnchors, e.maxAnchors);
    EXPECT_NEAR(d->pathLength, e.pathLength, 1e-3);
    EXPECT_NEAR(d->time, e.time, 1e-6);
    EXPECT_EQ(d->pegs, e.pegs);
    EXPECT_EQ(d->obstacles, e.obstacles);
    ASSERT_TRUE(d->margin);
    EXPECT_NEAR(*d->margin, e.margin, 0.01);
    EXPECT_EQ(d->randomDrags, 8);
    EXPECT_DOUBLE_EQ(d->randomWinShare(), e.share);
    EXPECT_NEAR(d->score, e.score, 0.05);
    EXPECT_NEAR(DifficultyScore(d.value()), d->score, 1e-12);
  }
}

TEST(Difficulty, RandomDragsAreTheSameEveryRunAndStayInPlay) {
  ASSERT_TRUE(Fixtures());
  const auto& level = *Fixtures()->levels[1];  // its reach leaves part of the view out
  const float reach = Fixtures()->config->maxDistance;
  DifficultyOptions options;
  const auto paths = RandomDragPaths(level, reach, options);
  EXPECT_EQ(paths, RandomDragPaths(level, reach, options));
  options.seed += 1;
  EXPECT_NE(paths, RandomDragPaths(level, reach, options));

  ASSERT_EQ(paths.size(), static_cast<size_t>(DifficultyOptions{}.randomDrags));
  size_t waypointCounts[4] = {};
  for (const auto& path : paths) {
    ASSERT_GE(path.size(), 3u);
    ASSERT_LE(path.size(), 5u);
    ++waypointCounts[path.size() - 2];
    EXPECT_DOUBLE_EQ(path.front().time, 0.2);
    EXPECT_EQ(path.front().position, level.handPivot);
    EXPECT_EQ(path.back().position, level.target.position);
    for (size_t i = 1; i + 1 < path.size(); ++i) {
      const auto p = path[i].position;
      EXPECT_LE(std::abs(p.x), 4.5f);
      EXPECT_LE(std::abs(p.y), 8.0f);
      EXPECT_LE(engine::Vector2::Distance(p, level.armStart), reach + 1e-4f);
      EXPECT_GT(path[i].time, path[i - 1].time);
    }
  }
  for (int n = 1; n <= 3; ++n) EXPECT_GT(waypointCounts[n], 0u) << n << " waypoints";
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

}  // namespace
}  // namespace game
