// Readable forms of the values that travel on the wire: date-times, money,
// typed macro values, Windows-1251 texts. Used by the transcript and by the
// emulator's print engine. Host emulator only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/date_time.h"
#include "host/record_bytes.h"

namespace roundup::host {

// "2024-03-15 10:00:00" (milliseconds when not zero); "0" for an unset time.
std::string FormatDateTime(DateTime value);
// Parses "YYYY-MM-DD HH:MM:SS" or "YYYY-MM-DD HH:MM" or "YYYY-MM-DD".
std::optional<DateTime> ParseDateTime(std::string_view text);
// Fixed point times 10000 as "12.3400".
std::string FormatMoney(std::int64_t value);
// Parses "12.34" or "-5" into fixed point times 10000.
std::optional<std::int64_t> ParseMoney(std::string_view text);
// A typed value area (kind, length, data) read within `area`, as
// "integer 42", "text \"...\"", "money 1.5000", "date-time ..."; nullopt when
// the kind byte is not one the interface knows.
std::optional<std::string> FormatTypedValue(const RecordBytes& area);
// Windows-1251 text quoted for a UTF-8 terminal, control bytes escaped.
std::string Quote(std::string_view cp1251);

}  // namespace roundup::host
