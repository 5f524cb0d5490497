// A readable UTF-8 transcript of the traffic between the emulated host and the
// module: every message and every request with its record decoded field by
// field, nested exchanges indented under the one they happened in. Used by
// roundup-host; tests may attach one to see what happened. Host emulator only.
#pragma once

#include <ostream>
#include <string>

#include "host/trace_sink.h"

namespace roundup::host {

class Transcript : public TraceSink {
 public:
  explicit Transcript(std::ostream& out, bool show_fields = true)
      : out_(out), show_fields_(show_fields) {}

  void MessageSent(const MessageTrace& message) override;
  void MessageAnswered(const MessageTrace& message) override;
  void RequestReceived(const RequestEvent& request) override;
  void RequestAnswered(const RequestEvent& request) override;
  void Note(int depth, const std::string& text) override;

 private:
  std::string Pad(int depth) const;
  std::ostream& out_;
  bool show_fields_;
};

std::string ResultCodeName(std::int32_t code);

}  // namespace roundup::host
