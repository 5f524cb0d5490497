// Records of the host's messages to the module, built at the offsets of their
// layouts, and readers for what the module answers into them. For integration
// tests and scenarios: emulator.Send(handle, number, record) sends any of them.
// Host emulator and its users only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "host/record_bytes.h"

namespace roundup::host::msg {

// A record of `size` bytes whose only payload is an int32 at 9 (call handles,
// kinds, modes, values) or none to be answered there (Boolean answers).
Record Int32(std::int32_t value, std::size_t size = 13);
Record Answer();
// A party letter at 9, answered as an int32 at 9 (0x30010, 0x30011).
Record Letter(char letter);
// Call event messages (0x30018, 0x30019, 0x3001B ... 0x3001E, 0x3002D, 0x30042).
Record Call(std::uint32_t call);
// 0x3001A: call handle and state.
Record CallState(std::uint32_t call, std::int32_t state);
// 0x30002: property `id` answered into a data area of `room` bytes.
Record GetProperty(std::int32_t id, std::int32_t room = 64);
// 0x30003: property `id` set from `data`.
Record SetProperty(std::int32_t id, std::string_view data);
// 0x30012, 0x3002A, 0x3002B.
Record TranslateNumber(std::string_view cp1251_number);
Record KindText(std::int32_t kind);
Record PartyText(std::int32_t kind, char letter);
// 0x3001F: the dial address list of a party.
Record DialAddresses(char letter);
// 0x30027, 0x30026.
Record TalkEnded(std::int32_t kind, std::uint8_t value);
// 0x30040.
Record UserConference(std::int32_t conference, std::uint8_t flag,
                      const std::vector<std::int32_t>& channels);
// Object messages 3, 4, 5.
Record MacroValue(std::uint32_t blank, std::string_view name, std::int32_t form_id,
                  std::uint16_t room = 256);
Record PrintForms(std::int32_t room_bytes);
Record MacroList(std::int32_t form_id, std::int32_t capacity);
// Window messages 0x50001 and 0x50004 with a stored field text (Windows-1251).
Record ShowStored(std::string_view cp1251_text);
Record DescribeStored(std::string_view cp1251_text);

// ---- reading answers ----------------------------------------------------------
std::int32_t AnswerInt(const Record& r);  // the int32 at 9
// The data a property message answered (room / length at 13, area at 21).
std::string PropertyData(const Record& r);
// Counted text answers of 0x30012 (at 74 and 139), 0x3002A (13), 0x3002B (14).
std::string CountedAt(const Record& r, std::size_t offset, std::size_t chars);
// A typed macro value, readable ("integer 4711", "text \"...\""), or nullopt.
std::optional<std::string> TypedValue(const Record& macro_value);
// The macro list text (zero-terminated in its area).
std::string MacroListText(const Record& r);
// The description of 0x50004.
std::string Description(const Record& r);

}  // namespace roundup::host::msg
