// The emulator's own notion of the time: what the host answers for order
// times, call times and host times, and what the tariff server counts talk
// with. It starts at the exchange description's clock (or the real time) and
// moves only when a test or a scenario says so. It cannot move the module's
// clock, which the module reads in its own process: a separate roundup-host
// run moves both together under faketime. Host emulator only.
#pragma once

#include <cstdint>
#include <functional>

#include "base/date_time.h"

namespace roundup::host {

class HostClock {
 public:
  // The real local time, to the millisecond.
  static DateTime SystemNow();

  // The time is kept as a starting point and whole milliseconds since it, so
  // that a long run of small steps lands exactly where one big step would:
  // adding a day fraction per step lets the rounding of each add pile up.
  DateTime now() const { return origin_ + static_cast<double>(elapsed_ms_) / kMillisecondsPerDay; }
  void Set(DateTime value) {
    origin_ = value;
    elapsed_ms_ = 0;
    Changed();
  }
  // Moves on by `seconds`, to the millisecond.
  void Advance(double seconds);
  // Called after every change (roundup-host moves the module's faked clock).
  void OnChange(std::function<void(DateTime)> listener) { on_change_ = std::move(listener); }

 private:
  void Changed() {
    if (on_change_) on_change_(now());
  }
  DateTime origin_ = 0;
  std::int64_t elapsed_ms_ = 0;
  std::function<void(DateTime)> on_change_;
};

}  // namespace roundup::host
