// The module's cost per message: a trivial blank message (the conference state,
// 0x30041) through PT_ProcessMessage against a bare exported call of the same
// shape, both through a pointer to a function in a loaded library.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_module.h"

namespace roundup::bench {
namespace {

void BM_BareExportCall(benchmark::State& state) {
  const PT_ProcessMessageFn call = BareProcessMessage();
  Record r(PT_VALUE_RECORD_MIN);
  std::int32_t result = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(call(0x12345, PT_MSG_BLANK_CONFERENCE_STATE, r.data(), &result));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BareExportCall);

// 0x30041 while `other_blanks` more blanks are registered beside the one asked;
// `alternate`: to two blanks in turn, so that no look-up finds the blank it
// found last.
void MeasureConferenceState(benchmark::State& state, int other_blanks, bool alternate = false) {
  StartedModule module;
  std::vector<std::uint32_t> others;
  for (int i = 0; i < other_blanks; ++i) others.push_back(module.CreateBlank());
  const std::uint32_t blank = module.CreateBlank();
  const std::uint32_t second = alternate ? module.CreateBlank() : blank;
  if (!module.ok() || !blank || !second) {
    state.SkipWithError("the module did not start or create a blank");
    return;
  }
  const std::uint32_t asked[2] = {blank, second};
  const PT_ProcessMessageFn call = ModuleProcessMessage();
  Record r(PT_VALUE_RECORD_MIN);
  std::int32_t result = 0;
  std::size_t turn = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        call(asked[turn++ & 1], PT_MSG_BLANK_CONFERENCE_STATE, r.data(), &result));
    benchmark::ClobberMemory();
  }
  for (std::uint32_t other : others) module.Release(other);
  module.Release(blank);
  if (second != blank) module.Release(second);
}

void BM_TrivialDispatch(benchmark::State& state) { MeasureConferenceState(state, 0); }
BENCHMARK(BM_TrivialDispatch);

// The same message while the registry holds a busy session's other blanks.
void BM_TrivialDispatchBusyRegistry(benchmark::State& state) { MeasureConferenceState(state, 40); }
BENCHMARK(BM_TrivialDispatchBusyRegistry);

// The same, the host asking two of them in turn (a list repainted).
void BM_TrivialDispatchAlternating(benchmark::State& state) {
  MeasureConferenceState(state, 40, true);
}
BENCHMARK(BM_TrivialDispatchAlternating);

}  // namespace
}  // namespace roundup::bench
