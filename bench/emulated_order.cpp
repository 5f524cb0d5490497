/*
 * Takes one order through its life on the emulator: the constructor plants the stored text and
 * starts the module, Create obtains the handle that later messages go to, and StartConferenceTalk
 * brings in the calls and remembers the party letters. HostSecond depends on both the handle and
 * those letters, so it comes last. SinceMark only reads the emulator's request log, from the
 * position Mark noted.
 */
#include "emulated_order.h"

#include <cstdio>
#include <cstdlib>
#include <set>
#include <tuple>

#include "host/exchange_file.h"
#include "host/message_layouts.h"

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

// Only enters the call in the switch's model; attaching and answering are left to the caller.
// Letter D gets 88122345602, the number StoredConferenceText writes as p2.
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

namespace {

// Called parties' letters after A, as the conference knows them.
constexpr std::string_view kCalledLetters = "BCDEFGHIJKLMNOPQRSTUVWXYZ0123456789^_~!$%&()+,-.*";

// The seconds fill four bytes and the letter the fifth: 60 seconds for B give length 5. With
// letter 0 the length is 4, and the zero byte written behind it lies outside the declared data but
// within the 8 spare bytes.
host::Record SecondsProperty(std::int32_t id, std::int32_t seconds, char letter) {
  host::Record r(PT_PROPERTY_MIN + 8);
  r.SetI32(PT_PROPERTY_ID, id);
  r.SetI32(PT_PROPERTY_LENGTH, letter ? 5 : 4);
  r.SetI32(PT_PROPERTY_DATA_OFFSET, PT_PROPERTY_MIN);
  r.SetI32(PT_PROPERTY_MIN, seconds);
  r.view().PutU8(PT_PROPERTY_MIN + 4, static_cast<std::uint8_t>(letter));
  return r;
}

}  // namespace

bool EmulatedOrder::StartConferenceTalk(int parties) {
  for (host::Account& account : emu_->model().tariff.accounts) account.balance = std::int64_t{1} << 50;
  const host::Handle payer = AddCall('A');
  emu_->AttachCall(blank_, 'A', payer);
  emu_->AnswerCall(blank_, payer);
  // There are 49 letters to take from, and substr stops at the end, so a larger count still gives
  // 49 parties.
  talking_letters_ = kCalledLetters.substr(0, static_cast<std::size_t>(parties));
  for (char letter : talking_letters_) {
    const host::Handle call = AddCall(letter);
    emu_->AttachCall(blank_, letter, call);
    emu_->AnswerCall(blank_, call);
    // The join message names the call by its handle, not by its letter, and follows attach and
    // answer. The payer's call gets none.
    host::Record joined(PT_VALUE_RECORD_MIN);
    joined.SetI32(PT_VALUE_RECORD_VALUE, static_cast<std::int32_t>(call));
    emu_->Send(blank_, PT_MSG_BLANK_CALL_JOINED, joined);
  }
  const bool talking = emu_->StartTalk(blank_);
  emu_->DeliverEvents();
  return talking;
}

// The seconds are the running total, while the clock moves by one, so callers raise the total by
// one per call. Three parties mean four messages.
void EmulatedOrder::HostSecond(std::int32_t seconds) {
  emu_->clock().Advance(1);
  host::Record talk = SecondsProperty(PT_PROP_TALK_DURATION, seconds, 0);
  emu_->Send(blank_, PT_MSG_BLANK_SET_PROPERTY, talk);
  for (char letter : talking_letters_) {
    host::Record party = SecondsProperty(PT_PROP_PARTY_TALK, seconds, letter);
    emu_->Send(blank_, PT_MSG_BLANK_SET_PROPERTY, party);
  }
}

RequestSpan EmulatedOrder::SinceMark() const {
  RequestSpan span;
  std::set<std::tuple<std::uint32_t, std::uintptr_t, std::vector<std::uint8_t>>> asked;
  const auto& requests = emu_->requests();
  for (std::size_t i = mark_; i < requests.size(); ++i) {
    ++span.total;
    // "2" names every request, so that a repeat can be seen among the others.
    if (const char* v = std::getenv("ROUNDUP_BENCH_SHOW_REPEATS"); v && *v == '2')
      std::fprintf(stderr, "request 0x%X, handle %lu\n", requests[i].number,
                   static_cast<unsigned long>(requests[i].handle));
    // The first of a kind is inserted and skipped; later ones count as repeats, so three identical
    // requests give total 3 and repeated 2. The set starts empty on each call, so nothing before
    // the mark matters.
    if (asked.insert({requests[i].number, requests[i].handle, requests[i].before}).second) continue;
    ++span.repeated;
    // Which question came again, for whoever looks for the cache that missed.
    if (std::getenv("ROUNDUP_BENCH_SHOW_REPEATS"))
      std::fprintf(stderr, "repeated: request 0x%X%s\n", requests[i].number,
                   requests[i].query_code ? (", query " + std::to_string(*requests[i].query_code)).c_str() : "");
  }
  return span;
}

}  // namespace roundup::bench
