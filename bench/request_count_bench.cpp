// Host requests per operation on the emulated workstation: every request is a
// synchronous round trip (tariff questions go on to the tariff server), so each
// row reports how many the module sent and how many of them repeated a question
// it had already asked in the same operation (what its caches are for).
// Counts, not times: each row runs once.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "conference_text.h"
#include "emulated_order.h"
#include "host/message_layouts.h"

namespace roundup::bench {
namespace {

using host::Handle;
using host::Record;

// The stored order of the figures with three parties: payer, calling phones,
// called parties with services and notes.
const std::string& OrderText() {
  static const std::string text = StoredConferenceText(3, 20);
  return text;
}

void Report(benchmark::State& state, const RequestSpan& span) {
  state.counters["requests"] = static_cast<double>(span.total);
  state.counters["repeated"] = static_cast<double>(span.repeated);
}

// Runs `before` untimed, then counts the requests of `operation`.
void CountRequests(benchmark::State& state, const std::function<bool(EmulatedOrder&)>& before,
                   const std::function<void(EmulatedOrder&)>& operation) {
  for (auto _ : state) {
    EmulatedOrder order(OrderText());
    if (!order.ok() || !before(order)) {
      state.SkipWithError("the emulated order could not be set up");
      return;
    }
    order.Mark();
    operation(order);
    Report(state, order.SinceMark());
  }
}

bool Created(EmulatedOrder& o) { return o.Create(); }

bool Bound(EmulatedOrder& o) {
  if (!o.Create()) return false;
  Record r(PT_VALUE_RECORD_MIN);
  return o.emu().Send(o.blank(), PT_MSG_BLANK_SHOW_IN_WINDOW, r).ok();
}

bool PayerAttached(EmulatedOrder& o) {
  return Bound(o) && o.emu().AttachCall(o.blank(), 'A', 701).ok() &&
         o.emu().AnswerCall(o.blank(), 701).ok();
}

void BM_RequestsCreate(benchmark::State& state) {
  CountRequests(state, [](EmulatedOrder&) { return true; }, [](EmulatedOrder& o) { o.Create(); });
}
BENCHMARK(BM_RequestsCreate)->Iterations(1)->Repetitions(1);

void BM_RequestsBind(benchmark::State& state) {
  CountRequests(state, Created, [](EmulatedOrder& o) {
    Record r(PT_VALUE_RECORD_MIN);
    o.emu().Send(o.blank(), PT_MSG_BLANK_SHOW_IN_WINDOW, r);
  });
}
BENCHMARK(BM_RequestsBind)->Iterations(1)->Repetitions(1);

void BM_RequestsAttach(benchmark::State& state) {
  CountRequests(state, Bound, [](EmulatedOrder& o) { o.emu().AttachCall(o.blank(), 'A', 701); });
}
BENCHMARK(BM_RequestsAttach)->Iterations(1)->Repetitions(1);

void BM_RequestsAnswer(benchmark::State& state) {
  CountRequests(
      state,
      [](EmulatedOrder& o) { return PayerAttached(o) && o.emu().AttachCall(o.blank(), 'B', 702).ok(); },
      [](EmulatedOrder& o) { o.emu().AnswerCall(o.blank(), 702); });
}
BENCHMARK(BM_RequestsAnswer)->Iterations(1)->Repetitions(1);

void BM_RequestsArchive(benchmark::State& state) {
  CountRequests(state, PayerAttached, [](EmulatedOrder& o) {
    o.emu().ReleaseCall(o.blank(), 701);
    o.Mark();
    Record r(PT_VALUE_RECORD_MIN);
    o.emu().Send(o.blank(), PT_MSG_BLANK_ARCHIVE, r);
  });
}
BENCHMARK(BM_RequestsArchive)->Iterations(1)->Repetitions(1);

// A minute of talk with the order's three called parties, tick by tick: the
// host's seconds for the blank, then the timer message; each tick counted as
// an operation of its own (a question asked again the next second is no repeat).
void BM_RequestsTick(benchmark::State& state) {
  for (auto _ : state) {
    EmulatedOrder order(UntalkedConferenceText(3));
    if (!order.ok() || !order.Create() || !order.StartConferenceTalk(3)) {
      state.SkipWithError("the talking conference could not be set up");
      return;
    }
    RequestSpan minute;
    for (std::int32_t second = 1; second <= 60; ++second) {
      order.HostSecond(second);
      order.Mark();
      order.emu().SendWithoutRecord(order.blank(), PT_MSG_BLANK_TIMER);
      const RequestSpan tick = order.SinceMark();
      minute.total += tick.total;
      minute.repeated += tick.repeated;
    }
    Report(state, minute);
  }
}
BENCHMARK(BM_RequestsTick)->Iterations(1)->Repetitions(1);

// The macro names of a form's list: the lines "%NAME description".
std::vector<std::string> MacroNames(const std::string& list) {
  std::vector<std::string> names;
  for (std::size_t line = 0; line < list.size();) {
    std::size_t end = list.find_first_of("\r\n", line);
    if (end == std::string::npos) end = list.size();
    if (list[line] == '%') {
      const std::size_t stop = std::min(list.find_first_of(" \t", line), end);
      names.push_back(list.substr(line + 1, stop - line - 1));
    }
    line = end + 1;
  }
  return names;
}

// The host's print engine on the conference's form, as it prints an order
// whose payer talks: the macro list, then the value of every macro on it.
void BM_RequestsPrint(benchmark::State& state) {
  CountRequests(state, PayerAttached, [](EmulatedOrder& o) {
    constexpr std::int32_t kConferenceForm = 2400;
    constexpr std::int32_t kListRoom = 8192;
    Record list(PT_MACRO_LIST_MIN + kListRoom + 1);
    list.SetI32(PT_MACRO_LIST_FORM_ID, kConferenceForm);
    list.SetI32(PT_MACRO_LIST_CAPACITY, kListRoom);
    list.SetI32(PT_MACRO_LIST_TEXT_OFFSET, PT_MACRO_LIST_MIN);
    if (!o.emu().Send(0, PT_MSG_MACRO_LIST, list).ok()) return;
    const std::string text(reinterpret_cast<const char*>(list.bytes().data()) + PT_MACRO_LIST_MIN);
    for (const std::string& name : MacroNames(text)) {
      if (name.empty() || name.size() > 32) continue;
      Record value(PT_MACRO_VALUE_MIN + 3 + 256);
      value.SetI32(PT_MACRO_VALUE_BLANK, static_cast<std::int32_t>(o.blank()));
      std::memcpy(value.view().data() + PT_MACRO_VALUE_NAME, name.data(), name.size());
      value.SetI32(PT_MACRO_VALUE_AREA_LENGTH, 3 + 256);
      value.SetI32(PT_MACRO_VALUE_AREA_OFFSET, PT_MACRO_VALUE_MIN);
      value.SetI32(PT_MACRO_VALUE_FORM_ID, kConferenceForm);
      value.view().data()[PT_MACRO_VALUE_MIN + 1] = 0;
      value.view().data()[PT_MACRO_VALUE_MIN + 2] = 1;  // room for 256 bytes
      o.emu().Send(0, PT_MSG_MACRO_VALUE, value);
    }
  });
}
BENCHMARK(BM_RequestsPrint)->Iterations(1)->Repetitions(1);

}  // namespace
}  // namespace roundup::bench
