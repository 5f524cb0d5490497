#include "emulated_order.h"

#include <cstdio>
#include <cstdlib>
#include <set>
#include <utility>

#include "host/exchange_file.h"

namespace roundup::bench {

EmulatedOrder::EmulatedOrder(const std::string& stored_text)
    : emu_(std::make_unique<host::Emulator>(host::DefaultExchange())) {
  if (host::HostBlank* b = emu_->model().FindBlank(1001)) b->stored_text = stored_text;
  ok_ = emu_->Load(ROUNDUP_MODULE_PATH) && emu_->Start().ok();
}

EmulatedOrder::~EmulatedOrder() { emu_->Unload(); }

bool EmulatedOrder::Create() {
  const host::CreatedBlank created = emu_->CreateBlank(1001);
  blank_ = created.module_handle;
  return created.ok();
}

host::Handle EmulatedOrder::AddCall(char letter) {
  host::ExchangeModel& model = emu_->model();
  host::Call call;
  call.handle = model.NewHandle();
  call.party = letter;
  call.channel = model.next_channel++;
  call.incoming = letter == 'A';
  call.number = letter == 'A' ? "" : "8812" + std::to_string(2345600 + (letter - 'B'));
  call.caller_number = letter == 'A' ? "4952223344" : "";
  model.calls[call.handle] = call;
  return call.handle;
}

RequestSpan EmulatedOrder::SinceMark() const {
  RequestSpan span;
  std::set<std::pair<std::uint32_t, std::vector<std::uint8_t>>> asked;
  const auto& requests = emu_->requests();
  for (std::size_t i = mark_; i < requests.size(); ++i) {
    ++span.total;
    if (asked.insert({requests[i].number, requests[i].before}).second) continue;
    ++span.repeated;
    // Which question came again, for whoever looks for the cache that missed.
    if (std::getenv("ROUNDUP_BENCH_SHOW_REPEATS"))
      std::fprintf(stderr, "repeated: request 0x%X%s\n", requests[i].number,
                   requests[i].query_code ? (", query " + std::to_string(*requests[i].query_code)).c_str() : "");
  }
  return span;
}

}  // namespace roundup::bench
