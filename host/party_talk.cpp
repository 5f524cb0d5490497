// The host's side of a conference's talk: the switch times every answered
// called party by itself, tells the blank each party's seconds, and releases
// a party whose seconds reach the longest talk the blank gives it, while the
// payer and the other parties talk on.
#include <optional>

#include "host/emulator.h"
#include "host/message_layouts.h"
#include "host/tariff_server.h"

namespace roundup::host {
namespace {

constexpr std::int32_t kTalkEndedByHost = 1;
// A party's value of properties 17 and 18: the seconds, then the letter.
constexpr std::uint32_t kPartyValueSize = 5;
constexpr std::uint32_t kPartyRoom = 8;

Record PartyProperty(std::int32_t id, char letter, std::int32_t length) {
  Record r(PT_PROPERTY_MIN + kPartyRoom);
  r.SetI32(PT_PROPERTY_ID, id);
  r.SetI32(PT_PROPERTY_LENGTH, length);
  r.SetI32(PT_PROPERTY_DATA_OFFSET, PT_PROPERTY_MIN);
  r.view().PutU8(PT_PROPERTY_MIN + 4, static_cast<std::uint8_t>(letter));
  return r;
}

// Property 17 or 18 of a party; nullopt when the blank does not answer it.
std::optional<std::int32_t> GetPartyValue(Emulator& emu, Handle blank, std::int32_t id, char letter) {
  Record r = PartyProperty(id, letter, kPartyRoom);
  if (!emu.Send(blank, PT_MSG_BLANK_GET_PROPERTY, r).ok()) return std::nullopt;
  return r.I32(PT_PROPERTY_MIN);
}

void SetPartySeconds(Emulator& emu, Handle blank, char letter, std::int32_t seconds) {
  Record r = PartyProperty(PT_PROP_PARTY_TALK, letter, kPartyValueSize);
  r.SetI32(PT_PROPERTY_MIN, seconds);
  emu.Send(blank, PT_MSG_BLANK_SET_PROPERTY, r);  // a set always answers false
}

// The blank's called parties whose calls talk, in letter order of the map.
std::vector<std::pair<char, Handle>> TalkingParties(ExchangeModel& model, Handle blank) {
  std::vector<std::pair<char, Handle>> out;
  const HostBlank* b = model.FindBlankByModuleHandle(blank);
  if (!b) return out;
  for (const auto& [letter, call] : b->calls) {
    const Call* c = model.FindCall(call);
    if (letter != 'A' && c && c->state == kCallStateTalk) out.emplace_back(letter, call);
  }
  return out;
}

bool PayerGone(ExchangeModel& model, Handle blank) {
  const HostBlank* b = model.FindBlankByModuleHandle(blank);
  if (!b) return true;
  auto a = b->calls.find('A');
  if (a == b->calls.end()) return false;
  const Call* c = model.FindCall(a->second);
  return !c || c->state == kCallStateReleased || c->state == kCallStateIdle;
}

}  // namespace

bool Emulator::PartyTalkSecond(Handle module_handle) {
  HostBlank* b = model_.FindBlankByModuleHandle(module_handle);
  if (!b || !b->talking) return false;
  auto still_talking = [&] {
    HostBlank* now = model_.FindBlankByModuleHandle(module_handle);
    if (now && now->talking && !model_.FindConnection(now->connection)) now->talking = false;
    return now && now->talking;
  };
  if (PayerGone(model_, module_handle) || TalkingParties(model_, module_handle).empty()) {
    EndTalk(module_handle, kTalkEndedByHost);
    return false;
  }
  clock_.Advance(1);
  const std::int32_t seconds = ++b->talk_seconds;
  {
    Record r(PT_PROPERTY_MIN + 4);
    r.SetI32(PT_PROPERTY_ID, PT_PROP_TALK_DURATION);
    r.SetI32(PT_PROPERTY_LENGTH, 4);
    r.SetI32(PT_PROPERTY_DATA_OFFSET, PT_PROPERTY_MIN);
    r.SetI32(PT_PROPERTY_MIN, seconds);
    Send(module_handle, PT_MSG_BLANK_SET_PROPERTY, r);
  }
  // A party whose seconds already reach the longest talk its money allows
  // is released by the switch before another second; the others talk on.
  auto release_at_limit = [&](char letter, Handle call, std::int32_t talked) {
    const auto limit = GetPartyValue(*this, module_handle, PT_PROP_PARTY_MAX_TALK, letter);
    if (!limit || *limit >= kUnlimitedSeconds || talked < *limit) return false;
    if (HostBlank* now = model_.FindBlankByModuleHandle(module_handle))
      now->released_at_limit.emplace_back(letter, seconds);
    ReleaseCall(module_handle, call);
    return true;
  };
  for (const auto& [letter, call] : TalkingParties(model_, module_handle)) {
    if (!still_talking()) return false;
    const std::int32_t so_far = GetPartyValue(*this, module_handle, PT_PROP_PARTY_TALK, letter).value_or(0);
    if (!still_talking() || release_at_limit(letter, call, so_far)) continue;
    SetPartySeconds(*this, module_handle, letter, so_far + 1);
  }
  if (!still_talking()) return false;
  SendWithoutRecord(module_handle, PT_MSG_BLANK_TIMER);
  if (!still_talking()) return false;
  {
    Record r(13);
    Send(module_handle, PT_MSG_BLANK_CHECK_TIME_LIMIT, r);
  }
  if (!still_talking()) return false;
  if (seconds % 60 == 0) {
    Record checkpoint(13);
    checkpoint.view().PutU8(9, 1);
    Send(module_handle, PT_MSG_BLANK_TALK_CHECKPOINT, checkpoint);
    if (!still_talking()) return false;
  }
  // The timer may have lowered a limit: a party that has talked all it may
  // goes now, not a second later.
  for (const auto& [letter, call] : TalkingParties(model_, module_handle)) {
    if (!still_talking()) return false;
    const auto talked = GetPartyValue(*this, module_handle, PT_PROP_PARTY_TALK, letter);
    if (talked) release_at_limit(letter, call, *talked);
  }
  if (!still_talking()) return false;
  if (PayerGone(model_, module_handle) || TalkingParties(model_, module_handle).empty()) {
    EndTalk(module_handle, kTalkEndedByHost);
    return false;
  }
  return true;
}

}  // namespace roundup::host
