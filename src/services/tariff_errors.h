// Tariff errors: a tariff group and an error code, worded by the host (request
// 0x50002), never by the module. Also the statuses the module itself gives a
// tariff question, and the class/code split the credit session reads them by.
// Used by the tariff sessions and by blanks that show why the server refused.
#pragma once

#include <cstdint>
#include <string>

namespace roundup {

namespace tariff_status {
inline constexpr std::int32_t kOk = 0;
// The host did not answer the query, or raised while answering it.
inline constexpr std::int32_t kNoAnswer = 1;
// The query record was shorter than its header.
inline constexpr std::int32_t kRecordTooShort = 4;
// A credit session without tariff key was asked to authorise.
inline constexpr std::int32_t kNoTariffKey = 0x03000100;

// A status is a class in its top 8 bits and a code in its low 24 bits.
inline constexpr std::uint32_t kClassMask = 0xFF000000u;
inline constexpr std::uint32_t kCodeMask = 0x00FFFFFFu;
inline constexpr std::uint32_t kAccountClass = 0x03000000u;
inline constexpr std::uint32_t kServerClass = 0xFF000000u;

inline std::uint32_t ClassOf(std::int32_t status) {
  return static_cast<std::uint32_t>(status) & kClassMask;
}
inline std::uint32_t CodeOf(std::int32_t status) {
  return static_cast<std::uint32_t>(status) & kCodeMask;
}
}  // namespace tariff_status

// The host's text for the error; empty for code 0 (no error, nothing asked) and
// when the host does not answer.
std::string TariffErrorText(std::int32_t tariff_group, std::int32_t error_code);

}  // namespace roundup
