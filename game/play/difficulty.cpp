#include "game/play/difficulty.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/line_renderer.h"
#include "game/controller/drag_hand_2d.h"
#include "game/level/game_manager.h"
#include "game/play/level_run.h"
#include "game/play/script.h"

namespace game {

namespace {

// The start view of the gameplay camera (orthographic size 8, portrait 9:16).
constexpr float kViewHalfWidth = 4.5f;
constexpr float kViewHalfHeight = 8.0f;
constexpr double kDragStart = 0.2;      // the first touch: the level appears after frame 1
constexpr double kDragSpeed = 6.0;      // world units per second, an unhurried player
constexpr double kMinLegSeconds = 0.1;  // so a short leg still takes a few frames
constexpr int kClearanceSteps = 12;     // halvings of the clearance search

// SplitMix64: small, and the same numbers on every platform and standard library.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }  // [0, 1)
  float Between(float lo, float hi) { return lo + static_cast<float>(Unit()) * (hi - lo); }

 private:
  uint64_t state_;
};

// Whether a circle of radius r swept along the arm touches something that fails the level:
// any collider on the obstacle layers, or a peg that is not a polygon (it cannot be entered).
bool ArmTouches(const std::vector<engine::Vector3>& arm, float r, engine::LayerMask obstacles,
                engine::LayerMask pegs) {
  const engine::LayerMask mask(obstacles.value | pegs.value);
  auto fails = [&](const engine::Collider2D* c) {
    const int layer = c->gameObject().layer();
    return obstacles.Contains(layer) ||
           (pegs.Contains(layer) && c->shapeType() != engine::ColliderShape::Polygon);
  };
  for (size_t i = 0; i + 1 < arm.size(); ++i) {
    const engine::Vector2 a{arm[i].x, arm[i].y};
    const engine::Vector2 b{arm[i + 1].x, arm[i + 1].y};
    const float length = engine::Vector2::Distance(a, b);
    if (length < 1e-5f) {
      for (auto* c : engine::Physics2D::OverlapCircleAll(a, r, mask))
        if (fails(c)) return true;
      continue;
    }
    for (const auto& hit : engine::Physics2D::CircleCastAll(a, r, (b - a) / length, length, mask))
      if (fails(hit.collider)) return true;
  }
  return false;
}

// What one frame of the solution's replay adds to the figures.
struct SolutionProbe {
  int maxAnchors = 0;
  double pathLength = 0;
  std::optional<engine::Vector3> lastPivot;
  double clearance = kMarginCap;

  void Frame() {
    auto* manager = GameManager::Instance.get();
    if (!manager || manager->IsLevelEnded()) return;
    auto* hand = manager->dragHand2D.get();
    if (!hand || !hand->handPivot || !hand->config) return;
    auto* line = hand->GetComponent<engine::LineRenderer>();
    if (!line) return;
    const auto& arm = line->positions();
    maxAnchors = std::max(maxAnchors, static_cast<int>(arm.size()) - 2);
    const engine::Vector3 pivot = hand->handPivot->position();
    if (lastPivot) pathLength += engine::Vector3::Distance(pivot, *lastPivot);
    lastPivot = pivot;
    if (!hand->config->failOnObstacle || arm.size() < 2) return;  // shielded or retracting
    const auto obstacles = hand->config->obstacleLayer;
    const auto pegs = hand->turnPointLayers;
    float hi = static_cast<float>(clearance);
    if (!ArmTouches(arm, hi, obstacles, pegs)) return;  // no closer than before
    float lo = 0;
    for (int i = 0; i < kClearanceSteps; ++i) {
      const float mid = (lo + hi) / 2;
      (ArmTouches(arm, mid, obstacles, pegs) ? hi : lo) = mid;
    }
    clearance = lo;
  }
};

}  // namespace

double LevelDifficulty::randomWinShare() const {
  return randomDrags > 0 ? static_cast<double>(randomWins) / randomDrags : 0.0;
}

double DifficultyScore(const LevelDifficulty& d) {
  const double tightness = d.margin ? std::clamp(1.0 - *d.margin / 1.5, 0.0, 1.0) : 0.0;
  return 40.0 * (1.0 - d.randomWinShare()) + 6.0 * d.maxAnchors + 20.0 * tightness +
         0.5 * d.pathLength + 1.0 * (d.pegs + d.obstacles);
}

