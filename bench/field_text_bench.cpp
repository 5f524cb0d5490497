// Field text of the large stored conference: written by message 0x30001 and
// read back by creating a blank from it, against a plain copy of the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench_module.h"
#include "conference_text.h"

namespace roundup::bench {
namespace {

void BM_FieldTextCopyBaseline(benchmark::State& state) {
  const std::string& text = LargeConferenceText();
  Record r(PT_FIELD_TEXT_MIN + static_cast<std::uint32_t>(text.size()));
  for (auto _ : state) {
    std::string copy(text);  // the text built, then copied into the host's buffer
    std::memcpy(r.bytes() + PT_FIELD_TEXT_TEXT, copy.data(), copy.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_FieldTextCopyBaseline);

void BM_FieldTextSave(benchmark::State& state) {
  StartedModule module;
  const std::uint32_t blank = module.CreateBlank(LargeConferenceText());
  if (!blank) {
    state.SkipWithError("the stored conference was refused");
    return;
  }
  const std::string saved = module.FieldText(blank);
  Record r(PT_FIELD_TEXT_MIN + static_cast<std::uint32_t>(saved.size()));
  for (auto _ : state) {
    r.SetI32(PT_FIELD_TEXT_LENGTH, static_cast<std::int32_t>(saved.size()));
    if (!module.SaveText(blank, r)) state.SkipWithError("0x30001 refused");
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(saved.size()));
  state.counters["bytes"] = static_cast<double>(saved.size());
  module.Release(blank);
}
BENCHMARK(BM_FieldTextSave)->Unit(benchmark::kMicrosecond);

// The first save of a blank just loaded: nothing of the text is kept from a save
// before, so the history's lines are written anew. Loading and releasing are not
// timed.
void BM_FieldTextFirstSave(benchmark::State& state) {
  StartedModule module;
  std::uint32_t blank = module.CreateBlank(LargeConferenceText());
  if (!blank) {
    state.SkipWithError("the stored conference was refused");
    return;
  }
  const std::string saved = module.FieldText(blank);
  module.Release(blank);
  Record r(PT_FIELD_TEXT_MIN + static_cast<std::uint32_t>(saved.size()));
  for (auto _ : state) {
    state.PauseTiming();
    blank = module.CreateBlank(LargeConferenceText());
    r.SetI32(PT_FIELD_TEXT_LENGTH, static_cast<std::int32_t>(saved.size()));
    state.ResumeTiming();
    if (!module.SaveText(blank, r)) state.SkipWithError("0x30001 refused");
    benchmark::ClobberMemory();
    state.PauseTiming();
    module.Release(blank);
    state.ResumeTiming();
  }
  state.counters["bytes"] = static_cast<double>(saved.size());
}
BENCHMARK(BM_FieldTextFirstSave)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace roundup::bench
