// Reading a duration typed as minutes and seconds ("  5м.30с."), as the order
// windows' duration fields show it. Anyone in the module may use it.
#pragma once

#include <cstdint>
#include <string_view>

namespace roundup {

// Minutes before "м." and seconds before the following "с.", each trimmed,
// an empty number counting as 0: minutes x 60 + seconds. -1 when "м." or "с."
// is missing, a number is not a whole decimal number or is negative, or the
// total does not fit in 32 bits.
std::int32_t ParseMinSec(std::string_view text);

}  // namespace roundup
