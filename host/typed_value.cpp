/*
 * Reads a scenario value by its prefix and hands the rest to a parser, giving either raw record
 * bytes or stored-field text. Both functions clear the error first, so a null result from
 * PropertyValueBytes with the error still empty means that no known prefix was found. No state is
 * kept between calls.
 */
#include "host/typed_value.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "base/date_time.h"
#include "base/win1251.h"
#include "host/scenario_player.h"
#include "host/wire_format.h"

namespace roundup::host {
namespace {

bool HasPrefix(const std::string& value, const char* prefix) { return value.rfind(prefix, 0) == 0; }

template <typename T>
std::string BytesOf(T v) {
  std::string out(sizeof v, '\0');
  std::memcpy(out.data(), &v, sizeof v);
  return out;
}

std::optional<std::int32_t> Int32(const std::string& word) {
  auto n = ParseNumber(word);
  // The range is checked before the cast, because narrowing first would turn a number that is too
  // large into a different valid one.
  if (!n || *n < INT32_MIN || *n > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(*n);
}

}  // namespace

std::optional<std::string> PropertyValueBytes(const std::string& value, std::string* error) {
  error->clear();
  if (HasPrefix(value, "int:")) {
    if (auto n = Int32(value.substr(4))) return BytesOf(*n);
    *error = "\"" + value + "\" is no 32-bit integer";
  } else if (HasPrefix(value, "time:")) {
    if (auto t = ParseDateTime(value.substr(5))) return BytesOf(*t);
    *error = "\"" + value + "\" is no date-time";
  } else if (HasPrefix(value, "money:")) {
    // The fixed-point amount becomes a double in currency units: "money:12.50" parses to 125000
    // and is stored as 12.5.
    if (auto m = ParseMoney(value.substr(6))) return BytesOf(static_cast<double>(*m) / 10000.0);
    *error = "\"" + value + "\" is no amount";
  } else if (HasPrefix(value, "text:")) {
    return Utf8ToCp1251(value.substr(5)) + std::string(1, '\0');
  } else if (HasPrefix(value, "party:")) {
    std::string rest = value.substr(6);
    auto comma = rest.find(',');
    auto seconds = comma == std::string::npos ? std::nullopt : Int32(rest.substr(0, comma));
    // Exactly one byte must follow the comma: "90,A" has its comma at 2 and size 4, and gives five
    // bytes. Without a comma seconds is empty, so the sum with npos is not evaluated.
    if (seconds && rest.size() == comma + 2) return BytesOf(*seconds) + rest.substr(comma + 1);
    *error = "\"" + value + "\" is not party:SECONDS,LETTER";
  }
  return std::nullopt;
}

std::optional<std::string> StoredFieldValue(const std::string& value, std::string* error) {
  error->clear();
  if (HasPrefix(value, "int:")) {
    if (auto n = Int32(value.substr(4))) return std::to_string(*n);
    *error = "\"" + value + "\" is no 32-bit integer";
  } else if (HasPrefix(value, "time:")) {
    if (auto t = ParseDateTime(value.substr(5))) return ToStamp14(*t);
    *error = "\"" + value + "\" is no date-time";
  } else if (HasPrefix(value, "money:")) {
    if (auto m = ParseMoney(value.substr(6))) {
      char text[48];
      std::snprintf(text, sizeof text, "%.5f", static_cast<double>(*m) / 10000.0);
      return std::string(text);
    }
    *error = "\"" + value + "\" is no amount";
  } else {
    // An unprefixed value is accepted as it stands, and "party:" has no meaning here, so it stays
    // in the text.
    std::string text = HasPrefix(value, "text:") ? value.substr(5) : value;
    // Stored fields are lines joined by CR LF, so a break inside a value would start another line.
    if (text.find_first_of("\r\n") == std::string::npos) return text;
    *error = "a stored field holds no line break";
  }
  return std::nullopt;
}

}  // namespace roundup::host
