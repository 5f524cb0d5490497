// The frame's default message handler: checks the record header, routes every
// message by its class (upper 16 bits) to the object, blank or window handler,
// and reports the result code in the record header and the out-parameter.
// Called by PT_ProcessMessage; may be re-entered while a blank waits for the host.
#pragma once

#include <cstdint>

#include "frame/message_record.h"

namespace roundup {

bool Dispatch(std::uintptr_t handle, std::uint32_t message, void* record, ResultCode* result);

// The three class handlers. Each starts from its class's initial code, sets code
// and success, and never lets an exception out.
void HandleObjectMessage(std::uintptr_t handle, std::uint32_t message, void* record,
                         ResultCode& code, bool& success);
void HandleBlankMessage(std::uintptr_t handle, std::uint32_t message, void* record,
                        ResultCode& code, bool& success);
void HandleWindowMessage(std::uint32_t message, void* record, ResultCode& code, bool& success);

}  // namespace roundup
