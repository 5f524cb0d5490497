// The module's clock: the one place where the module reads the current local
// date-time. Tests replace it in-process; black-box runs fix the time with
// faketime. Used by every area of the module; not thread-safe to replace while
// another thread reads it (tests replace it before driving the module).
#pragma once

#include <functional>

#include "base/date_time.h"

namespace roundup::platform {

// The current local date-time (day count, millisecond resolution).
DateTime Now();

// Replaces the clock until ResetClock(); an empty function restores the system clock.
void SetClock(std::function<DateTime()> clock);
void ResetClock();

// The system's own local date-time, whatever clock is set.
DateTime SystemNow();

}  // namespace roundup::platform
