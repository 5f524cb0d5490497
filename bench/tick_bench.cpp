// The timer message (0x30016) of a talking conference with 1, 7 and 49 called
// parties on the emulated workstation: the time of a tick (the emulated host's
// answers to its requests included, the tariff server's work dominating), the
// module's own time in the ticks that ask the host nothing, and the host
// requests per tick over ten minutes of talk. Before each tick the host, as its switch does,
// moves its clock and tells the blank the talk's and every party's seconds;
// only the tick itself is timed. Requests belong only to the seconds in which
// a party's recalculation period comes round.
#include <benchmark/benchmark.h>

#include <chrono>

#include "conference_text.h"
#include "emulated_order.h"

namespace roundup::bench {
namespace {

constexpr int kTicks = 600;

void BM_TalkTick(benchmark::State& state) {
  const int parties = static_cast<int>(state.range(0));
  double requests = 0, requesting_ticks = 0, ticks = 0;
  std::chrono::duration<double> quiet{0};  // ticks that asked the host nothing
  for (auto _ : state) {
    EmulatedOrder order(UntalkedConferenceText(parties));
    if (!order.ok() || !order.Create() || !order.StartConferenceTalk(parties)) {
      state.SkipWithError("the talking conference could not be set up");
      return;
    }
    std::chrono::duration<double> timed{0};
    for (std::int32_t second = 1; second <= kTicks; ++second) {
      order.HostSecond(second);
      order.Mark();
      const auto start = std::chrono::steady_clock::now();
      order.emu().SendWithoutRecord(order.blank(), PT_MSG_BLANK_TIMER);
      const auto took = std::chrono::steady_clock::now() - start;
      timed += took;
      const std::size_t asked = order.SinceMark().total;
      requests += static_cast<double>(asked);
      if (asked > 0) ++requesting_ticks;
      else quiet += took;
      ++ticks;
    }
    state.SetIterationTime(timed.count() / kTicks);
  }
  state.counters["parties"] = parties;
  state.counters["requests_per_tick"] = requests / ticks;
  state.counters["requesting_ticks_per_minute"] = 60.0 * requesting_ticks / ticks;
  // The module's own time: a tick in which no period came round asks nothing.
  if (ticks > requesting_ticks) state.counters["quiet_tick_ns"] = 1e9 * quiet.count() / (ticks - requesting_ticks);
}
BENCHMARK(BM_TalkTick)->Arg(1)->Arg(7)->Arg(49)->UseManualTime()->Iterations(2)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace roundup::bench
