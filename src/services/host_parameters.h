// The host's configuration parameters (request 5): integer and text parameters
// by id, each with the caller's default when the host does not answer.
// Anyone in the module may use it.
#pragma once

#include <cstdint>
#include <string>

namespace roundup {

namespace host_param {
inline constexpr std::int32_t kOperatorId = 1;
inline constexpr std::int32_t kCallingPartyValueB = 4;
inline constexpr std::int32_t kTimeWarningLead = 101;
inline constexpr std::int32_t kAutodialA = 102;
inline constexpr std::int32_t kAutodialB = 103;
inline constexpr std::int32_t kArchiveOnHangUpA = 104;
inline constexpr std::int32_t kTakeIncomingNumber = 105;
inline constexpr std::int32_t kReleaseRuleA = 108;
inline constexpr std::int32_t kReleaseRuleB = 109;
inline constexpr std::int32_t kTrunkPrefix = 111;
}  // namespace host_param

std::int32_t GetHostParam(std::int32_t id, std::int32_t fallback);
std::string GetHostParamText(std::int32_t id, const std::string& fallback);

}  // namespace roundup
