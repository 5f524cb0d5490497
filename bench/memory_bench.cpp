// Resident memory over 10,000 create/release cycles of the large stored
// conference: what the process holds after the first thousand cycles (warm
// allocator) against what it holds after all of them.
#include <benchmark/benchmark.h>

#include "bench_module.h"
#include "conference_text.h"

namespace roundup::bench {
namespace {

void BM_ResidentOverCycles(benchmark::State& state) {
  const std::string& text = LargeConferenceText();
  constexpr int kCycles = 10000;
  constexpr int kWarm = 1000;
  for (auto _ : state) {
    StartedModule module;
    long warm = 0;
    for (int i = 0; i < kCycles; ++i) {
      if (i == kWarm) warm = ResidentKiB();
      module.Release(module.CreateBlank(text));
    }
    const long end = ResidentKiB();
    state.counters["rss_warm_kib"] = static_cast<double>(warm);
    state.counters["rss_end_kib"] = static_cast<double>(end);
    state.counters["rss_growth_kib"] = static_cast<double>(end - warm);
  }
}
BENCHMARK(BM_ResidentOverCycles)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace roundup::bench
