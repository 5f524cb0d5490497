// Values typed in scenarios: "int:N", "time:YYYY-MM-DD HH:MM:SS", "money:12.50",
// "text:TEXT" and "party:SECONDS,LETTER", turned into a property's data bytes
// or into a stored field's text as the module writes it. Used by the scenario
// checker and player; host emulator only.
#pragma once

#include <optional>
#include <string>

namespace roundup::host {

// The data area of a property value (int32, 8-byte date-time, 8-byte amount,
// Windows-1251 text and its zero, int32 seconds and a letter); nullopt when
// `value` has no type prefix, with `error` set when it has one but does not
// read as that type.
std::optional<std::string> PropertyValueBytes(const std::string& value, std::string* error);

// A stored field's value (UTF-8): integers in decimal, date-times as 14
// digits, amounts with five decimals, anything else as the text itself;
// nullopt with `error` when a typed value does not read or a text holds a
// line break.
std::optional<std::string> StoredFieldValue(const std::string& value, std::string* error);

}  // namespace roundup::host
