// Module-wide questions to the host (handle 0): the order window's keys and
// activation, the operator's current session, channel attributes and the number
// check. Each answers its fixed default when the host does not serve it.
// Host's user-interface thread only; anyone in the module may use it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "roundup/plugin_abi.h"

namespace roundup {

class tRMTSession;

// Bits of the shift state handed over with a key.
namespace shift_state {
inline constexpr std::int32_t kShift = PT_SHIFT_SHIFT;
inline constexpr std::int32_t kAlt = PT_SHIFT_ALT;
inline constexpr std::int32_t kCtrl = PT_SHIFT_CTRL;
inline constexpr std::int32_t kLeftButton = PT_SHIFT_LEFT_BUTTON;
inline constexpr std::int32_t kRightButton = PT_SHIFT_RIGHT_BUTTON;
inline constexpr std::int32_t kMiddleButton = PT_SHIFT_MIDDLE_BUTTON;
inline constexpr std::int32_t kDoubleClick = PT_SHIFT_DOUBLE_CLICK;
}  // namespace shift_state

// Offers a key to the host (request 1). When the host serves the request the key
// code takes whatever the host made of it, and the answer says whether the host
// handled the key; otherwise false with the key code unchanged.
bool SendKey(std::uint16_t& key_code, std::int32_t shift);

// Not 0 when the host wants the order window to stay behind (request 2); 0 when
// the host does not answer.
std::int32_t IsActivationVetoed();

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
