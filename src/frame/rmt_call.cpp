/*
 * Turns each question or command about a host call into a byte record that goes through CallHost
 * under this object's handle. Three helpers ask for an integer, a byte or a short text and one
 * tells a value; dial addresses, call time, tariff counters and the long information text build
 * their records themselves. Fields sit at fixed, partly unaligned offsets, hence RecordView and
 * memcpy. A refused question ends in a default value, and the dial address cache is the state kept
 * here between calls.
 */
#include "frame/rmt_call.h"

#include <cstring>
#include <vector>

#include "base/record_view.h"
#include "frame/host_channel.h"
#include "roundup/plugin_abi.h"

namespace roundup {
namespace {
// Short records: header and one 32-bit field at 9.
constexpr std::uint32_t kInt32RecordSize = 13;
constexpr std::size_t kValue = 9;
// Text requests: capacity at 9, text at 13, a 32-bit zero at 142 bounding it.
constexpr std::uint32_t kTextRecordSize = 146;
constexpr std::int32_t kTextCapacity = 128;
constexpr std::size_t kText = 13;
constexpr std::size_t kTextGuard = 142;
// Dial address requests: flag byte at 9, the entry at 10.
constexpr std::uint32_t kDialRecordSize = 411;
constexpr std::size_t kDialFlag = 9;
constexpr std::size_t kDialEntry = 10;
// Tariff counters: int32 at 9 and 13, date-times at 17 and 25.
constexpr std::uint32_t kCountersRecordSize = 33;
// Information text: stated size 14, buffer of 13 + 32782 bytes, length at 9.
constexpr std::uint32_t kInfoStatedSize = 14;
constexpr std::int32_t kInfoCapacity = 32782;
constexpr std::size_t kInfoText = 13;
// The layouts as the public header publishes them.
static_assert(kInt32RecordSize == PT_VALUE_RECORD_MIN && kValue == PT_VALUE_RECORD_VALUE);
// Text takes bytes 13 to 140, a terminator fits at 141 and the guard fills 142 to 145: 142 - 13 =
// 129 = 128 + 1.
static_assert(kTextRecordSize == PT_CALL_TEXT_SIZE && kText == PT_CALL_TEXT_TEXT &&
              kTextGuard == PT_CALL_TEXT_GUARD && kTextGuard - kText == kTextCapacity + 1);
static_assert(kDialRecordSize == PT_CALL_DIAL_SIZE && kDialFlag == PT_CALL_DIAL_NO_ENTRY &&
              kDialEntry == PT_CALL_DIAL_ENTRY);
static_assert(kCountersRecordSize == PT_COUNTERS_SIZE);
static_assert(kInfoText == PT_INFO_TEXT_TEXT && kInfoText + kInfoCapacity == PT_INFO_TEXT_SIZE);
}  // namespace

tRMTCall::tRMTCall(HostHandle host_handle) : tInternalClass(host_handle) {}

// An empty optional means the host refused, which lets each getter choose its own default; a
// served 0 stays apart from a refusal up to that point.
std::optional<std::int32_t> tRMTCall::AskInt32(std::uint32_t request) {
  std::uint8_t rec[kInt32RecordSize] = {};
  InitRecord(rec, sizeof rec);
  if (!CallHost(GetHostHandle(), request, rec, nullptr)) return std::nullopt;
  return RecordView(rec, sizeof rec).I32(kValue);
}

std::optional<std::uint8_t> tRMTCall::AskByte(std::uint32_t request) {
  std::uint8_t rec[kInt32RecordSize] = {};
  InitRecord(rec, sizeof rec);
  if (!CallHost(GetHostHandle(), request, rec, nullptr)) return std::nullopt;
  return rec[kValue];
}

std::string tRMTCall::AskText128(std::uint32_t request) {
  std::uint8_t rec[kTextRecordSize] = {};
  InitRecord(rec, sizeof rec);
  RecordView r(rec, sizeof rec);
  r.SetI32(kValue, kTextCapacity);
  if (!CallHost(GetHostHandle(), request, rec, nullptr)) return {};
  // A host that fills the whole area without a terminator still gets no more
  // than the capacity it was told; the guard keeps the text inside the record.
  r.SetI32(kTextGuard, 0);
  return r.ZText(kText, kTextCapacity);
}

// No value means no record at all: the host gets a null pointer, not a record holding 0. Byte
// commands are widened unsigned, so 200 travels as the 32-bit value 200.
bool tRMTCall::Tell(std::uint32_t request, std::optional<std::int32_t> value) {
  if (!value) return CallHost(GetHostHandle(), request, nullptr, nullptr);
  std::uint8_t rec[kInt32RecordSize] = {};
  InitRecord(rec, sizeof rec);
  RecordView(rec, sizeof rec).SetI32(kValue, *value);
  return CallHost(GetHostHandle(), request, rec, nullptr);
}

std::int32_t tRMTCall::GetState() { return AskInt32(PT_REQ_CALL_STATE).value_or(0); }
std::uint8_t tRMTCall::GetPhase() { return AskByte(PT_REQ_CALL_PHASE).value_or(0); }
std::uint8_t tRMTCall::GetIndicator() { return AskByte(PT_REQ_CALL_INDICATOR).value_or(0); }
char tRMTCall::GetPartyLetter() {
  return static_cast<char>(AskByte(PT_REQ_CALL_PARTY).value_or(' '));
}
std::int32_t tRMTCall::GetValueC() { return AskInt32(PT_REQ_CALL_VALUE_C).value_or(-1); }

DateTime tRMTCall::GetCallTime() {
  std::uint8_t rec[17] = {};
  InitRecord(rec, sizeof rec);
  if (!CallHost(GetHostHandle(), PT_REQ_CALL_TIME, rec, nullptr)) return -1.0;
  return RecordView(rec, sizeof rec).F64(kValue);
}

std::int32_t tRMTCall::GetChannel() { return AskInt32(PT_REQ_CALL_CHANNEL).value_or(-1); }
std::string tRMTCall::GetNumber() { return AskText128(PT_REQ_CALL_NUMBER); }
std::int32_t tRMTCall::GetDialValue1() { return AskInt32(PT_REQ_CALL_VALUE_F).value_or(-1); }
std::int32_t tRMTCall::GetDialValue2() { return AskInt32(PT_REQ_CALL_VALUE_10).value_or(-1); }
std::int32_t tRMTCall::GetAutodial() { return AskInt32(PT_REQ_CALL_AUTODIAL).value_or(-1); }
bool tRMTCall::SetAutodial(std::int32_t value) { return Tell(PT_REQ_CALL_SET_AUTODIAL, value); }

// The result points into this object, so it dies with the proxy, and its bytes change with the
// next successful read or the next SetDialAddress that has an entry. A refusal or a set flag
// answers null and leaves the cache as it was.
const DialAddressEntry* tRMTCall::GetDialAddress() {
  std::uint8_t rec[kDialRecordSize] = {};
  InitRecord(rec, sizeof rec);
  if (!CallHost(GetHostHandle(), PT_REQ_CALL_DIAL_ADDRESS, rec, nullptr)) return nullptr;
  if (rec[kDialFlag] != 0) return nullptr;
  std::memcpy(dial_address_.data(), rec + kDialEntry, kDialAddressEntrySize);
  return &dial_address_;
}

bool tRMTCall::SetDialAddress(DialAddressEntry* entry) {
  std::uint8_t rec[kDialRecordSize] = {};
  InitRecord(rec, sizeof rec);
  rec[kDialFlag] = entry ? 0 : 1;
  if (entry) {
    std::int32_t state = GetState();
    // States 0, 11 and 12 give -1; others give the channel, so state 3 on channel 7 writes 7. An
    // unanswered state question reads as 0 and an unanswered channel question as -1, so both also
    // end in -1.
    std::int32_t first = (state == 0 || state == 11 || state == 12) ? -1 : GetChannel();
    RecordView(entry->data(), entry->size()).SetI32(0, first);
    // Cached before the host is asked, so the cache and the caller's entry keep the new first
    // field even when the request is refused.
    dial_address_ = *entry;
    std::memcpy(rec + kDialEntry, entry->data(), kDialAddressEntrySize);
  }
  return CallHost(GetHostHandle(), PT_REQ_CALL_SET_DIAL_ADDR, rec, nullptr);
}

bool tRMTCall::SendCommand18(std::uint8_t value) { return Tell(PT_REQ_CALL_COMMAND_18, value); }
std::int32_t tRMTCall::GetIncoming() { return AskInt32(PT_REQ_CALL_INCOMING).value_or(0); }
bool tRMTCall::SetState(std::int32_t state) { return Tell(PT_REQ_CALL_SET_STATE, state); }
bool tRMTCall::Dial(std::uint8_t command) { return Tell(PT_REQ_CALL_DIAL, command); }
bool tRMTCall::HangUp() { return Tell(PT_REQ_CALL_HANG_UP, std::nullopt); }
bool tRMTCall::ReleaseLine() { return Tell(PT_REQ_CALL_RELEASE_LINE, std::nullopt); }
std::string tRMTCall::GetCallText() { return AskText128(PT_REQ_CALL_TEXT); }
std::int32_t tRMTCall::GetValueA() { return AskInt32(PT_REQ_CALL_VALUE_A).value_or(-1); }
std::string tRMTCall::GetCallerNumber() { return AskText128(PT_REQ_CALL_CLI); }

CallTariffCounters tRMTCall::GetTariffCounters(bool* read) {
  std::uint8_t rec[kCountersRecordSize] = {};
  InitRecord(rec, sizeof rec);
  const bool answered = CallHost(GetHostHandle(), PT_REQ_CALL_TARIFF_COUNTERS, rec, nullptr);
  // Set on both paths, because refused counters look just like served ones that are all 0.
  if (read) *read = answered;
  if (!answered) return {};
  RecordView r(rec, sizeof rec);
  return {r.I32(9), r.I32(13), r.F64(17), r.F64(25)};
}

std::string tRMTCall::GetInfoText() {
  std::vector<std::uint8_t> rec(kInfoText + kInfoCapacity, 0);
  // The record states 14 bytes although the buffer holds 13 + 32782 = 32795. The real room is told
  // by the capacity at 9, so the buffer must not shrink to the stated size.
  InitRecord(rec.data(), kInfoStatedSize);
  RecordView r(rec.data(), rec.size());
  r.SetI32(kValue, kInfoCapacity);
  if (!CallHost(GetHostHandle(), PT_REQ_CALL_INFO_TEXT, rec.data(), nullptr)) return {};
  // The field that carried the capacity out now holds the length. A length of 40000 is cut to
  // 32782, which ends the read at the buffer's last byte.
  std::int32_t length = r.I32(kValue);
  if (length <= 0) return {};
  if (length > kInfoCapacity) length = kInfoCapacity;
  return r.FixedText(kInfoText, static_cast<std::size_t>(length));
}

}  // namespace roundup
