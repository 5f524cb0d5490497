/*
 * Pins dates as day numbers counted from 30 December 1899, through encoding, decoding, cutting to
 * the minute and a 14-digit text form. Encoders and the stamp reader answer an empty optional for
 * impossible input, so the tests dereference only results they expect to exist.
 */
#include "base/date_time.h"

#include <gtest/gtest.h>

namespace roundup {
namespace {

TEST(DateTime, EncodesKnownDayCounts) {
  EXPECT_EQ(*EncodeDate(1899, 12, 30), 0.0);
  EXPECT_EQ(*EncodeDate(1900, 1, 1), 2.0);
  EXPECT_EQ(*EncodeDate(2024, 3, 7), 45358.0);
  EXPECT_FALSE(EncodeDate(2023, 2, 29));
  EXPECT_TRUE(EncodeDate(2024, 2, 29));
  EXPECT_FALSE(EncodeTime(24, 0, 0));
}

TEST(DateTime, DecodesFieldsAndWeekday) {
  DateTime v = *EncodeDateTime(2024, 3, 7, 14, 5, 9, 250);
  DateTimeFields f = DecodeDateTime(v);
  EXPECT_EQ(f.year, 2024);
  EXPECT_EQ(f.month, 3);
  EXPECT_EQ(f.day, 7);
  EXPECT_EQ(f.hour, 14);
  EXPECT_EQ(f.minute, 5);
  EXPECT_EQ(f.second, 9);
  EXPECT_EQ(f.millisecond, 250);
  // Counting from Sunday as 1 puts Thursday at 5.
  EXPECT_EQ(f.day_of_week, 5);  // Thursday
}

TEST(DateTime, LastMillisecondOfTheDayStaysOnItsDay) {
  DateTime v = *EncodeDateTime(2024, 12, 31, 23, 59, 59, 999);
  DateTimeFields f = DecodeDateTime(v);
  EXPECT_EQ(f.day, 31);
  EXPECT_EQ(f.hour, 23);
  EXPECT_EQ(f.millisecond, 999);
}

TEST(DateTime, TruncatesToTheMinute) {
  DateTime v = *EncodeDateTime(2024, 5, 1, 10, 41, 59, 900);
  EXPECT_EQ(ToStamp14(TruncateToMinute(v)), "20240501104100");
}

TEST(DateTime, Stamp14RoundTripsAndRejectsGarbage) {
  DateTime v = *EncodeDateTime(2001, 2, 3, 4, 5, 6);
  EXPECT_EQ(ToStamp14(v), "20010203040506");
  EXPECT_EQ(*FromStamp14("20010203040506"), v);
  // Zero gives empty text, which FromStamp14 refuses below, so it does not round-trip.
  EXPECT_EQ(ToStamp14(0.0), "");
  // In turn: empty, 13 characters, 15 characters, a letter, 31 February, month 13, hour 25.
  for (const char* bad : {"", "2001020304050", "200102030405067", "2001023104050x",
                          "20010231040506", "20011303040506", "20010203250506"})
    EXPECT_FALSE(FromStamp14(bad)) << bad;
}

}  // namespace
}  // namespace roundup
