// The module as the benchmarks drive it: loaded from its file and started
// through its three exports with a host that serves no request (it only counts
// them), and message records built byte by byte. One started module at a time.
// Benchmarks only.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "roundup/plugin_abi.h"

namespace roundup::bench {

// A message record of `size` bytes with its size field set.
class Record {
 public:
  explicit Record(std::uint32_t size) : bytes_(size, 0) { SetU32(0, size); }
  void* data() { return bytes_.data(); }
  std::uint8_t* bytes() { return bytes_.data(); }
  std::int32_t I32(std::size_t offset) const {
    std::int32_t v;
    std::memcpy(&v, bytes_.data() + offset, 4);
    return v;
  }
  void SetI32(std::size_t offset, std::int32_t v) { std::memcpy(bytes_.data() + offset, &v, 4); }
  void SetU32(std::size_t offset, std::uint32_t v) { std::memcpy(bytes_.data() + offset, &v, 4); }

 private:
  std::vector<std::uint8_t> bytes_;
};

// The module's file, loaded once for the whole run, and the baseline library.
PT_ProcessMessageFn ModuleProcessMessage();
PT_ProcessMessageFn BareProcessMessage();

// PT_Initialize on construction (with a host that refuses every request and
// counts it), PT_Finalize on destruction.
class StartedModule {
 public:
  StartedModule();
  ~StartedModule();
  StartedModule(const StartedModule&) = delete;
  StartedModule& operator=(const StartedModule&) = delete;

  bool ok() const { return started_; }
  // Object message 2 with the stored text (none when empty); the module's handle or 0.
  std::uint32_t CreateBlank(const std::string& stored_text = {});
  bool Release(std::uint32_t handle);
  // The field text by message 0x30001 into `record`, which must have room.
  bool SaveText(std::uint32_t handle, Record& record);
  std::string FieldText(std::uint32_t handle);
  std::uint8_t Send(std::uint32_t handle, std::uint32_t message, void* record);

  // Requests the module put to the host since start-up.
  static long requests();

 private:
  bool started_ = false;
};

// The module's resident set in KiB (from /proc/self/statm).
long ResidentKiB();

}  // namespace roundup::bench
