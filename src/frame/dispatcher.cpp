/*
 * Routes a message by its upper 16 bits to one of three class handlers, then reports the outcome
 * in the record header, if there is a record, and through the result pointer.
 */
#include "frame/dispatcher.h"

#include <cstring>

namespace roundup {

namespace {
constexpr std::uint32_t kObjectClass = 0x0000;
constexpr std::uint32_t kBlankClass = 0x0003;
constexpr std::uint32_t kWindowClass = 0x0005;
}  // namespace

bool Dispatch(std::uintptr_t handle, std::uint32_t message, void* record, ResultCode* result) {
  ResultCode code = rc::kOk;
  // A null record skips the check and is still routed.
  if (record && !CheckRecord(record, kRecordHeaderSize, &code)) {
    SetResultCode(result, code);
    return false;
  }
  bool success = false;
  // Stands when no class matches: 0x00040001 has class 4 and ends here.
  code = rc::kNotHandled;
  try {
    switch (message >> 16) {
      case kObjectClass:
        HandleObjectMessage(handle, message, record, code, success);
        break;
      case kBlankClass:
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
    // A handler's exception skips the header write, so kFailed goes out only through result.
    code = rc::kFailed;
    success = false;
  }
  SetResultCode(result, code);
  return success;
}

}  // namespace roundup
