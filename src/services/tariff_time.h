// The tariff server's two time grains: a service's times go out rounded down to
// the second, and questions of cost and duration are asked for the middle of
// their minute, so that every question within one minute is the same question.
// Used by the tariff session and services, and by blanks that key caches alike.
#pragma once

#include "base/date_time.h"

namespace roundup {

// The start of the second of t.
inline DateTime RoundToTariffSecond(DateTime t) { return TruncateToSecond(t); }

// The middle of the minute of t (hh:mm:30).
inline DateTime ReduceToTariffMinute(DateTime t) { return AddSeconds(TruncateToMinute(t), 30); }

}  // namespace roundup
