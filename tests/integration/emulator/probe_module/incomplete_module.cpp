// A library that exports PT_Initialize alone, for the loader's test.
#include <cstdint>

#include "roundup/plugin_abi.h"

extern "C" __attribute__((visibility("default"))) std::uint8_t PT_Initialize(
    std::uintptr_t, std::int32_t*, const char**, HostCallback, std::int32_t* result) noexcept {
  if (result) *result = 0;
  return 1;
}
