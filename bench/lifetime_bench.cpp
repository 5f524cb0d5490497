// Creating and releasing blanks through object messages 2 and 1: a new order,
// and the large stored conference (its field text loaded), against a plain
// copy of the stored bytes into a record of the same size.
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench_module.h"
#include "conference_text.h"

namespace roundup::bench {
namespace {

void BM_StoredCopyBaseline(benchmark::State& state) {
  const std::string& text = LargeConferenceText();
  for (auto _ : state) {
    Record r(PT_CREATE_BLANK_MIN + static_cast<std::uint32_t>(text.size()));
    std::memcpy(r.bytes() + PT_CREATE_BLANK_MIN, text.data(), text.size());
    std::string copy(reinterpret_cast<const char*>(r.bytes()) + PT_CREATE_BLANK_MIN, text.size());
    benchmark::DoNotOptimize(copy.data());
  }
}
BENCHMARK(BM_StoredCopyBaseline);

void BM_CreateReleaseNewBlank(benchmark::State& state) {
  StartedModule module;
  for (auto _ : state) {
    const std::uint32_t blank = module.CreateBlank();
    if (!blank) state.SkipWithError("creation refused");
    module.Release(blank);
  }
}
BENCHMARK(BM_CreateReleaseNewBlank)->Unit(benchmark::kMicrosecond);

void BM_CreateReleaseStoredConference(benchmark::State& state) {
  StartedModule module;
  const std::string& text = LargeConferenceText();
  state.counters["bytes"] = static_cast<double>(text.size());
  for (auto _ : state) {
    const std::uint32_t blank = module.CreateBlank(text);
    if (!blank) state.SkipWithError("creation refused");
    module.Release(blank);
  }
}
BENCHMARK(BM_CreateReleaseStoredConference)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace roundup::bench
