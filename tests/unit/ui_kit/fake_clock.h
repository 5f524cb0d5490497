// A replacement module clock for the kit's tests: time moves only when a test
// (or a modal driver) says so.
#pragma once

#include "base/date_time.h"
#include "platform/clock.h"
#include "platform/screen.h"

namespace roundup::kit::testing {

class FakeClock {
 public:
  FakeClock() : now_(*EncodeDateTime(2024, 3, 7, 10, 0, 0)) {
    platform::SetClock([this] { return now_; });
  }
  ~FakeClock() {
    platform::ResetClock();
    platform::ResetScreenMetrics();
  }
  FakeClock(const FakeClock&) = delete;
  FakeClock& operator=(const FakeClock&) = delete;

  void Advance(int milliseconds) { now_ = AddSeconds(now_, milliseconds / 1000.0); }
  auto Passer() {
    return [this](int ms) { Advance(ms); };
  }

 private:
  DateTime now_;
};

}  // namespace roundup::kit::testing
