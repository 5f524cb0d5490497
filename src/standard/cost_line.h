// The cost line of the standard order window: what the order will cost the
// called party alone and with the calling party, and the longest talk the
// money allows. For the standard window and its descendants.
#pragma once

#include <cstdint>
#include <string>

#include "blank/rmt_blank.h"

namespace roundup {

// An amount with two decimals.
std::string AmountText(Money amount);
// As AmountText; "???" for a negative one (no price).
std::string CostText(Money amount);
// " Стоим.заказа: " followed by "B/A+B (currency). " when the two costs
// differ, else "B (currency). "; the currency is shown only when a cost is known.
std::string OrderCostLine(Money cost_b, Money cost_ab, const std::string& currency);
// " Макс.длит.: " followed by the minutes and seconds, or "неогр." for an
// unlimited talk; a negative number of seconds counts as 0.
std::string MaxDurationLine(std::int32_t seconds);

}  // namespace roundup
