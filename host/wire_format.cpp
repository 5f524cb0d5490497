/*
 * Converts wire values to readable text and, for date-times and money, typed text back to values.
 * Money is a 64-bit integer of ten-thousandths in both directions. FormatTypedValue checks lengths
 * against its area and passes the data on to the other formatters.
 */
#include "host/wire_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "base/win1251.h"

namespace roundup::host {

std::string FormatDateTime(DateTime value) {
  if (value == 0) return "0 (not set)";
  // Kept apart because -1.0 is also used as a marker in date-time fields, and decoding it would
  // show a day in 1899.
  if (value == -1.0) return "-1.0";
  DateTimeFields f = DecodeDateTime(value);
  char buf[48];
  if (f.millisecond)
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", f.year, f.month, f.day,
                  f.hour, f.minute, f.second, f.millisecond);
  else
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", f.year, f.month, f.day,
                  f.hour, f.minute, f.second);
  return buf;
}

std::optional<DateTime> ParseDateTime(std::string_view text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  std::string t(text);
  int n = std::sscanf(t.c_str(), "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s);
  // Three numbers are a date, five add hours and minutes, six add seconds. Four would be an hour
  // without minutes and is refused. Parts not given stay 0, so a date alone means midnight.
  if (n != 3 && n != 5 && n != 6) return std::nullopt;
  return EncodeDateTime(y, mo, d, h, mi, s);
}

std::string FormatMoney(std::int64_t value) {
  char buf[48];
  std::int64_t whole = value / 10000;
  std::int64_t frac = std::llabs(value % 10000);
  // Division drops the sign when the whole part is 0, so it is added by hand: -5000 gives 0 and
  // 5000, printed as "-0.5000". For -125000 the whole part -12 carries it.
  std::snprintf(buf, sizeof buf, "%s%lld.%04lld", (value < 0 && whole == 0) ? "-" : "",
                static_cast<long long>(whole), static_cast<long long>(frac));
  return buf;
}

std::optional<std::int64_t> ParseMoney(std::string_view text) {
  std::string t(text);
  char* end = nullptr;
  // The end pointer shows whether the whole text was a number. The limit of 9.0e14 keeps the
  // product with 10000 at 9.0e18, within the int64 range.
  double v = std::strtod(t.c_str(), &end);
  // Not-a-number, infinities and amounts beyond the 64-bit fixed point are no amounts.
  if (t.empty() || *end != 0 || !std::isfinite(v) || std::fabs(v) > 9.0e14) return std::nullopt;
  // Rounds instead of truncating, since a decimal such as 12.34 has no exact double and its
  // product may fall just below the whole number.
  return static_cast<std::int64_t>(std::llround(v * 10000.0));
}

std::optional<std::string> FormatTypedValue(const RecordBytes& area) {
  if (!area.Fits(0, 3)) return std::nullopt;
  std::uint8_t kind = area.U8(0);
  std::uint16_t length = area.U16(1);
  // This check must come before the reads below, because the length is taken from the data itself.
  if (!area.Fits(3, length)) return "(length " + std::to_string(length) + " beyond the area)";
  switch (kind) {
    case 1: {
      auto bytes = area.Copy(3, length);
      return "text " + Quote(std::string(bytes.begin(), bytes.end()));
    }
    case 2:
      // Too short a length is reported as a byte count instead of reading past the value; extra
      // bytes are ignored.
      return length >= 4 ? "integer " + std::to_string(area.I32(3))
                         : "integer (" + std::to_string(length) + " bytes)";
    case 3:
      return length >= 8 ? "money " + FormatMoney(area.I64(3))
                         : "money (" + std::to_string(length) + " bytes)";
    case 5:
      return length >= 8 ? "date-time " + FormatDateTime(area.F64(3))
                         : "date-time (" + std::to_string(length) + " bytes)";
    default:
      return std::nullopt;
  }
}

std::string Quote(std::string_view cp1251) {
  std::string out = "\"";
  for (char c : cp1251) {
    // Where char is signed, Cyrillic bytes are negative and would pass the test for control bytes
    // below 0x20.
    auto b = static_cast<unsigned char>(c);
    if (b == '\r') out += "\\r";
    else if (b == '\n') out += "\\n";
    else if (b == '"') out += "\\\"";
    else if (b == '\\') out += "\\\\";
    else if (b < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", b);
      out += buf;
    } else {
      // Converting byte by byte works because Windows-1251 uses one byte per character.
      out += Cp1251ToUtf8(std::string_view(&c, 1));
    }
  }
  return out + "\"";
}

}  // namespace roundup::host
