/*
 * Keeps one fault rule per request number or query code and counts its uses. Setting a rule again
 * replaces the old one with its counts; taking it uses it up, and the rules never taken can be
 * listed afterwards.
 */
#include "host/fault_plan.h"

#include <cstdio>

namespace roundup::host {

void FaultPlan::OnRequest(std::uint32_t number, Fault fault, int times) {
  requests_[number] = FaultRule{fault, times, 1, 3};
}

void FaultPlan::OnQuery(std::int32_t code, Fault fault, int times, std::int32_t status,
                        std::int32_t result) {
  queries_[code] = FaultRule{fault, times, status, result};
}

void FaultPlan::Clear() {
  requests_.clear();
  queries_.clear();
  every_request_ = Fault::kNone;
  unterminated_texts = excess_entries = oversized_copy_back = false;
}

FaultRule FaultPlan::Take(std::map<std::int64_t, FaultRule>& rules, std::int64_t key) {
  auto it = rules.find(key);
  // A used-up rule stays in the map, so its fired count survives: with times 2, the third take
  // gets kNone.
  if (it == rules.end() || it->second.remaining == 0) return FaultRule{};
  FaultRule rule = it->second;
  // A negative count is never lowered, so -1 lasts for ever.
  if (it->second.remaining > 0) --it->second.remaining;
  ++it->second.fired;
  return rule;
}

FaultRule FaultPlan::TakeRequest(std::uint32_t number) {
  FaultRule rule = Take(requests_, number);
  // A spent rule also reads as kNone here, so the general fault then applies; its uses are not
  // counted.
  if (rule.fault == Fault::kNone && every_request_ != Fault::kNone)
    rule.fault = every_request_;
  return rule;
}

FaultRule FaultPlan::TakeQuery(std::int32_t code) { return Take(queries_, code); }

std::vector<std::string> FaultPlan::Unfired() const {
  auto name = [](Fault f) {
    return f == Fault::kRefuse ? "refuse" : f == Fault::kRaise ? "raise" : "fail";
  };
  std::vector<std::string> out;
  for (const auto& [number, rule] : requests_)
    if (rule.fired == 0 && rule.fault != Fault::kNone) {
      char text[32];
      std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(number));
      out.push_back(std::string("request ") + text + " " + name(rule.fault));
    }
  for (const auto& [code, rule] : queries_)
    if (rule.fired == 0 && rule.fault != Fault::kNone)
      out.push_back("query " + std::to_string(code) + " " + name(rule.fault));
  return out;
}

}  // namespace roundup::host
