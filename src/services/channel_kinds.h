// The kinds of a switch channel that decide whether a blank releases a call's
// line: trunk, SLM and outgoing channels, read from the host's channel
// attributes. Each answers false when the host does not answer. Host's
// user-interface thread only; anyone in the module may use it.
#pragma once

#include <cstdint>

namespace roundup {

// Attribute 2 is "ПА", "МГЛ" or "АДАСЭ(д)".
bool IsTrunkChannel(std::int32_t channel);
// Attribute 2 is "СЛМ".
bool IsSlmChannel(std::int32_t channel);
// Attribute 3 is "исход".
bool IsOutgoingChannel(std::int32_t channel);

}  // namespace roundup
