// The only path from the module to the host: numbered requests through the
// host's callback, and the query envelope (request 0x50001) that carries tariff
// and directory queries. Synchronous, on the host's user-interface thread; the
// host may send messages to the module while a request is outstanding.
#pragma once

#include <cstdint>
#include <string>

#include "frame/internal_class.h"
#include "frame/message_record.h"

namespace roundup {

// Result 10 and false without a callback; result 1 and false when the callback
// raises; otherwise the callback's answer (its lowest byte).
bool CallHost(HostHandle handle, std::uint32_t request, void* record, ResultCode* result);

// Query record header (offsets from the query record's first byte).
namespace query {
inline constexpr std::size_t kSize = PT_QRY_SIZE;
inline constexpr std::size_t kCode = PT_QRY_CODE;
inline constexpr std::size_t kLimit = PT_QRY_LIMIT;
inline constexpr std::size_t kKeyLow = PT_QRY_KEY_LOW;
inline constexpr std::size_t kKeyHigh = PT_QRY_KEY_HIGH;
inline constexpr std::size_t kStatus = PT_QRY_STATUS;
inline constexpr std::size_t kResult = PT_QRY_RESULT;
inline constexpr std::size_t kPayload = PT_QRY_PAYLOAD;
inline constexpr std::uint32_t kHeaderSize = PT_QRY_HEADER_SIZE;
inline constexpr std::int32_t kNoLimit = 2147483647;
}  // namespace query

// Zero-fills the query record and writes its size; nothing for a null record.
void ClearQuery(void* query_record, std::uint32_t size);

// 0 (status 0) when the record exists and holds at least `minimum` bytes;
// 1 (status 4) otherwise; 3 (status 1) when the record can't be read.
std::int32_t CheckQuery(const void* query_record, std::uint32_t minimum, std::int32_t* status);

// Sends the query inside a 0x50001 envelope and copies the answer back, never
// more than the query record holds. Answers the host's result (0 = success),
// 3 with status 1 when the host did not serve the request.
std::int32_t HostQuery(std::int32_t code, void* query_record, std::int32_t limit,
                       std::int32_t key_low, std::int32_t key_high, std::int32_t* status);

// The host's text for a tariff error (request 0x50002); empty when it doesn't answer.
// Within one message a text the host gave is not asked again until a request acts.
std::string GetHostErrorText(std::int32_t tariff_group, std::int32_t error_code);
// Forgets those texts (start-up and shut-down: the next host may have others).
void ForgetHostErrorTexts();

}  // namespace roundup
