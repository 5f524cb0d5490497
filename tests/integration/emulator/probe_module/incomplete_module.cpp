// A library that exports PT_Initialize alone, for the loader's test.
#include <cstdint>

#include "roundup/plugin_abi.h"

#ifdef _WIN32
#define PROBE_EXPORT __declspec(dllexport)
#else
#define PROBE_EXPORT __attribute__((visibility("default")))
#endif

extern "C" PROBE_EXPORT std::uint8_t PT_CALL PT_Initialize(
    std::uintptr_t, std::int32_t*, const char**, HostCallback, std::int32_t* result) noexcept {
  if (result) *result = 0;
  return 1;
}
