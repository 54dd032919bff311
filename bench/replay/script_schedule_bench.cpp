// Scheduling scripts of long drags: checking one (its error comes from the commands' frame
// ranges, not from listing moves) and handing out its frames. "rss_mb" is the process's peak
// resident memory, which follows the script's size rather than how long it runs.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <string>

#include "game/play/script.h"
#include "game/play/script_schedule.h"

namespace {

// `drags` hour-long drags of one finger; with `badEnd` a second down at the end.
game::Script HourLongDrags(int drags, bool badEnd) {
  std::string text = "0.2 down 0 -5\n";
  for (int i = 0; i < drags; ++i) text += "0.2..3600 drag 0 -5 0 2\n";
  if (badEnd) text += "0.3 down 0 0\n";
  return game::ParseScript(text, "bench.txt").value();
}

double PeakRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_CheckHourLongDrags(benchmark::State& state) {
  const game::Script script = HourLongDrags(static_cast<int>(state.range(0)), true);
  for (auto _ : state) {
    auto schedule = game::ScriptSchedule::Make(script, 1.0 / 60);
    benchmark::DoNotOptimize(schedule.ok());
  }
  state.counters["rss_mb"] = PeakRssMb();
}
BENCHMARK(BM_CheckHourLongDrags)->Arg(200)->Arg(20000);

void BM_HandOutDragFrames(benchmark::State& state) {
  const game::Script script = HourLongDrags(200, false);
  int64_t events = 0;
  for (auto _ : state) {
    auto schedule = game::ScriptSchedule::Make(script, 1.0 / 60);
    for (int frame = 1; frame <= state.range(0); ++frame)
      events += static_cast<int64_t>(schedule->Due(frame).size());
  }
  state.counters["events_per_s"] =
      benchmark::Counter(static_cast<double>(events), benchmark::Counter::kIsRate);
  state.counters["rss_mb"] = PeakRssMb();
}
BENCHMARK(BM_HandOutDragFrames)->Arg(100000);

}  // namespace
