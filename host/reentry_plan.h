// The host's right to re-enter the module on purpose: rules that send a
// message, or release an object, from inside one of the module's requests
// while that request is outstanding. Tests add rules through the emulator
// (Emulator::Reenter) and scenarios through the step "on request"; the
// emulator runs a due rule's action before it answers the request, whatever
// answer the request then gets. Host emulator only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/record_bytes.h"

namespace roundup::host {

class Emulator;
struct RequestContext;

// Whom a re-entry addresses, looked up when the rule fires.
struct ReentryTarget {
  enum class Kind : std::uint8_t {
    kHandle,         // a fixed handle (a blank's module handle, a call's handle)
    kRequestObject,  // the object the request names (Emulator::RequestObject)
    kWindowBlank,    // the blank the order window shows (Emulator::window_blank)
  };
  Kind kind = Kind::kHandle;
  std::uintptr_t handle = 0;

  static ReentryTarget Handle(std::uintptr_t h) { return {Kind::kHandle, h}; }
  static ReentryTarget RequestObject() { return {Kind::kRequestObject, 0}; }
  static ReentryTarget WindowBlank() { return {Kind::kWindowBlank, 0}; }
  std::uintptr_t Resolve(const Emulator& emulator, const RequestContext& request) const;
  std::string Describe() const;
};

struct ReentryRule {
  std::uint32_t request = 0;
  // For request 0x50001: only queries with this code.
  std::optional<std::int32_t> query;
  // The rule fires at the nth matching request from when it was added, once;
  // 0 fires at every matching request.
  int nth = 1;
  std::string label;  // what the transcript notes when the rule fires
  std::function<void(Emulator&, const RequestContext&)> action;
};

// Object message 1 for the target, from inside the nth request `request`.
ReentryRule ReleaseInside(std::uint32_t request, int nth, ReentryTarget target);
// Message `message` with a fresh copy of `record` (none when nullopt) to the
// target, from inside the nth request `request`.
ReentryRule SendInside(std::uint32_t request, int nth, ReentryTarget target,
                       std::uint32_t message, std::optional<Record> record);

class ReentryPlan {
 public:
  void Add(ReentryRule rule);
  void Clear() { rules_.clear(); }
  bool empty() const { return rules_.empty(); }
  // The rules due at this request, each matching rule counting it; rules
  // that have fired for the last time are dropped.
  std::vector<ReentryRule> Take(std::uint32_t request, std::optional<std::int32_t> query);

 private:
  struct Pending {
    ReentryRule rule;
    int seen = 0;
  };
  std::vector<Pending> rules_;
};

}  // namespace roundup::host
