// The conference state (0x30041), the blank question a host asks on every
// repaint of its lists, answered inline on the dispatcher's path: the blank is
// found, held while it answers, and its state written at 9. Every other blank
// message, and this one for a handle that names no blank, goes the whole way
// through HandleBlankMessage. Used by the dispatcher only.
#pragma once

#include <cstdint>

#include "blank/rmt_blank.h"
#include "frame/message_record.h"
#include "frame/object_hold.h"
#include "frame/object_manager.h"
#include "roundup/plugin_abi.h"

namespace roundup {

// False when the message is not the state question or names no blank; otherwise
// answered as HandleBlankMessage would: code and success set, nothing thrown.
inline bool AnswerConferenceState(std::uintptr_t handle, std::uint32_t message, void* record,
                                  ResultCode& code, bool& success) {
  if (message != PT_MSG_BLANK_CONFERENCE_STATE || handle == 0) return false;
  const tObjectManager* registry = ModuleRegistry();
  tRMTBlank* blank = registry ? registry->FindBlank(handle) : nullptr;
  if (!blank) return false;
  success = false;
  if (!CheckRecord(record, PT_VALUE_RECORD_MIN, &code)) return true;
  // A descendant may ask the host for its state, and the host may release the
  // blank meanwhile.
  tObjectHold hold(blank);
  try {
    const std::int32_t state = blank->GetConferenceState();
    ViewOf(record).SetI32(PT_VALUE_RECORD_VALUE, state);
    success = true;
  } catch (...) {
    code = rc::kFailed;
  }
  return true;
}

}  // namespace roundup
