// The engine's own cost in a frame: per Update call, and for resuming routines on game time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"

using namespace engine;

namespace {

class Counter : public Component {
 public:
  void Update() override { ++ticks; }
  long ticks = 0;
};

constexpr int kObjects = 1000;

// One frame with 1,000 objects, each with one updating component. The figure per update call
// includes the rest of the frame (time, empty stages, clean-up), spread over the calls.
void BM_FrameOf1000Updates(benchmark::State& state) {
  Engine engine;
  engine.log().SetSink({});
  std::vector<Counter*> counters;
  for (int i = 0; i < kObjects; ++i)
    counters.push_back(&engine.CreateGameObject("o").AddComponent<Counter>());
  engine.Step(0.016f);  // runs the Starts
  for (auto _ : state) engine.Step(0.016f);
  state.counters["per_update"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kObjects,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  benchmark::DoNotOptimize(counters.front()->ticks);
}
BENCHMARK(BM_FrameOf1000Updates);

// The same 1,000 virtual calls made directly: the cost of the calls themselves, to subtract.
void BM_Direct1000Updates(benchmark::State& state) {
  Engine engine;
  engine.log().SetSink({});
  std::vector<Component*> components;
  for (int i = 0; i < kObjects; ++i)
    components.push_back(&engine.CreateGameObject("o").AddComponent<Counter>());
  for (auto _ : state) {
    for (Component* c : components) c->Update();
    benchmark::ClobberMemory();
  }
  state.counters["per_update"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kObjects,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Direct1000Updates);

class Waiter : public Component {
 public:
  Routine Loop(double seconds) {
    for (;;) {
      co_await WaitForSeconds(seconds);
      ++resumes;
    }
  }
  long resumes = 0;
};

constexpr int kRoutines = 10000;
constexpr float kFrame = 0.02f;

// 10,000 routines waiting 1 s of game time, started over 50 frames, so a fiftieth of them is due
// in every frame: the frame's cost is checking all and resuming the due ones.
void BM_FrameWith10000WaitingRoutines(benchmark::State& state) {
  Engine engine;
  engine.log().SetSink({});
  auto& waiter = engine.CreateGameObject("w").AddComponent<Waiter>();
  const int perFrame = kRoutines / 50;
  for (int f = 0; f < 50; ++f) {
    for (int i = 0; i < perFrame; ++i) waiter.StartCoroutine(waiter.Loop(1.0));
    engine.Step(kFrame);
  }
  long before = waiter.resumes;
  for (auto _ : state) engine.Step(kFrame);
  state.counters["resumed_per_frame"] =
      static_cast<double>(waiter.resumes - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameWith10000WaitingRoutines);

// The worst case: all 10,000 due in the same frame (each waits one frame's worth of game time).
void BM_FrameResumingAll10000Routines(benchmark::State& state) {
  Engine engine;
  engine.log().SetSink({});
  auto& waiter = engine.CreateGameObject("w").AddComponent<Waiter>();
  for (int i = 0; i < kRoutines; ++i) waiter.StartCoroutine(waiter.Loop(kFrame));
  long before = waiter.resumes;
  for (auto _ : state) engine.Step(kFrame);
  state.counters["resumed_per_frame"] =
      static_cast<double>(waiter.resumes - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameResumingAll10000Routines);

// Prints the figures that matter in plain words after the usual table.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  SummaryReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && !r.error_occurred)
        nsPerFrame_[r.run_name.function_name] = r.GetAdjustedRealTime();
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    auto get = [&](const char* name) {
      auto it = nsPerFrame_.find(name);
      return it == nsPerFrame_.end() ? -1.0 : it->second;
    };
    double frame = get("BM_FrameOf1000Updates"), direct = get("BM_Direct1000Updates");
    if (frame >= 0 && direct >= 0)
      std::printf(
          "\nEngine overhead per update call: %.1f ns (frame %.1f ns per update, "
          "of which the call itself %.1f ns)\n",
          (frame - direct) / kObjects, frame / kObjects, direct / kObjects);
    if (double t = get("BM_FrameWith10000WaitingRoutines"); t >= 0)
      std::printf("10,000 routines on game time, 200 due per frame: %.3f ms per frame\n", t / 1e6);
    if (double t = get("BM_FrameResumingAll10000Routines"); t >= 0)
      std::printf("10,000 routines on game time, all due in one frame: %.3f ms per frame\n",
                  t / 1e6);
  }

 private:
  std::map<std::string, double> nsPerFrame_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
