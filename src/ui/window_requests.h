// The order window's own questions to the host (handle 0): offering it a key
// and asking whether it lets the window come forward. Used by the order windows.
// Host's user-interface thread only.
#pragma once

#include <cstdint>

#include "roundup/plugin_abi.h"

namespace roundup {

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

}  // namespace roundup
