// Amounts in stored field texts: value x10000 written with exactly five
// decimals and a point ("12.50000"), whatever the regional settings; reading
// also accepts a comma. Used by the standard blank's field store.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace roundup {

std::string WriteStoredAmount(std::int64_t ten_thousandths);
// Rounded to the nearest ten-thousandth (halves away from zero); nullopt for a
// text that is no decimal number or lies beyond what an amount can hold.
std::optional<std::int64_t> ReadStoredAmount(std::string_view text);

}  // namespace roundup
