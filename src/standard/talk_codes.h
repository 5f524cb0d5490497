// The codes of a talk's end that the order blanks give the tariff server and the
// calls: end codes of a leg, call states at the end and the kinds of the end the
// host reports. Used by the standard blank and its descendants.
#pragma once

#include <cstdint>

namespace roundup {

// End codes of a party's service.
inline constexpr std::int32_t kEndCodeTalkStarted = 9;
inline constexpr std::int32_t kEndCodeTalkEnded = 8;

// Call states the blank gives when the talk ends.
inline constexpr std::int32_t kCallStateTalkEnded = 4;
inline constexpr std::int32_t kCallStateLimitReached = 9;

// Kinds of the end of a talk.
inline constexpr std::int32_t kTalkEndedByHost = 1;
inline constexpr std::int32_t kTalkEndedQuietly = 2;
inline constexpr std::int32_t kTalkEndedAtLimit = 3;

}  // namespace roundup
