// The timer message (0x30016) of a talking conference with 1, 7 and 49 called
// parties on the emulated workstation: the time of one tick, the emulated
// host's answers included, and the host requests per tick over a minute of
// talk. Requests belong only to the seconds in which a party's recalculation
// period comes round.
#include <benchmark/benchmark.h>

#include <string>

#include "conference_text.h"
#include "emulated_order.h"

namespace roundup::bench {
namespace {

using host::Handle;

// The order with `parties` called parties, all their calls attached and answered.
bool TalkingConference(EmulatedOrder& order, int parties) {
  if (!order.ok() || !order.Create()) return false;
  host::Emulator& emu = order.emu();
  host::HostBlank* host_blank = emu.model().FindBlank(1001);
  if (!host_blank) return false;
  const Handle payer = order.AddCall('A');
  emu.AttachCall(order.blank(), 'A', payer);
  emu.AnswerCall(order.blank(), payer);
  const std::string letters = "BCDEFGHIJKLMNOPQRSTUVWXYZ0123456789^_~!$%&()+,-.*";
  for (int n = 0; n < parties && n < static_cast<int>(letters.size()); ++n) {
    const Handle call = order.AddCall(letters[n]);
    emu.AttachCall(order.blank(), letters[n], call);
    emu.AnswerCall(order.blank(), call);
  }
  emu.StartTalk(order.blank());
  emu.DeliverEvents();
  return true;
}

void BM_TalkTick(benchmark::State& state) {
  const int parties = static_cast<int>(state.range(0));
  EmulatedOrder order(StoredConferenceText(parties, 20));
  if (!TalkingConference(order, parties)) {
    state.SkipWithError("the talking conference could not be set up");
    return;
  }
  host::Emulator& emu = order.emu();
  // A minute of ticks first, so that every period has come round once.
  emu.Tick(order.blank(), 60);
  order.Mark();
  std::int64_t ticks = 0;
  for (auto _ : state) {
    emu.Tick(order.blank(), 1);
    ++ticks;
    // The emulator keeps every request; let it not grow without bound.
    if (emu.requests().size() > 100000) {
      state.PauseTiming();
      const RequestSpan span = order.SinceMark();
      state.counters["requests_per_tick"] = static_cast<double>(span.total) / static_cast<double>(ticks);
      emu.ClearRequests();
      order.Mark();
      ticks = 0;
      state.ResumeTiming();
    }
  }
  if (ticks > 0)
    state.counters["requests_per_tick"] =
        static_cast<double>(order.SinceMark().total) / static_cast<double>(ticks);
  state.counters["parties"] = parties;
}
BENCHMARK(BM_TalkTick)->Arg(1)->Arg(7)->Arg(49)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace roundup::bench
