// One request the module put to the emulated host, as recorded for tests and
// transcripts: who asked about what, the record before and after the host's
// answer, the answer itself and any fault or protocol note. Host emulator only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/fault_plan.h"

namespace roundup::host {

struct RequestEvent {
  int sequence = 0;  // counts requests from the start of the emulator
  int depth = 0;     // 1 for a request made inside a message of the host, 2 nested deeper
  std::int32_t kind_code = 0;
  std::uintptr_t handle = 0;
  std::uint32_t number = 0;
  bool has_record = false;
  std::uint32_t stated_size = 0;       // the record's size field
  std::vector<std::uint8_t> before;    // the record as the module sent it
  std::vector<std::uint8_t> after;     // the record as the host left it
  std::optional<std::int32_t> query_code;  // for 0x50001
  bool answer = false;
  std::int32_t result = 0;  // the code the host wrote to the result pointer
  Fault fault = Fault::kNone;
  bool finished = false;
  std::string note;  // what the host did, or why it refused
};

}  // namespace roundup::host
