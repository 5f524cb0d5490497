// Module-wide questions to the host (handle 0): the operator's current session,
// channel attributes and the number check. Each answers its fixed default when the host does not serve it.
// Host's user-interface thread only; anyone in the module may use it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "roundup/plugin_abi.h"

namespace roundup {

class tRMTSession;

// The operator's current session as a registry proxy (request 3); none when the
// host does not answer, names no session, or there is no registry.
tRMTSession* GetCurrentSession();

// Channel attributes asked by the call handling.
namespace channel_attribute {
inline constexpr std::int32_t kKind = 2;       // "ПА", "МГЛ", "АДАСЭ(д)", "СЛМ", ...
inline constexpr std::int32_t kDirection = 3;  // "исход" for an outgoing channel
}  // namespace channel_attribute

// An attribute text of a channel (request 4). False with an empty text when the
// host does not answer.
bool GetChannelAttribute(std::int32_t channel, std::int32_t attribute, std::string& text);

// The host's check of a number (request 12): its answer, -1 when it does not answer.
// The number travels cut to 64 characters.
std::int32_t CheckNumber(std::string_view number);

}  // namespace roundup
