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

namespace roundup::host {

class Emulator;
struct RequestContext;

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
