// The three entry points of the module. Placeholder until the frame lands:
// no blank class is registered yet, so start-up refuses with code 2.
#include <cstdint>

#include "roundup/plugin_abi.h"


extern "C" {

uint8_t PT_CALL PT_Initialize(uintptr_t, int32_t*, const char**, HostCallback,
                                             int32_t* result) noexcept {
  if (result) *result = PT_RC_FAILED;
  return 0;
}

uint8_t PT_CALL PT_Finalize(int32_t* result) noexcept {
  if (result) *result = PT_RC_OK;
  return 1;
}

uint8_t PT_CALL PT_ProcessMessage(uintptr_t, uint32_t, void*,
                                                 int32_t* result) noexcept {
  if (result) *result = PT_RC_NOT_HANDLED;
  return 0;
}
}
