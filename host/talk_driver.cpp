// The host's side of a talk: starting it on the blank's connection, one
// second after another with the messages a talking connection sends the
// blank, and ending it; and the switch's events that the module's own requests
// cause, held back until the outermost message has returned.
#include "host/emulator.h"
#include "host/message_layouts.h"

namespace roundup::host {
namespace {

// Talk-ended kind the host gives when the blank says the talk may not go on.
constexpr std::int32_t kTalkEndedByHost = 1;
constexpr std::int32_t kConnectionTalking = 1;
constexpr std::int32_t kConnectionIdle = 0;

bool BoolAnswer(Emulator& emu, Handle blank, std::uint32_t message) {
  Record r(13);
  return emu.Send(blank, message, r).ok() && r.I32(ms::kValueOut.offset) != 0;
}

// The talk so far, as the blank keeps it (property 4).
void SetTalkDuration(Emulator& emu, Handle blank, std::int32_t seconds) {
  Record r(PT_PROPERTY_MIN + 4);
  r.SetI32(PT_PROPERTY_ID, PT_PROP_TALK_DURATION);
  r.SetI32(PT_PROPERTY_LENGTH, 4);
  r.SetI32(PT_PROPERTY_DATA_OFFSET, PT_PROPERTY_MIN);
  r.SetI32(PT_PROPERTY_MIN, seconds);
  emu.Send(blank, PT_MSG_BLANK_SET_PROPERTY, r);
}

// Whether the connection holds a user conference of the switch.
bool InUserConference(ExchangeModel& model, Handle connection) {
  const Connection* conn = model.FindConnection(connection);
  if (!conn) return false;
  for (const auto& uc : conn->conferences)
    if (!uc.deleted) return true;
  return false;
}

// The blank's party letters (property 7); empty when it does not say.
std::string PartyLetters(Emulator& emu, Handle blank) {
  constexpr std::uint32_t kRoom = 64;
  Record r(PT_PROPERTY_MIN + kRoom);
  r.SetI32(PT_PROPERTY_ID, PT_PROP_PARTY_LETTERS);
  r.SetI32(PT_PROPERTY_LENGTH, kRoom);
  r.SetI32(PT_PROPERTY_DATA_OFFSET, PT_PROPERTY_MIN);
  if (!emu.Send(blank, PT_MSG_BLANK_GET_PROPERTY, r).ok()) return {};
  return r.view().Text(PT_PROPERTY_MIN, kRoom);
}

}  // namespace

bool Emulator::StartTalk(Handle module_handle) {
  HostBlank* b = model_.FindBlankByModuleHandle(module_handle);
  if (!b || !model_.FindConnection(b->connection)) return false;
  if (b->talking) return true;
  if (!BoolAnswer(*this, module_handle, PT_MSG_BLANK_READY_TO_CONNECT)) return false;
  if (!BoolAnswer(*this, module_handle, PT_MSG_BLANK_BEFORE_TALK)) return false;
  b = model_.FindBlankByModuleHandle(module_handle);
  Connection* conn = b ? model_.FindConnection(b->connection) : nullptr;
  if (!conn) return false;
  conn->state = kConnectionTalking;
  b->talking = true;
  b->talk_seconds = 0;
  {
    // How to time the talk is the host's own choice: the question stays out
    // of the transcript.
    TraceSink* trace = trace_;
    trace_ = nullptr;
    // The switch times the parties of one of its conferences one by one, even
    // a single called party; a blank beyond A and B has several parties anyway.
    const bool per_party = InUserConference(model_, b->connection) ||
                           PartyLetters(*this, module_handle).size() > 2;
    trace_ = trace;
    b = model_.FindBlankByModuleHandle(module_handle);
    if (!b) return false;
    b->per_party = per_party;
  }
  SetTalkDuration(*this, module_handle, 0);
  SendWithoutRecord(module_handle, PT_MSG_BLANK_RETARIFF_TALK);
  b = model_.FindBlankByModuleHandle(module_handle);
  if (b && b->talking && !model_.FindConnection(b->connection)) b->talking = false;
  return b && b->talking;
}

bool Emulator::TalkSecond(Handle module_handle) {
  HostBlank* b = model_.FindBlankByModuleHandle(module_handle);
  if (!b || !b->talking) return false;
  if (b->per_party) return PartyTalkSecond(module_handle);
  clock_.Advance(1);
  const std::int32_t seconds = ++b->talk_seconds;
  SetTalkDuration(*this, module_handle, seconds);
  // The module ends a talk by releasing the connection, at any of these.
  auto still_talking = [&] {
    HostBlank* now = model_.FindBlankByModuleHandle(module_handle);
    if (now && now->talking && !model_.FindConnection(now->connection)) now->talking = false;
    return now && now->talking;
  };
  if (!still_talking()) return false;
  SendWithoutRecord(module_handle, PT_MSG_BLANK_TIMER);
  if (!still_talking()) return false;
  BoolAnswer(*this, module_handle, PT_MSG_BLANK_CHECK_TIME_LIMIT);
  if (!still_talking()) return false;
  if (!BoolAnswer(*this, module_handle, PT_MSG_BLANK_CAN_CONTINUE_TALK)) {
    // The second the blank refuses is not talked: the talk ends where the
    // blank's money still covered it.
    if (still_talking()) {
      if (HostBlank* now = model_.FindBlankByModuleHandle(module_handle))
        now->talk_seconds = seconds - 1;
      SetTalkDuration(*this, module_handle, seconds - 1);
      EndTalk(module_handle, kTalkEndedByHost);
    }
    return false;
  }
  if (!still_talking()) return false;
  if (seconds % 60 == 0) {
    Record checkpoint(13);
    checkpoint.view().PutU8(9, 1);
    Send(module_handle, PT_MSG_BLANK_TALK_CHECKPOINT, checkpoint);
  }
  return still_talking();
}

int Emulator::Talk(Handle module_handle, int seconds) {
  if (!StartTalk(module_handle)) return 0;
  int talked = 0;
  while (talked < seconds && TalkSecond(module_handle)) ++talked;
  return talked;
}

ExportAnswer Emulator::EndTalk(Handle module_handle, std::int32_t kind) {
  if (HostBlank* b = model_.FindBlankByModuleHandle(module_handle)) {
    b->talking = false;
    if (Connection* conn = model_.FindConnection(b->connection)) conn->state = kConnectionIdle;
  }
  Record r(14);
  r.SetI32(ms::talk_ended::kKind.offset, kind);
  r.view().PutU8(ms::talk_ended::kValue.offset, 0);
  return Send(module_handle, PT_MSG_BLANK_TALK_ENDED, r);
}

void Emulator::QueueEvent(Handle module_handle, std::uint32_t message, Handle call) {
  events_.push_back({module_handle, message, call, std::nullopt});
}

void Emulator::QueueEvent(Handle module_handle, std::uint32_t message, Record record) {
  events_.push_back({module_handle, message, 0, std::move(record)});
}

void Emulator::DeliverEvents() {
  if (delivering_) return;
  delivering_ = true;
  while (!events_.empty()) {
    QueuedEvent e = std::move(events_.front());
    events_.erase(events_.begin());
    if (trace_) trace_->Note(0, "the switch tells the blank what the module's request caused");
    if (e.record) {
      Send(e.blank, e.message, *e.record);
    } else if (e.call) {
      Record r(13);
      r.view().PutU32(ms::kCallIn.offset, e.call);
      Send(e.blank, e.message, r);
    } else {
      SendWithoutRecord(e.blank, e.message);
    }
  }
  delivering_ = false;
}

}  // namespace roundup::host
