#include "host/reentry_plan.h"

#include <algorithm>

namespace roundup::host {

void ReentryPlan::Add(ReentryRule rule) { rules_.push_back(Pending{std::move(rule), 0}); }

std::vector<ReentryRule> ReentryPlan::Take(std::uint32_t request,
                                           std::optional<std::int32_t> query) {
  std::vector<ReentryRule> due;
  for (Pending& p : rules_) {
    if (p.rule.request != request) continue;
    if (p.rule.query && p.rule.query != query) continue;
    ++p.seen;
    if (p.rule.nth == 0 || p.seen == p.rule.nth) due.push_back(p.rule);
  }
  std::erase_if(rules_, [](const Pending& p) { return p.rule.nth > 0 && p.seen >= p.rule.nth; });
  return due;
}

}  // namespace roundup::host
