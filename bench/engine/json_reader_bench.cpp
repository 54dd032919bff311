// What the one JSON reader's check costs over the library's parse alone, on a shipped level,
// and what a file of brackets costs it now that nesting is bounded.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/json_reader.h"

namespace {

std::string ShippedLevel() {
  std::ifstream in(std::string(HANDLINE_CONTENT_DIR) + "/levels/level08.json");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void BM_LibraryParseOfALevel(benchmark::State& state) {
  const std::string text = ShippedLevel();
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text, nullptr, false));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LibraryParseOfALevel);

void BM_ReaderParseOfALevel(benchmark::State& state) {
  const std::string text = ShippedLevel();
  for (auto _ : state) benchmark::DoNotOptimize(engine::ParseJsonText(text, "level08.json"));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReaderParseOfALevel);

void BM_ReaderRefusesBrackets(benchmark::State& state) {
  const auto n = static_cast<size_t>(state.range(0));
  const std::string text = std::string(n, '[') + std::string(n, ']');
  for (auto _ : state) benchmark::DoNotOptimize(engine::ParseJsonText(text, "brackets.json"));
}
BENCHMARK(BM_ReaderRefusesBrackets)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
