/*
 * Steps the emulator's clock in whole milliseconds and reads the real local time as a day count.
 */
#include "host/host_clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace roundup::host {

void HostClock::Advance(double seconds) {
  // Rounds to the nearest millisecond: 0.0004 seconds adds nothing, yet a listener is still
  // called.
  elapsed_ms_ += std::llround(seconds * 1000.0);
  Changed();
}

DateTime HostClock::SystemNow() {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t secs = system_clock::to_time_t(now);
  auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &secs);
#else
  localtime_r(&secs, &local);
#endif
  // tm_sec can be 60 in a leap second, so it is held at 59.
  auto value = EncodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                              local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec,
                              static_cast<int>(ms));
  return value.value_or(0.0);
}

}  // namespace roundup::host
