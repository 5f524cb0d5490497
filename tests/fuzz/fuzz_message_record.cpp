// Fuzzes the message entry: any message number with any record bytes, against a
// started module with a live blank, must neither crash nor touch memory outside
// the record the size field describes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "roundup/plugin_abi.h"

namespace {

std::uint8_t PT_CALL RefusingHost(std::int32_t, std::uintptr_t, std::uint32_t, void*,
                                  std::int32_t*) {
  return 0;
}

std::uint32_t StartOnce() {
  static std::uint32_t blank = [] {
    PT_Initialize(0, nullptr, nullptr, &RefusingHost, nullptr);
    std::vector<std::uint8_t> create(37, 0);
    std::uint32_t size = 37;
    std::memcpy(create.data(), &size, 4);
    std::int32_t key = 1;
    std::memcpy(create.data() + 17, &key, 4);
    PT_ProcessMessage(0, PT_MSG_CREATE_BLANK, create.data(), nullptr);
    std::uint32_t handle;
    std::memcpy(&handle, create.data() + 33, 4);
    return handle;
  }();
  return blank;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::uint32_t blank = StartOnce();
  if (size < 6) return 0;
  // Two bytes choose the message: its class and its number within the class.
  static const std::uint32_t kClasses[] = {0x0000, 0x0003, 0x0005};
  const std::uint32_t message = (kClasses[data[0] % 3] << 16) | data[1];
  const bool to_blank = (data[0] & 0x80) == 0;
  // The record is exactly as long as its size field says, so that the sanitizer
  // catches any access past it.
  std::vector<std::uint8_t> record(data + 2, data + size);
  const std::uint32_t stated = static_cast<std::uint32_t>(record.size());
  std::memcpy(record.data(), &stated, 4);
  // Keep the blank alive: releasing it would only shorten the run.
  if (message == PT_MSG_RELEASE_OBJECT) return 0;
  std::int32_t result = 0;
  PT_ProcessMessage(to_blank ? blank : 0, message, record.data(), &result);
  return 0;
}
