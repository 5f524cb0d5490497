// The kinds of a switch channel that decide whether a blank releases a call's
// line: trunk, SLM and outgoing channels, read from the host's channel
// attributes. Each answers false when the host does not answer. The release
// rule built on them serves every blank. Host's user-interface thread only;
// anyone in the module may use it.
#pragma once

#include <cstdint>

namespace roundup {

class tRMTCall;

// Call states that end a call.
namespace call_state {
inline constexpr std::int32_t kIdle = 0;
inline constexpr std::int32_t kReleased = 11;
}  // namespace call_state

// Attribute 2 is "ПА", "МГЛ" or "АДАСЭ(д)".
bool IsTrunkChannel(std::int32_t channel);
// Attribute 2 is "СЛМ".
bool IsSlmChannel(std::int32_t channel);
// Attribute 3 is "исход".
bool IsOutgoingChannel(std::int32_t channel);

// The line of a call that ended in `state` is let go unless its channel is a
// trunk: in state 11 unless it is an SLM channel and the host's integer
// parameter `slm_parameter` is 0 (its default), in state 0 unless the channel is
// an outgoing one; in any other state it is kept.
void ApplyReleaseRule(tRMTCall& call, std::int32_t state, std::int32_t slm_parameter);

}  // namespace roundup
