// Our 2D queries side by side with Box2D's on the same scenes of 50 and 500 convex colliders
// (polygons, boxes, circles at a level's density). After the run a table gives the time per
// query of each and the ratio ours / Box2D. (Box2D's ray cast ignores shapes a segment starts
// in, ours reports them at fraction 0, so the hit rates of the line casts differ.)
#include <benchmark/benchmark.h>
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics2d/physics2d.h"

namespace {

using engine::LayerMask;
using engine::Physics2D;
using engine::Vector2;
using engine::Vector3;

// The queries are drawn before timing starts and reused in a cycle, so random number generation
// stays out of the measured loops.
constexpr int kQueries = 1024;

// Each collider is built twice, as a component in the engine and as a fixture in the Box2D world,
// from the same position, angle and size. A change to one side must be made to the other, or the
// two benchmarks measure different scenes.
struct Scene {
  explicit Scene(int count) {
    engine.log().SetSink({});
    // The side grows with the square root of the count, which keeps the density at 0.125 colliders
    // per square unit: 50 in 20 x 20, 500 in about 63.2 x 63.2.
    const float side = 20.0f * std::sqrt(static_cast<float>(count) / 50.0f);
    // Seeding by the count gives both benchmarks of a pair identical colliders and queries. An
    // extra draw anywhere below shifts all later values, for both alike.
    std::mt19937 rng(static_cast<unsigned>(count));
    std::uniform_real_distribution<float> pos(-side / 2, side / 2), unit(0, 1);
    for (int n = 0; n < count; ++n) {
      Vector2 at{pos(rng), pos(rng)};
      float degrees = 360 * unit(rng);
      auto& go = engine.CreateGameObject(std::to_string(n));
      go.transform().SetPosition(Vector3(at.x, at.y, 0));
      go.transform().SetEulerZ(degrees);
      b2BodyDef def;
      def.position.Set(at.x, at.y);
      def.angle = degrees * engine::Mathf::Deg2Rad;
      b2Body* body = world.CreateBody(&def);
      // The shapes are declared outside the switch because the fixture definition only points at
      // one of them; it has to live until CreateFixture, which clones it.
      b2PolygonShape polygon;
      b2CircleShape circle;
      b2FixtureDef fixture;
      float size = 0.3f + 1.2f * unit(rng);
      switch (n % 3) {
        case 0: {
          // Only multiples of 3 get here, so n % 6 is 0 or 3 and the polygons are triangles and
          // hexagons, within b2_maxPolygonVertices.
          int k = 3 + n % 6;
          std::vector<Vector2> local;
          b2Vec2 pts[b2_maxPolygonVertices];
          for (int i = 0; i < k; ++i) {
            // One vertex falls in the middle 60% of each of k equal sectors, so the angles rise
            // and neighbours stay at least 0.4 of a sector apart. For k = 3 the first lies between
            // 24 and 96 degrees. With all vertices on one circle the polygon is convex.
            float a = (i + 0.2f + 0.6f * unit(rng)) / k * 6.2831853f;
            local.push_back({size * std::cos(a), size * std::sin(a)});
            pts[i].Set(local.back().x, local.back().y);
          }
          (void)go.AddComponent<engine::PolygonCollider2D>().SetPaths({local});
          polygon.Set(pts, k);
          fixture.shape = &polygon;
          break;
        }
        case 1: {
          Vector2 box{size * 2, size * (0.5f + unit(rng))};
          (void)go.AddComponent<engine::BoxCollider2D>().SetSize(box);
          // SetAsBox takes half extents, while the box above holds full width and height.
          polygon.SetAsBox(box.x / 2, box.y / 2);
          fixture.shape = &polygon;
          break;
        }
        default:
          (void)go.AddComponent<engine::CircleCollider2D>().SetRadius(size);
          circle.m_radius = size;
          fixture.shape = &circle;
          break;
      }
      body->CreateFixture(&fixture);
    }
    // The shortest length is 2, so no cast is degenerate; Box2D's ray cast needs two distinct end
    // points.
    std::uniform_real_distribution<float> length(2, 8), turn(0, 6.2831853f), radius(0.05f, 0.3f);
    for (int q = 0; q < kQueries; ++q) {
      Vector2 a{pos(rng), pos(rng)};
      float t = turn(rng), l = length(rng);
      Vector2 dir{std::cos(t), std::sin(t)};
      starts.push_back(a);
      dirs.push_back(dir);
      lengths.push_back(l);
      radii.push_back(radius(rng));
      points.push_back({pos(rng), pos(rng)});
    }
  }
  engine::Engine engine;
  b2World world{b2Vec2(0, 0)};
  // Parallel arrays: index q, below kQueries, picks one query's values from each.
  std::vector<Vector2> starts, dirs, points;
  std::vector<float> lengths, radii;
};

struct ClosestHit : b2RayCastCallback {
  b2Fixture* fixture = nullptr;
  float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float frac) override {
    fixture = f;
    // Returning the fraction clips the ray there, so a later report can only be nearer and the
    // last one stored is the closest. After a hit at 0.7, one at 0.4 replaces it and the ray ends
    // at 0.4.
    return frac;
  }
};

