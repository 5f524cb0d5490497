#include <gtest/gtest.h>

#include "base/date_time.h"
#include "services/tariff_time.h"

namespace roundup {
namespace {

DateTime Day(int seconds, int ms = 0) {
  return *EncodeDateTime(2024, 5, 1, 0, 0, 0) + (seconds * 1000.0 + ms) / kMillisecondsPerDay;
}

// Whole seconds are not exact in a day count; taken literally, floor(t x 86400)
// drops a second for a good part of them. No second of the day may be lost.
TEST(TariffTime, EverySecondOfTheDayRoundsToItself) {
  for (int s = 0; s < 86400; ++s) {
    ASSERT_EQ(RoundToTariffSecond(Day(s)), RoundToTariffSecond(Day(s, 999))) << s;
    ASSERT_EQ(DecodeDateTime(RoundToTariffSecond(Day(s, 999))).second, s % 60) << s;
  }
}

TEST(TariffTime, EveryMinuteReducesToItsMiddle) {
  for (int m = 0; m < 1440; ++m) {
    const DateTime middle = ReduceToTariffMinute(Day(m * 60));
    ASSERT_EQ(ReduceToTariffMinute(Day(m * 60 + 59, 999)), middle) << m;
    ASSERT_EQ(ReduceToTariffMinute(middle), middle) << m;
    const DateTimeFields f = DecodeDateTime(middle);
    ASSERT_EQ(f.hour * 60 + f.minute, m);
    ASSERT_EQ(f.second, 30);
  }
}

}  // namespace
}  // namespace roundup
