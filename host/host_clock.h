// The emulator's own notion of the time: what the host answers for order
// times, call times and host times, and what the tariff server counts talk
// with. It starts at the exchange description's clock (or the real time) and
// moves only when a test or a scenario says so. It cannot move the module's
// clock, which the module reads in its own process: a separate roundup-host
// run moves both together under faketime. Host emulator only.
#pragma once

#include <functional>

#include "base/date_time.h"

namespace roundup::host {

class HostClock {
 public:
  // The real local time, to the millisecond.
  static DateTime SystemNow();

  DateTime now() const { return now_; }
  void Set(DateTime value) {
    now_ = value;
    if (on_change_) on_change_(now_);
  }
  void Advance(double seconds) { Set(AddSeconds(now_, seconds)); }
  // Called after every change (roundup-host moves the module's faked clock).
  void OnChange(std::function<void(DateTime)> listener) { on_change_ = std::move(listener); }

 private:
  DateTime now_ = 0;
  std::function<void(DateTime)> on_change_;
};

}  // namespace roundup::host
