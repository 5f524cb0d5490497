// Writing a macro's typed value into the area the print engine reserved in its
// record: kind byte, 16-bit room in / count out, then the data cut to the room.
// Used by the blanks' GetMacroValue; a null area is ignored.
#pragma once

#include <cstdint>
#include <string>

#include "base/date_time.h"
#include "blank/rmt_blank.h"

namespace roundup {

namespace typed_kind {
inline constexpr std::uint8_t kText = 1;
inline constexpr std::uint8_t kInteger = 2;
inline constexpr std::uint8_t kMoney = 3;
inline constexpr std::uint8_t kDateTime = 5;
}  // namespace typed_kind

void WriteTypedValue(TypedValueArea* area, std::uint8_t kind, const void* bytes,
                     std::size_t size);
void TypedText(TypedValueArea* area, const std::string& text);
void TypedInteger(TypedValueArea* area, std::int32_t value);
// Value times 10000, 8 bytes.
void TypedMoney(TypedValueArea* area, Money value);
void TypedDateTime(TypedValueArea* area, DateTime value);

}  // namespace roundup
