// Where the emulator reports the traffic as it happens (messages it sends and
// their answers, requests it receives and its answers), for transcripts.
// Host emulator only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/module.h"
#include "host/request_event.h"

namespace roundup::host {

struct MessageTrace {
  int depth = 0;  // 0 for a message sent from the top, 1 inside a request
  std::uintptr_t handle = 0;
  std::uint32_t number = 0;
  bool has_record = false;
  std::vector<std::uint8_t> before;
  std::vector<std::uint8_t> after;
  ExportAnswer answer;
};

class TraceSink {
 public:
  virtual ~TraceSink() = default;
  virtual void MessageSent(const MessageTrace& message) = 0;
  virtual void MessageAnswered(const MessageTrace& message) = 0;
  virtual void RequestReceived(const RequestEvent& request) = 0;
  virtual void RequestAnswered(const RequestEvent& request) = 0;
  virtual void Note(int depth, const std::string& text) = 0;
};

}  // namespace roundup::host
