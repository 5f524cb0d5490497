#include "base/date_time.h"

#include <cmath>
#include <cstdio>

namespace roundup {
namespace {

// Days from 0001-01-01 to the given date (proleptic Gregorian).
int64_t DaysFromCivil(int y, int m, int d) {
  int64_t days = 0;
  int64_t yy = y - 1;
  days = yy * 365 + yy / 4 - yy / 100 + yy / 400;
  for (int k = 1; k < m; ++k) days += DaysInMonth(y, k);
  return days + d - 1;
}

const int64_t kEpochDays = DaysFromCivil(1899, 12, 30);

}  // namespace

bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return kDays[month - 1] + ((month == 2 && IsLeapYear(year)) ? 1 : 0);
}

std::optional<DateTime> EncodeDate(int year, int month, int day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, month))
    return std::nullopt;
  return static_cast<double>(DaysFromCivil(year, month, day) - kEpochDays);
}

std::optional<DateTime> EncodeTime(int hour, int minute, int second, int millisecond) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
      millisecond < 0 || millisecond > 999)
    return std::nullopt;
  double ms = ((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + millisecond;
  return ms / kMillisecondsPerDay;
}

std::optional<DateTime> EncodeDateTime(int year, int month, int day, int hour, int minute,
                                       int second, int millisecond) {
  auto d = EncodeDate(year, month, day);
  auto t = EncodeTime(hour, minute, second, millisecond);
  if (!d || !t) return std::nullopt;
  // Before the epoch the time of day counts away from zero, as the day count does.
  return *d >= 0 ? *d + *t : *d - *t;
}

DateTimeFields DecodeDateTime(DateTime value) {
  DateTimeFields f;
  if (!std::isfinite(value) || std::fabs(value) > 2958466.0) return f;
  // Work in whole milliseconds: the day and the time of day separately, so that
  // negative values keep their time of day as a positive fraction.
  double whole = std::trunc(value);
  double frac = std::fabs(value - whole);
  int64_t ms = static_cast<int64_t>(std::llround(frac * kMillisecondsPerDay));
  int64_t days = static_cast<int64_t>(whole);
  if (ms >= static_cast<int64_t>(kMillisecondsPerDay)) {
    ms -= static_cast<int64_t>(kMillisecondsPerDay);
    days += value >= 0 ? 1 : -1;
  }
  int64_t abs_days = days + kEpochDays;  // days since 0001-01-01
  f.day_of_week = static_cast<int>(((abs_days % 7) + 7 + 1) % 7) + 1;  // 0001-01-01 was a Monday
  // Civil date from the day number.
  int y = 1 + static_cast<int>(abs_days / 365.2425);
  while (y > 1 && DaysFromCivil(y, 1, 1) > abs_days) --y;
  while (DaysFromCivil(y + 1, 1, 1) <= abs_days) ++y;
  int64_t rest = abs_days - DaysFromCivil(y, 1, 1);
  int m = 1;
  while (m < 12 && rest >= DaysInMonth(y, m)) rest -= DaysInMonth(y, m++);
  f.year = y;
  f.month = m;
  f.day = static_cast<int>(rest) + 1;
  f.millisecond = static_cast<int>(ms % 1000);
  int64_t s = ms / 1000;
  f.second = static_cast<int>(s % 60);
  f.minute = static_cast<int>((s / 60) % 60);
  f.hour = static_cast<int>(s / 3600);
  return f;
}

DateTime DatePart(DateTime value) { return std::trunc(value); }

DateTime TimePart(DateTime value) { return std::fabs(value - std::trunc(value)); }

namespace {
DateTime TruncateTo(DateTime value, double unit_ms) {
  double whole = std::trunc(value);
  double frac = std::fabs(value - whole);
  // A hair of tolerance so that a value stored as 10:41:00 minus rounding noise stays 10:41.
  double ms = std::floor((frac * kMillisecondsPerDay + 0.5) / unit_ms) * unit_ms;
  double t = ms / kMillisecondsPerDay;
  return value >= 0 ? whole + t : whole - t;
}
}  // namespace

DateTime TruncateToSecond(DateTime value) { return TruncateTo(value, 1000.0); }
DateTime TruncateToMinute(DateTime value) { return TruncateTo(value, 60000.0); }

int64_t SecondsBetween(DateTime a, DateTime b) {
  return static_cast<int64_t>(std::llround((b - a) * 86400.0));
}

DateTime AddSeconds(DateTime value, double seconds) { return value + seconds / 86400.0; }

std::string ToStamp14(DateTime value) {
  if (value == 0) return {};
  DateTimeFields f = DecodeDateTime(value);
  // Every history entry and stored time passes through here: digits by hand for
  // the dates a stamp can hold, the general formatter for anything else.
  const int parts[6] = {f.year, f.month, f.day, f.hour, f.minute, f.second};
  bool plain = f.year >= 0 && f.year <= 9999;
  for (int k = 1; k < 6; ++k) plain = plain && parts[k] >= 0 && parts[k] <= 99;
  if (plain) {
    std::string out(14, '0');
    const int widths[6] = {4, 2, 2, 2, 2, 2};
    std::size_t end = 0;
    for (int k = 0; k < 6; ++k) {
      end += static_cast<std::size_t>(widths[k]);
      int v = parts[k];
      for (int j = 1; j <= widths[k]; ++j, v /= 10) out[end - static_cast<std::size_t>(j)] = static_cast<char>('0' + v % 10);
    }
    return out;
  }
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d%02d", f.year, f.month, f.day, f.hour,
                f.minute, f.second);
  return buf;
}

std::optional<DateTime> FromStamp14(std::string_view text) {
  if (text.size() != 14) return std::nullopt;
  int v[6] = {};
  const int widths[6] = {4, 2, 2, 2, 2, 2};
  std::size_t pos = 0;
  for (int k = 0; k < 6; ++k) {
    for (int j = 0; j < widths[k]; ++j) {
      char c = text[pos++];
      if (c < '0' || c > '9') return std::nullopt;
      v[k] = v[k] * 10 + (c - '0');
    }
  }
  return EncodeDateTime(v[0], v[1], v[2], v[3], v[4], v[5]);
}

}  // namespace roundup
