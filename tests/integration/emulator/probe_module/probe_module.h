// Messages of the stand-in module that the emulator's tests load. Shared by
// the stand-in and the tests only.
#pragma once

#include <cstdint>

namespace probe {

// Forward a request to the host. Record: 9 request number, 13 handle,
// 17 length of the request record (0: send none), 21 the request record.
// Answers the callback's answer; result code = the code the host wrote, or
// kRaised when the callback threw.
inline constexpr std::uint32_t kForward = 0x7F0001;
inline constexpr std::uint32_t kForwardNumber = 9;
inline constexpr std::uint32_t kForwardHandle = 13;
inline constexpr std::uint32_t kForwardLength = 17;
inline constexpr std::uint32_t kForwardRecord = 21;
inline constexpr std::int32_t kRaised = -77;

// Write the nesting depth of this message (1 at the top) at 9.
inline constexpr std::uint32_t kDepth = 0x7F0002;

// A conference stand-in for the talk: record 9 a party letter, 13 the
// longest talk (property 18) the stand-in answers for it from now on, its
// seconds set back to 0. Once any limit is set the stand-in is ready to talk
// (0x3000F, 0x30020 answer true), its party letters (property 7) are A and
// the letters given a limit, and it keeps each party's seconds (property 17)
// as the host sets them.
inline constexpr std::uint32_t kPartyLimit = 0x7F0003;

// Object message 6 as a module serves it: -1 at 9.
inline constexpr std::uint32_t kClassValue = 6;

inline constexpr std::int32_t kKindCode = 14;

}  // namespace probe
