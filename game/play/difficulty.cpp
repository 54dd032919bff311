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

// The start view of the gameplay camera (orthographic size 8, portrait 9:16), and the part
// of it a finger keeps to (off the very edge).
constexpr float kViewHalfWidth = 4.5f;
constexpr float kViewHalfHeight = 8.0f;
constexpr float kFingerInset = 0.2f;
constexpr int kClearanceSteps = 12;  // halvings of the clearance search

// The human-like drags.
constexpr double kLevelShown = 0.2;  // the first touch: the level appears after frame 1
constexpr double kReactionMin = 0.3, kReactionMax = 1.5;  // seconds before the press
constexpr float kPressSlack = 0.1f;  // how far from the hand's centre the press lands
constexpr int kMaxDetours = 3;
constexpr float kDetourReach = 0.5f;               // detours off the line, as a part of its length
constexpr float kPaceMin = 3.5f, kPaceMax = 8.0f;  // world units per second on average
constexpr float kLandSlack = 0.5f;                 // how far into the grab area it lands
constexpr double kMinStroke = 0.25;                // seconds, however short the way
constexpr double kStrokeStep = 1.0 / 30;           // seconds between the stroke's points
constexpr int kSplineSteps = 16;                   // samples of each piece of the stroke

// The score counts how likely this many tries of a newcomer all fail.
constexpr double kNewcomerTries = 5;

// The near copies of the solution.
constexpr float kNearOffset = 0.3f;  // world units each point may move
constexpr float kNearPace = 0.2f;    // the pace may change by this part either way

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
  // Evenly within a disc of radius r around the origin.
  engine::Vector2 InDisc(float r) {
    for (;;) {
      const engine::Vector2 p{Between(-1, 1), Between(-1, 1)};
      if (p.sqrMagnitude() <= 1) return p * r;
    }
  }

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

double LevelDifficulty::nearWinShare() const {
  return nearSolutions > 0 ? static_cast<double>(nearWins) / nearSolutions : 0.0;
}

double DifficultyScore(const LevelDifficulty& d) {
  const double tightness = d.margin ? std::clamp(1.0 - *d.margin / 1.5, 0.0, 1.0) : 0.0;
  return 60.0 * std::pow(1.0 - d.randomWinShare(), kNewcomerTries) +
         30.0 * (1.0 - d.nearWinShare()) + 2.0 * d.maxAnchors + 5.0 * tightness +
         0.25 * d.pathLength + 0.5 * (d.pegs + d.obstacles);
}

DifficultyOptions QuickDifficultyOptions() {
  DifficultyOptions options;
  options.randomDrags = 40;
  options.nearSolutions = 20;
  return options;
}

