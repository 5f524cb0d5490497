// Faults the emulated host shows on demand, so that every fallback of the
// module can be reached: for a request number or a query code, answer false,
// raise inside the callback, or (queries) answer with a failing status; and
// three deliberate protocol abuses that a hardened module must survive.
// Host emulator and its tests only.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace roundup::host {

enum class Fault : std::uint8_t {
  kNone,
  kRefuse,     // the callback answers false; nothing in the record is touched
  kRaise,      // the callback throws HostRaised (see emulator.h for what that means)
  kFailQuery,  // queries only: the callback answers true with a failing status/result
};

struct FaultRule {
  Fault fault = Fault::kNone;
  int remaining = -1;  // how many more times; -1 for ever
  std::int32_t status = 1;
  std::int32_t result = 3;
  int fired = 0;  // how many times it was taken
};

// What the injected "raise" throws out of the host callback into the module.
class HostRaised : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class FaultPlan {
 public:
  void OnRequest(std::uint32_t number, Fault fault, int times = -1);
  void OnQuery(std::int32_t code, Fault fault, int times = -1, std::int32_t status = 1,
               std::int32_t result = 3);
  // Every request (except the ones given their own rule) fails this way.
  void OnEveryRequest(Fault fault) { every_request_ = fault; }
  void Clear();

  // The fault for this request or query, counting one use of its rule.
  FaultRule TakeRequest(std::uint32_t number);
  FaultRule TakeQuery(std::int32_t code);
  // "request 0x20026 refuse" for every rule that was set and never taken.
  std::vector<std::string> Unfired() const;

  // Texts written to the brim of their areas with no terminating zero.
  bool unterminated_texts = false;
  // List answers that state more entries than the record holds.
  bool excess_entries = false;
  // A query envelope answered with more bytes to copy back than the query holds.
  bool oversized_copy_back = false;

 private:
  static FaultRule Take(std::map<std::int64_t, FaultRule>& rules, std::int64_t key);
  std::map<std::int64_t, FaultRule> requests_;
  std::map<std::int64_t, FaultRule> queries_;
  Fault every_request_ = Fault::kNone;
};

}  // namespace roundup::host
