/*
 * Classifies a switch channel by comparing a host attribute with fixed words, through one helper
 * that keeps no state, and lets an ended call's line go or stay by those answers.
 */
#include "services/channel_kinds.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include "base/win1251.h"
#include "frame/rmt_call.h"
#include "services/host_parameters.h"
#include "services/host_requests.h"

namespace roundup {
namespace {

bool AttributeIsOneOf(std::int32_t channel, std::int32_t attribute,
                      std::initializer_list<std::string_view> texts) {
  std::string text;
  if (!GetChannelAttribute(channel, attribute, text)) return false;
  // The match is exact, so a different case or a trailing space counts as another kind.
  for (std::string_view t : texts)
    if (text == t) return true;
  return false;
}

}  // namespace

bool IsTrunkChannel(std::int32_t channel) {
  return AttributeIsOneOf(channel, channel_attribute::kKind, {"ПА"_cp, "МГЛ"_cp, "АДАСЭ(д)"_cp});
}

bool IsSlmChannel(std::int32_t channel) {
  return AttributeIsOneOf(channel, channel_attribute::kKind, {"СЛМ"_cp});
}

bool IsOutgoingChannel(std::int32_t channel) {
  return AttributeIsOneOf(channel, channel_attribute::kDirection, {"исход"_cp});
}

void ApplyReleaseRule(tRMTCall& call, std::int32_t state, std::int32_t slm_parameter) {
  if (state != call_state::kReleased && state != call_state::kIdle) return;
  const std::int32_t channel = call.GetChannel();
  // An unanswered attribute reads as not trunk, not SLM and not outgoing, so a silent host leads
  // to release in both states.
  if (IsTrunkChannel(channel)) return;
  if (state == call_state::kReleased) {
    if (!IsSlmChannel(channel) || GetHostParam(slm_parameter, 0) != 0) call.ReleaseLine();
  } else if (!IsOutgoingChannel(channel)) {
    call.ReleaseLine();
  }
}

}  // namespace roundup
