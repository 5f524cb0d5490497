#include "frame/message_record.h"

#include <cstring>

namespace roundup {

void SetResultCode(ResultCode* result, ResultCode code) {
  if (result) *result = code;
}

bool CheckRecord(const void* record, std::uint32_t minimum, ResultCode* result) {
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

void InitRecord(void* record, std::uint32_t size) {
  if (record) std::memcpy(record, &size, sizeof size);
}

}  // namespace roundup