namespace {

// The radius of the target's grab area: its circle, the circle inside its box, or for a
// polygon the distance to its nearest corner (close enough for where a drag lands).
float GrabRadius(const PropSpec& target) {
  switch (target.shape.kind) {
    case ShapeSpec::Kind::Circle:
      return target.shape.radius;
    case ShapeSpec::Kind::Box:
      return std::min(target.shape.size.x, target.shape.size.y) / 2;
    default: {
      float r = 1e9f;
      for (auto q : target.shape.points) r = std::min(r, q.magnitude());
      return r < 1e9f ? r : 0.3f;
    }
  }
}

// Where a finger can put the hand: in the view, off its edge, and within the reach.
engine::Vector2 Reachable(engine::Vector2 p, engine::Vector2 armStart, float reach) {
  p.x = std::clamp(p.x, -kViewHalfWidth + kFingerInset, kViewHalfWidth - kFingerInset);
  p.y = std::clamp(p.y, -kViewHalfHeight + kFingerInset, kViewHalfHeight - kFingerInset);
  const engine::Vector2 out = p - armStart;
  const float d = out.magnitude();
  return d > reach && d > 0 ? armStart + out * (reach / d) : p;
}

// A uniform Catmull-Rom curve through the points, as a dense line.
std::vector<engine::Vector2> SmoothStroke(const std::vector<engine::Vector2>& pts) {
  std::vector<engine::Vector2> out{pts.front()};
  const size_t n = pts.size();
  for (size_t i = 0; i + 1 < n; ++i) {
    const auto p0 = pts[i == 0 ? 0 : i - 1], p1 = pts[i], p2 = pts[i + 1];
    const auto p3 = pts[std::min(i + 2, n - 1)];
    for (int k = 1; k <= kSplineSteps; ++k) {
      const float t = static_cast<float>(k) / kSplineSteps, t2 = t * t, t3 = t2 * t;
      out.push_back((p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 +
                     (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
                    0.5f);
    }
  }
  return out;
}

// The line timed as a finger moves: the minimum-jerk profile, slow at both ends.
std::vector<TimedPoint> TimeStroke(const std::vector<engine::Vector2>& line, double start,
                                   float pace) {
  std::vector<double> along{0};
  for (size_t i = 1; i < line.size(); ++i)
    along.push_back(along.back() + engine::Vector2::Distance(line[i - 1], line[i]));
  const double length = along.back();
  const double duration = std::max(kMinStroke, length / pace);
  const int steps = std::max(2, static_cast<int>(std::ceil(duration / kStrokeStep)));
  std::vector<TimedPoint> out{{start, line.front()}};
  size_t seg = 1;
  for (int k = 1; k <= steps; ++k) {
    const double tau = static_cast<double>(k) / steps;
    const double s = length * tau * tau * tau * (10 - 15 * tau + 6 * tau * tau);
    while (seg + 1 < line.size() && along[seg] < s) ++seg;
    const double span = along[seg] - along[seg - 1];
    const float f = span > 0 ? static_cast<float>((s - along[seg - 1]) / span) : 1.0f;
    out.push_back({start + duration * tau,
                   k == steps ? line.back() : engine::Vector2::Lerp(line[seg - 1], line[seg], f)});
  }
  return out;
}

}  // namespace

std::vector<std::vector<TimedPoint>> RandomDragPaths(const LevelSpec& level, float reach,
                                                     const DifficultyOptions& options) {
  Random random(options.seed);
  const float grab = GrabRadius(level.target);
  std::vector<std::vector<TimedPoint>> paths;
  for (int i = 0; i < options.randomDrags; ++i) {
    const double press = kLevelShown + kReactionMin + random.Unit() * (kReactionMax - kReactionMin);
    const engine::Vector2 from = level.handPivot + random.InDisc(kPressSlack);
    const engine::Vector2 to = level.target.position + random.InDisc(grab * kLandSlack);
    const engine::Vector2 way = to - from;
    const engine::Vector2 side = engine::Vector2(-way.y, way.x);  // as long as the way
    const int detours = static_cast<int>(random.Next() % (kMaxDetours + 1));
    std::vector<float> at;
    for (int d = 0; d < detours; ++d) at.push_back(random.Between(0.15f, 0.85f));
    std::sort(at.begin(), at.end());
    std::vector<engine::Vector2> pts{from};
    for (float t : at)
      pts.push_back(Reachable(from + way * t + side * random.Between(-kDetourReach, kDetourReach),
                              level.armStart, reach));
    pts.push_back(to);
    std::vector<engine::Vector2> line = SmoothStroke(pts);
    for (size_t k = 1; k + 1 < line.size(); ++k)
      line[k] = Reachable(line[k], level.armStart, reach);
    paths.push_back(TimeStroke(line, press, random.Between(kPaceMin, kPaceMax)));
  }
  return paths;
}

std::vector<std::vector<TimedPoint>> NearSolutionPaths(const LevelSpec& level,
                                                       const DifficultyOptions& options) {
  Random random(options.seed ^ 0x6e656172ull);
  std::vector<std::vector<TimedPoint>> paths;
  if (level.solution.empty()) return paths;
  const double start = level.solution.front().time;
  for (int i = 0; i < options.nearSolutions; ++i) {
    const double pace = 1 + random.Between(-kNearPace, kNearPace);
    std::vector<TimedPoint> path{level.solution.front()};
    for (size_t k = 1; k < level.solution.size(); ++k) {
      const auto& p = level.solution[k];
      path.push_back({start + (p.time - start) / pace, p.position + random.InDisc(kNearOffset)});
    }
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
  auto tries = [&](const std::vector<std::vector<TimedPoint>>& paths, const char* what,
                   int& wins) -> std::optional<ContentError> {
    int n = 0;
    for (const auto& path : paths) {
      auto report = RunLevel(
          content, levelIndex,
          TouchPathScript(path, spec.file + " (" + what + " " + std::to_string(++n) + ")"), run);
      if (!report) return report.error();
      if (report->won) ++wins;
    }
    return std::nullopt;
  };
  const auto drags = RandomDragPaths(spec, reach, options);
  if (auto error = tries(drags, "random drag", d.randomWins)) return *error;
  d.randomDrags = static_cast<int>(drags.size());
  const auto near = NearSolutionPaths(spec, options);
  if (auto error = tries(near, "near solution", d.nearWins)) return *error;
  d.nearSolutions = static_cast<int>(near.size());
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
  j["nearWins"] = nearWins;
  j["nearSolutions"] = nearSolutions;
  j["nearWinShare"] = nearWinShare();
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
  d.nearWins = integer("nearWins");
  d.nearSolutions = integer("nearSolutions");
  d.score = number("score");
  if (!ok) return std::nullopt;
  return d;
}

}  // namespace game
