/*
 * Both questions travel the same way: a zeroed stack record is filled in, CallHost passes it to
 * the host, and the answer is read from the same bytes once the call succeeds.
 */
#include "ui/window_requests.h"

#include "base/record_view.h"
#include "frame/host_channel.h"
#include "roundup/plugin_abi.h"

namespace roundup {
namespace {
constexpr std::size_t kValue = 9;

// Request 1: 16-bit key code at 9 (in/out), shift state at 11, handled flag at 15.
constexpr std::uint32_t kKeyRecordSize = 16;
constexpr std::size_t kKeyCode = 9;
// The key code ends at byte 10, so this 32-bit field occupies bytes 11 to 14, unaligned and
// without padding.
constexpr std::size_t kKeyShift = 11;
constexpr std::size_t kKeyHandled = 15;
static_assert(kKeyRecordSize == PT_SEND_KEY_SIZE && kKeyCode == PT_SEND_KEY_KEY &&
              kKeyShift == PT_SEND_KEY_SHIFT && kKeyHandled == PT_SEND_KEY_HANDLED,
              "the key request as host authors read it in the public header");

// Request 2: one 32-bit answer at 9.
constexpr std::uint32_t kVetoRecordSize = 13;
}  // namespace

bool SendKey(std::uint16_t& key_code, std::int32_t shift) {
  std::uint8_t rec[kKeyRecordSize] = {};
  InitRecord(rec, sizeof rec);
  RecordView r(rec, sizeof rec);
  r.SetU16(kKeyCode, key_code);
  r.SetI32(kKeyShift, shift);
  if (!CallHost(0, PT_REQ_SEND_KEY, rec, nullptr)) return false;
  key_code = r.U16(kKeyCode);
  // Any nonzero byte counts as handled, not just 1.
  return r.U8(kKeyHandled) != 0;
}

std::int32_t IsActivationVetoed() {
  std::uint8_t rec[kVetoRecordSize] = {};
  InitRecord(rec, sizeof rec);
  if (!CallHost(0, PT_REQ_ACTIVATION_VETO, rec, nullptr)) return 0;
  return RecordView(rec, sizeof rec).I32(kValue);
}

}  // namespace roundup