// Gathers the fixtures the broad phase finds near a box. They are candidates only, since bounding
// boxes were compared and not shapes.
struct Collect : b2QueryCallback {
  std::vector<b2Fixture*> found;
  bool ReportFixture(b2Fixture* f) override {
    found.push_back(f);
    return true;
  }
};

struct FirstContaining : b2QueryCallback {
  // Must be set before the query, as b2Vec2's default constructor leaves it uninitialised.
  b2Vec2 point;
  b2Fixture* found = nullptr;
  bool ReportFixture(b2Fixture* f) override {
    // Bounding boxes overlap more often than shapes do, so the exact test decides; true continues
    // the search, false below ends it.
    if (!f->TestPoint(point)) return true;
    found = f;
    return false;
  }
};

void Linecast_Ours(benchmark::State& state) {
  // Built before the loop, so the setup is not timed.
  Scene scene(static_cast<int>(state.range(0)));
  size_t q = 0, hits = 0;
  for (auto _ : state) {
    Vector2 a = scene.starts[q], b = a + scene.dirs[q] * scene.lengths[q];
    auto hit = Physics2D::Linecast(a, b, LayerMask::Everything());
    hits += hit ? 1 : 0;
    benchmark::DoNotOptimize(hit);
    q = (q + 1) % kQueries;
  }
  state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void Linecast_Box2D(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  size_t q = 0, hits = 0;
  for (auto _ : state) {
    Vector2 a = scene.starts[q], b = a + scene.dirs[q] * scene.lengths[q];
    // A new callback for each query, so a miss leaves the fixture null instead of keeping the
    // previous hit.
    ClosestHit cb;
    scene.world.RayCast(&cb, {a.x, a.y}, {b.x, b.y});
    hits += cb.fixture ? 1 : 0;
    benchmark::DoNotOptimize(cb.fixture);
    q = (q + 1) % kQueries;
  }
  state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void CircleCastAll_Ours(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  size_t q = 0, hits = 0;
  for (auto _ : state) {
    auto found = Physics2D::CircleCastAll(scene.starts[q], scene.radii[q], scene.dirs[q],
                                          scene.lengths[q], LayerMask::Everything());
    hits += found.size();
    benchmark::DoNotOptimize(found.data());
    q = (q + 1) % kQueries;
  }
  // Mean number of colliders found per cast, which can exceed 1, unlike a hit rate.
  state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

// Does the cast in two steps: a box query for candidates, then an exact shape cast against each
// one, with the hits sorted by distance. All of it is timed.
void CircleCastAll_Box2D(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  size_t q = 0, hits = 0;
  struct Hit {
    float lambda;
    b2Fixture* fixture;
  };
  // Kept across iterations so that clear() retains the capacity and later casts seldom allocate.
  std::vector<Hit> found;
  for (auto _ : state) {
    Vector2 a = scene.starts[q], travel = scene.dirs[q] * scene.lengths[q];
    float r = scene.radii[q];
    b2AABB box;
    // Bounds of the whole sweep, whichever way it goes: a.x = 1, travel.x = -3 and r = 0.2 give x
    // from -2.2 to 1.2.
    box.lowerBound.Set(std::min(a.x, a.x + travel.x) - r, std::min(a.y, a.y + travel.y) - r);
    box.upperBound.Set(std::max(a.x, a.x + travel.x) + r, std::max(a.y, a.y + travel.y) + r);
    Collect candidates;
    scene.world.QueryAABB(&candidates, box);
    b2CircleShape circle;
    circle.m_radius = r;
    found.clear();
    for (b2Fixture* f : candidates.found) {
      b2ShapeCastInput in;
      // Polygons and circles have a single child shape, hence index 0.
      in.proxyA.Set(f->GetShape(), 0);
      in.proxyB.Set(&circle, 0);
      in.transformA = f->GetBody()->GetTransform();
      in.transformB.Set({a.x, a.y}, 0);
      in.translationB.Set(travel.x, travel.y);
      b2ShapeCastOutput out;
      // Lambda is the fraction of the travel at contact, so it orders hits along the path.
      if (b2ShapeCast(&out, &in)) found.push_back({out.lambda, f});
    }
    std::sort(found.begin(), found.end(),
              [](const Hit& x, const Hit& y) { return x.lambda < y.lambda; });
    hits += found.size();
    benchmark::DoNotOptimize(found.data());
    q = (q + 1) % kQueries;
  }
  state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void OverlapPoint_Ours(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  size_t q = 0, hits = 0;
  for (auto _ : state) {
    auto* c = Physics2D::OverlapPoint(scene.points[q], LayerMask::Everything());
    hits += c ? 1 : 0;
    benchmark::DoNotOptimize(c);
    q = (q + 1) % kQueries;
  }
  state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void OverlapPoint_Box2D(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  size_t q = 0, hits = 0;
  for (auto _ : state) {
    Vector2 p = scene.points[q];
    FirstContaining cb;
    cb.point.Set(p.x, p.y);
    b2AABB box;
    // QueryAABB takes a box, so the point gets a tiny one; the exact containment test is left to
    // the callback.
    box.lowerBound.Set(p.x - 1e-4f, p.y - 1e-4f);
    box.upperBound.Set(p.x + 1e-4f, p.y + 1e-4f);
    scene.world.QueryAABB(&cb, box);
    hits += cb.found ? 1 : 0;
    benchmark::DoNotOptimize(cb.found);
    q = (q + 1) % kQueries;
  }
  state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

// RatioReporter pairs the benchmarks by name: both of a pair need the same text before the last
// underscore, the suffix Ours or Box2D, and the same arguments.
BENCHMARK(Linecast_Ours)->Arg(50)->Arg(500)->Unit(benchmark::kNanosecond);
BENCHMARK(Linecast_Box2D)->Arg(50)->Arg(500)->Unit(benchmark::kNanosecond);
BENCHMARK(CircleCastAll_Ours)->Arg(50)->Arg(500)->Unit(benchmark::kNanosecond);
BENCHMARK(CircleCastAll_Box2D)->Arg(50)->Arg(500)->Unit(benchmark::kNanosecond);
BENCHMARK(OverlapPoint_Ours)->Arg(50)->Arg(500)->Unit(benchmark::kNanosecond);
BENCHMARK(OverlapPoint_Box2D)->Arg(50)->Arg(500)->Unit(benchmark::kNanosecond);

// Keeps each run's time per query so that the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      // One time per benchmark: the plain run, or the mean when repetitions are asked for.
      bool mean = r.run_type == Run::RT_Aggregate && r.aggregate_name == "mean";
      if (r.error_occurred || (r.run_type != Run::RT_Iteration && !mean)) continue;
      // Functions are named like "Linecast_Ours", with the collider count as argument.
      const std::string& function = r.run_name.function_name;
      size_t under = function.rfind('_');
      if (under == std::string::npos) continue;
      // "Linecast_Ours" with argument 50 is stored under "Linecast 50", side "Ours".
      std::string query = function.substr(0, under) + " " + r.run_name.args;
      // The time is in the benchmark's own unit, so the table's "ns" headings rely on kNanosecond
      // at registration. With repetitions the mean arrives after the single runs and overwrites
      // them.
      times_[query][function.substr(under + 1)] = r.GetAdjustedRealTime();
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-20s %12s %12s %8s %6s\n", "query / colliders", "ours ns", "box2d ns", "ratio",
                "goal");
    for (const auto& [query, sides] : times_) {
      auto ours = sides.find("Ours"), theirs = sides.find("Box2D");
      // A filter may have run only one side, which leaves no ratio to print.
      if (ours == sides.end() || theirs == sides.end()) continue;
      double ratio = ours->second / theirs->second;
      // The space in " 50" makes it match the whole count, not the end of one like 150. A ratio of
      // 1.8 meets the goal of 2.0 at 500 colliders but is marked over at 50.
      double goal = query.ends_with(" 50") ? 1.0 : 2.0;
      std::printf("%-20s %12.1f %12.1f %8.2f %6.1f%s\n", query.c_str(), ours->second,
                  theirs->second, ratio, goal, ratio <= goal ? "" : "  (over)");
    }
  }

 private:
  std::map<std::string, std::map<std::string, double>> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Initialize removes the flags it knows from argv, so whatever remains is a mistake and ends the
  // program before anything runs.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  // Passing the reporter replaces the default console output; the library calls its Finalize after
  // the last benchmark, which prints the table.
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
