/*
 * Gives the time from a replaceable function, or from the system while that function is empty.
 */
#include "platform/clock.h"

namespace roundup::platform {
namespace {
// Built on first use, so initialisation order does not matter.
std::function<DateTime()>& ClockOverride() {
  static std::function<DateTime()> clock;
  return clock;
}
}  // namespace

DateTime Now() {
  auto& clock = ClockOverride();
  return clock ? clock() : SystemNow();
}

void SetClock(std::function<DateTime()> clock) { ClockOverride() = std::move(clock); }

void ResetClock() { ClockOverride() = nullptr; }

}  // namespace roundup::platform
