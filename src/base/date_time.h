// Day-count date-times: days since 30 December 1899 as a double, the fraction
// being the time of day in local time; 0 means "not set". This is the form of
// every date-time in records and in the module's fields. Anyone may use it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace roundup {

using DateTime = double;

struct DateTimeFields {
  int year = 1899;
  int month = 12;
  int day = 30;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
  int day_of_week = 0;  // 1 = Sunday ... 7 = Saturday
};

constexpr double kMillisecondsPerDay = 86400000.0;

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

// Valid calendar dates only (years 1..9999); nullopt otherwise.
std::optional<DateTime> EncodeDate(int year, int month, int day);
std::optional<DateTime> EncodeTime(int hour, int minute, int second, int millisecond = 0);
std::optional<DateTime> EncodeDateTime(int year, int month, int day, int hour, int minute,
                                       int second, int millisecond = 0);

// Splits a date-time into calendar fields; the time is rounded to the nearest
// millisecond first, so 0.99999999 days reads as 23:59:59.999 or the next day.
DateTimeFields DecodeDateTime(DateTime value);

// The date part (whole days) and time part of a date-time, negative days included.
DateTime DatePart(DateTime value);
DateTime TimePart(DateTime value);

// Whole seconds and minutes: round down to the start of the second / minute.
DateTime TruncateToSecond(DateTime value);
DateTime TruncateToMinute(DateTime value);

// Seconds between two date-times (b - a), rounded to the nearest second.
int64_t SecondsBetween(DateTime a, DateTime b);
DateTime AddSeconds(DateTime value, double seconds);

// The 14-digit stored form "YYYYMMDDHHNNSS". Zero formats as an empty text.
std::string ToStamp14(DateTime value);
// Parses exactly 14 digits of a valid date and time; nullopt for anything else.
std::optional<DateTime> FromStamp14(std::string_view text);

}  // namespace roundup
