/*
 * Builds re-entry rules and picks the ones that fire at a given request. ReleaseInside and
 * SendInside wrap a target and an emulator call into a rule, Add stores it with its own count, and
 * Take counts a request against the stored rules and hands back those due. The caller runs the
 * returned actions.
 */
#include "host/reentry_plan.h"

#include <algorithm>

#include "host/catalog.h"
#include "host/emulator.h"

namespace roundup::host {

std::uintptr_t ReentryTarget::Resolve(const Emulator& emulator,
                                      const RequestContext& request) const {
  switch (kind) {
    case Kind::kRequestObject: return emulator.RequestObject(request);
    case Kind::kWindowBlank: return emulator.window_blank();
    case Kind::kHandle: break;
  }
  return handle;
}

std::string ReentryTarget::Describe() const {
  switch (kind) {
    case Kind::kRequestObject: return "the request's object";
    case Kind::kWindowBlank: return "the window's blank";
    case Kind::kHandle: break;
  }
  return "handle " + std::to_string(handle);
}

ReentryRule ReleaseInside(std::uint32_t request, int nth, ReentryTarget target) {
  // The label is written now, but the target is resolved only when the action runs, against the
  // request then outstanding.
  return ReentryRule{request, std::nullopt, nth, "release " + target.Describe(),
                     [target](Emulator& emu, const RequestContext& r) {
                       emu.Release(target.Resolve(emu, r));
                     }};
}

ReentryRule SendInside(std::uint32_t request, int nth, ReentryTarget target,
                       std::uint32_t message, std::optional<Record> record) {
  return ReentryRule{request, std::nullopt, nth,
                     "send " + MessageLabel(message) + " to " + target.Describe(),
                     [target, message, record](Emulator& emu, const RequestContext& r) {
                       std::uintptr_t handle = target.Resolve(emu, r);
                       if (!record) {
                         emu.SendWithoutRecord(handle, message);
                         return;
                       }
                       // A rule with nth 0 can fire repeatedly, so each firing sends its own copy
                       // and starts from the same record.
                       Record copy = *record;
                       emu.Send(handle, message, copy);
                     }};
}

void ReentryPlan::Add(ReentryRule rule) { rules_.push_back(Pending{std::move(rule), 0}); }

std::vector<ReentryRule> ReentryPlan::Take(std::uint32_t request,
                                           std::optional<std::int32_t> query) {
  std::vector<ReentryRule> due;
  for (Pending& p : rules_) {
    if (p.rule.request != request) continue;
    // A rule without a code takes any query; one with a code never matches a request that carries
    // none.
    if (p.rule.query && p.rule.query != query) continue;
    ++p.seen;
    if (p.rule.nth == 0 || p.seen == p.rule.nth) due.push_back(p.rule);
  }
  // With nth 2 the first match leaves seen at 1 and keeps the rule; the second returns it and
  // drops it here. The returned rules are copies, so erasing does not touch them.
  std::erase_if(rules_, [](const Pending& p) { return p.rule.nth > 0 && p.seen >= p.rule.nth; });
  return due;
}

}  // namespace roundup::host