std::vector<std::vector<TimedPoint>> RandomDragPaths(const LevelSpec& level, float reach,
                                                     const DifficultyOptions& options) {
  Random random(options.seed);
  auto point = [&] {
    // Evenly within the view, kept to the points of it the hand can reach; a view wholly
    // out of reach falls back to an unchecked point (the reach clamps it in play).
    engine::Vector2 p;
    for (int tries = 0; tries < 64; ++tries) {
      p = {random.Between(-kViewHalfWidth, kViewHalfWidth),
           random.Between(-kViewHalfHeight, kViewHalfHeight)};
      if (engine::Vector2::Distance(p, level.armStart) <= reach) break;
    }
    return p;
  };
  std::vector<std::vector<TimedPoint>> paths;
  for (int i = 0; i < options.randomDrags; ++i) {
    std::vector<TimedPoint> path{{kDragStart, level.handPivot}};
    const int waypoints = 1 + static_cast<int>(random.Next() % 3);
    auto add = [&](engine::Vector2 to) {
      const double length = engine::Vector2::Distance(path.back().position, to);
      path.push_back({path.back().time + std::max(kMinLegSeconds, length / kDragSpeed), to});
    };
    for (int w = 0; w < waypoints; ++w) add(point());
    add(level.target.position);
    paths.push_back(std::move(path));
  }
  return paths;
}

Result<LevelDifficulty> MeasureDifficulty(const GameContentRef& content, int levelIndex,
                                          const DifficultyOptions& options) {
  const auto& spec = *content->levels.at(static_cast<size_t>(levelIndex));
  LevelDifficulty d;
  d.levelIndex = levelIndex;
  d.file = spec.file;
  d.title = spec.title;
  d.pegs = static_cast<int>(spec.pegs.size());
  d.obstacles = static_cast<int>(spec.obstacles.size());
  if (spec.solution.size() >= 2) d.time = spec.solution.back().time - spec.solution.front().time;

  RunOptions run;
  run.frameTime = options.frameTime;
  run.stopWhenEnded = true;

  SolutionProbe probe;
  RunOptions solutionRun = run;
  solutionRun.afterFrame = [&probe](engine::Engine&, int) { probe.Frame(); };
  auto solution = RunLevel(content, levelIndex, SolutionScript(spec), solutionRun);
  if (!solution) return solution.error();
  d.solutionWins = solution->won;
  d.maxAnchors = probe.maxAnchors;
  d.pathLength = probe.pathLength;
  if (probe.clearance < kMarginCap) d.margin = probe.clearance;

  const float reach = content->config ? content->config->maxDistance : 5.0f;
  int n = 0;
  for (const auto& path : RandomDragPaths(spec, reach, options)) {
    auto report = RunLevel(
        content, levelIndex,
        TouchPathScript(path, spec.file + " (random drag " + std::to_string(++n) + ")"), run);
    if (!report) return report.error();
    ++d.randomDrags;
    if (report->won) ++d.randomWins;
  }
  d.score = DifficultyScore(d);
  return d;
}

nlohmann::json LevelDifficulty::ToJson() const {
  nlohmann::json j;
  j["level"] = levelIndex + 1;
  j["levelNo"] = levelIndex;
  j["file"] = file;
  j["title"] = title;
  j["solutionWins"] = solutionWins;
  j["maxAnchors"] = maxAnchors;
  j["pathLength"] = pathLength;
  j["time"] = time;
  j["pegs"] = pegs;
  j["obstacles"] = obstacles;
  j["margin"] = margin ? nlohmann::json(*margin) : nlohmann::json(nullptr);
  j["randomWins"] = randomWins;
  j["randomDrags"] = randomDrags;
  j["randomWinShare"] = randomWinShare();
  j["score"] = score;
  return j;
}

std::optional<LevelDifficulty> LevelDifficulty::FromJson(const nlohmann::json& j) {
  if (!j.is_object()) return std::nullopt;
  bool ok = true;
  auto field = [&](const char* key) -> const nlohmann::json& {
    static const nlohmann::json none;
    auto it = j.find(key);
    if (it == j.end()) ok = false;
    return it == j.end() ? none : *it;
  };
  auto number = [&](const char* key) {
    const auto& v = field(key);
    if (!v.is_number()) ok = false;
    return v.is_number() ? v.get<double>() : 0.0;
  };
  auto integer = [&](const char* key) {
    const auto& v = field(key);
    if (!v.is_number_integer()) ok = false;
    return v.is_number_integer() ? v.get<int>() : 0;
  };
  auto text = [&](const char* key) {
    const auto& v = field(key);
    if (!v.is_string()) ok = false;
    return v.is_string() ? v.get<std::string>() : std::string();
  };
  LevelDifficulty d;
  d.levelIndex = integer("levelNo");
  d.file = text("file");
  d.title = text("title");
  const auto& wins = field("solutionWins");
  d.solutionWins = wins.is_boolean() && wins.get<bool>();
  if (!wins.is_boolean()) ok = false;
  d.maxAnchors = integer("maxAnchors");
  d.pathLength = number("pathLength");
  d.time = number("time");
  d.pegs = integer("pegs");
  d.obstacles = integer("obstacles");
  if (const auto& m = field("margin"); m.is_number())
    d.margin = m.get<double>();
  else if (!m.is_null())
    ok = false;
  d.randomWins = integer("randomWins");
  d.randomDrags = integer("randomDrags");
  d.score = number("score");
  if (!ok) return std::nullopt;
  return d;
}

}  // namespace game
