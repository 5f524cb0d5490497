// The header every message record begins with, the result codes of an exchange,
// and the checks that guard every payload access. Used by the dispatcher, the
// blank operations and every sender of a request.
#pragma once

#include <cstdint>
#include <cstring>

#include "base/record_view.h"
#include "roundup/plugin_abi.h"

namespace roundup {

using ResultCode = std::int32_t;

namespace rc {
inline constexpr ResultCode kOk = PT_RC_OK;
inline constexpr ResultCode kException = PT_RC_EXCEPTION;
inline constexpr ResultCode kFailed = PT_RC_FAILED;
inline constexpr ResultCode kNotHandled = PT_RC_NOT_HANDLED;
inline constexpr ResultCode kNotFound = PT_RC_NOT_FOUND;
inline constexpr ResultCode kPropertyUnserved = PT_RC_PROPERTY_UNSERVED;
inline constexpr ResultCode kTooShort = PT_RC_TOO_SHORT;
inline constexpr ResultCode kHostUnreachable = PT_RC_HOST_UNREACHABLE;
inline constexpr ResultCode kShowFailed = PT_RC_SHOW_FAILED;
inline constexpr ResultCode kHideFailed = PT_RC_HIDE_FAILED;
inline constexpr ResultCode kCreateFailed = PT_RC_CREATE_FAILED;
inline constexpr ResultCode kMacroFailed = PT_RC_MACRO_FAILED;
}  // namespace rc

inline constexpr std::uint32_t kRecordHeaderSize = PT_REC_HEADER_SIZE;

// Writes the code unless the pointer is null. Inline, as CheckRecord: every
// message passes through both.
inline void SetResultCode(ResultCode* result, ResultCode code) {
  if (result) *result = code;
}

// Null record: code 2, false. Size (unsigned) below the minimum: code 7, false.
// Otherwise code 0, true.
inline bool CheckRecord(const void* record, std::uint32_t minimum, ResultCode* result) {
  if (!record) {
    SetResultCode(result, rc::kFailed);
    return false;
  }
  std::uint32_t size;
  std::memcpy(&size, record, sizeof size);
  if (size < minimum) {
    SetResultCode(result, rc::kTooShort);
    return false;
  }
  SetResultCode(result, rc::kOk);
  return true;
}

// Writes the size field of a record the module is about to send.
void InitRecord(void* record, std::uint32_t size);

// The record's view limited by its own size field; the caller has checked it.
inline RecordView ViewOf(void* record) { return RecordView::FromHeader(record); }

}  // namespace roundup
