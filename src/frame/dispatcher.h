// The frame's default message handler: checks the record header, routes every
// message by its class (upper 16 bits) to the object, blank or window handler,
// and reports the result code in the record header and the out-parameter.
// Called by PT_ProcessMessage; may be re-entered while a blank waits for the host.
// Inline: every message passes through it.
#pragma once

#include <cstdint>

#include "frame/blank_state_question.h"
#include "frame/message_record.h"

namespace roundup {

// The three class handlers. Each starts from its class's initial code, sets code
// and success, and never lets an exception out.
void HandleObjectMessage(std::uintptr_t handle, std::uint32_t message, void* record,
                         ResultCode& code, bool& success);
void HandleBlankMessage(std::uintptr_t handle, std::uint32_t message, void* record,
                        ResultCode& code, bool& success);
void HandleWindowMessage(std::uint32_t message, void* record, ResultCode& code, bool& success);

inline bool Dispatch(std::uintptr_t handle, std::uint32_t message, void* record,
                     ResultCode* result) {
  constexpr std::uint32_t kObjectClass = 0x0000;
  constexpr std::uint32_t kBlankClass = 0x0003;
  constexpr std::uint32_t kWindowClass = 0x0005;
  ResultCode code = rc::kOk;
  if (record && !CheckRecord(record, kRecordHeaderSize, &code)) {
    SetResultCode(result, code);
    return false;
  }
  bool success = false;
  code = rc::kNotHandled;
  try {
    switch (message >> 16) {
      case kObjectClass:
        HandleObjectMessage(handle, message, record, code, success);
        break;
      case kBlankClass:
        if (!AnswerConferenceState(handle, message, record, code, success))
          HandleBlankMessage(handle, message, record, code, success);
        break;
      case kWindowClass:
        HandleWindowMessage(message, record, code, success);
        break;
      default:
        break;
    }
    if (record) {
      RecordView header(record, kRecordHeaderSize);
      header.SetI32(kRecResult, code);
      header.SetU8(kRecSuccess, success ? 1 : 0);
    }
  } catch (...) {
    code = rc::kFailed;
    success = false;
  }
  SetResultCode(result, code);
  return success;
}

}  // namespace roundup
