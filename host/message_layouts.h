// The records of the host's messages to the module, field by field: what the
// host fills before the call and what the module answers into them. The
// message builders take their offsets from here; the transcript decodes
// messages with the same fields. Host emulator only.
#pragma once

#include "host/layout.h"

namespace roundup::host::ms {

using K = FieldKind;
using D = Dir;

inline constexpr Field kValueOut{9, K::kI32, 4, "answer", D::kAnswer};
inline constexpr Field kValueIn{9, K::kI32, 4, "value", D::kAsk};
inline constexpr Field kCallIn{9, K::kHandle, 4, "call", D::kAsk};
inline constexpr Field kLetterIn{9, K::kLetter, 1, "party letter", D::kAsk};
inline constexpr Field kByteIn{9, K::kByte, 1, "value", D::kAsk};

// 2: create a blank.
namespace create_blank {
inline constexpr std::uint32_t kMinimum = 37;
inline constexpr Field kHostHandle{9, K::kHandle, 4, "host handle", D::kAsk};
inline constexpr Field kSession{13, K::kHandle, 4, "session", D::kAsk};
inline constexpr Field kKeyLow{17, K::kI32, 4, "key low", D::kAsk};
inline constexpr Field kKeyHigh{21, K::kI32, 4, "key high", D::kAsk};
inline constexpr Field kData{25, K::kAreaText, 0, "stored data", D::kAsk, 29};
inline constexpr Field kDataOffset{29, K::kI32, 4, "data offset", D::kAsk};
inline constexpr Field kBlank{33, K::kHandle, 4, "module handle", D::kAnswer};
}  // namespace create_blank

// 3: the typed value of a print macro.
namespace macro_value {
inline constexpr std::uint32_t kMinimum = 66;
inline constexpr Field kBlank{9, K::kHandle, 4, "blank", D::kAsk};
inline constexpr Field kName{13, K::kText, 32, "macro", D::kAsk};
inline constexpr Field kAreaLength{54, K::kI32, 4, "area length", D::kAsk};
inline constexpr Field kAreaOffset{58, K::kI32, 4, "area offset", D::kAsk};
inline constexpr Field kFormId{62, K::kI32, 4, "print form", D::kAsk};
inline constexpr Field kValue{54, K::kTypedValue, 0, "value", D::kAnswer, 58};
// Inside the typed value area.
inline constexpr std::uint32_t kValueKind = 0;
inline constexpr std::uint32_t kValueLength = 1;
inline constexpr std::uint32_t kValueData = 3;
}  // namespace macro_value

// 4: print form ids.
namespace print_forms {
inline constexpr std::uint32_t kMinimum = 14;
inline constexpr Field kBytes{9, K::kI32, 4, "bytes", D::kBoth};
inline constexpr Field kIds{13, K::kI32Array, 1, "ids", D::kAnswer, 9};
}  // namespace print_forms

// 5: the macro list of a print form.
namespace macro_list {
inline constexpr std::uint32_t kMinimum = 21;
inline constexpr Field kFormId{9, K::kI32, 4, "print form", D::kAsk};
inline constexpr Field kCapacity{13, K::kI32, 4, "capacity / length", D::kBoth};
inline constexpr Field kAreaOffset{17, K::kI32, 4, "text offset", D::kAsk};
inline constexpr Field kText{13, K::kAreaText, 0, "macro list", D::kAnswer, 17};
}  // namespace macro_list

// 0x50001 and 0x50004: a stored blank shown or described.
namespace stored_blank {
inline constexpr std::uint32_t kShowMinimum = 21;
inline constexpr Field kWindow{9, K::kHandle, 4, "window", D::kAnswer};
inline constexpr Field kShowData{13, K::kAreaText, 0, "stored data", D::kAsk, 17};
inline constexpr std::uint32_t kDescribeMinimum = 1046;
inline constexpr Field kDescription{9, K::kText, 1028, "description", D::kAnswer};
inline constexpr Field kDescribeData{1038, K::kAreaText, 0, "stored data", D::kAsk, 1042};
}  // namespace stored_blank

// 0x50003: anchor point.
namespace anchor {
inline constexpr Field kX{9, K::kI32, 4, "x", D::kAnswer};
inline constexpr Field kY{13, K::kI32, 4, "y", D::kAnswer};
}  // namespace anchor

// 0x30001: the field text.
namespace field_text {
inline constexpr std::uint32_t kMinimum = 14;
inline constexpr Field kLength{9, K::kI32, 4, "room / length", D::kBoth};
inline constexpr Field kText{13, K::kLengthText, 0, "field text", D::kAnswer, 9};
inline constexpr std::uint32_t kTextOffset = 13;
}  // namespace field_text

// 0x30002 and 0x30003: a property record.
namespace property {
inline constexpr std::uint32_t kMinimum = 21;
inline constexpr Field kId{9, K::kI32, 4, "property", D::kAsk};
inline constexpr Field kRoom{13, K::kI32, 4, "room / length", D::kBoth};
inline constexpr Field kDataOffset{17, K::kI32, 4, "data offset", D::kAsk};
// The value is the answer of a get and the request of a set.
inline constexpr Field kGetData{13, K::kPropertyData, 0, "data", D::kAnswer, 17};
inline constexpr Field kSetData{13, K::kPropertyData, 0, "data", D::kAsk, 17};
}  // namespace property

// 0x30010, 0x30011: a letter in, a Boolean out.
inline constexpr Field kLetterBool[] = {kLetterIn, kValueOut};
// 0x3001E, 0x30042: a call in, a Boolean out.
inline constexpr Field kCallBool[] = {kCallIn, kValueOut};

// 0x30012: translate a number.
namespace translate {
inline constexpr std::uint32_t kMinimum = 204;
inline constexpr Field kNumber{9, K::kCounted, 64, "number", D::kAsk};
inline constexpr Field kSecondOut{74, K::kCounted, 64, "form at 74", D::kAnswer};
inline constexpr Field kFirstOut{139, K::kCounted, 64, "form at 139", D::kAnswer};
}  // namespace translate

// 0x3001A: call state changed.
namespace call_state {
inline constexpr Field kValue{13, K::kI32, 4, "value", D::kAsk};
}

// 0x3001F: the dial address list of a party.
namespace dial_list {
inline constexpr std::uint32_t kMinimum = 4425;
inline constexpr std::uint32_t kListOffset = 10;
inline constexpr std::uint32_t kListSize = 4415;
inline constexpr std::uint32_t kEntrySize = 401;
inline constexpr Field kEntryChannel{0, K::kI32, 4, "channel", D::kAnswer};
inline constexpr Field kEntryValue1{4, K::kI32, 4, "value 1", D::kAnswer};
inline constexpr Field kEntryValue2{8, K::kI32, 4, "value 2", D::kAnswer};
inline constexpr Field kEntryNumber{12, K::kCounted, 32, "number", D::kAnswer};
inline constexpr Field kEntrySpecial{45, K::kByte, 1, "special", D::kAnswer};
inline constexpr Field kEntryDescription{46, K::kCounted, 100, "description", D::kAnswer};
inline constexpr Field kEntryPlace{147, K::kCounted, 50, "place", D::kAnswer};
inline constexpr Field kEntryShort{198, K::kCounted, 50, "short description", D::kAnswer};
inline constexpr Field kEntryName{249, K::kCounted, 50, "name", D::kAnswer};
inline constexpr Field kEntryFields[] = {kEntryChannel, kEntryValue1,      kEntryValue2,
                                         kEntryNumber,  kEntrySpecial,     kEntryDescription,
                                         kEntryPlace,   kEntryShort,       kEntryName};
inline constexpr Layout kEntry{"dial address", static_cast<std::int32_t>(kEntrySize), kEntrySize,
                               kEntryFields};
inline constexpr Field kLetter{9, K::kLetter, 1, "party letter", D::kAsk};
inline constexpr Field kCount{10, K::kI32, 4, "entries", D::kAnswer};
inline constexpr Field kEntries{14, K::kEntries, 11, "dial addresses", D::kAnswer, 10, 0, &kEntry};
}  // namespace dial_list

// 0x30027: talk ended.
namespace talk_ended {
inline constexpr Field kKind{9, K::kI32, 4, "kind", D::kAsk};
inline constexpr Field kValue{13, K::kByte, 1, "value", D::kAsk};
}  // namespace talk_ended

// 0x30028: show the blank in the order window.
namespace show_in_window {
inline constexpr Field kMode{9, K::kI32, 4, "mode", D::kAsk};
inline constexpr Field kWindow{9, K::kHandle, 4, "window", D::kAnswer};
}  // namespace show_in_window

// 0x3002A, 0x3002B: kind and party texts.
namespace kind_text {
inline constexpr std::uint32_t kMinimum = 114;
inline constexpr Field kKind{9, K::kI32, 4, "kind", D::kAsk};
inline constexpr Field kText{13, K::kCounted, 100, "text", D::kAnswer};
}  // namespace kind_text
namespace party_text {
inline constexpr std::uint32_t kMinimum = 119;
inline constexpr Field kKind{9, K::kI32, 4, "kind", D::kAsk};
inline constexpr Field kLetter{13, K::kLetter, 1, "party letter", D::kAsk};
inline constexpr Field kText{14, K::kCounted, 100, "text", D::kAnswer};
}  // namespace party_text

// 0x30040: user conference information.
namespace user_conference {
inline constexpr std::uint32_t kMinimum = 22;
inline constexpr Field kValue{9, K::kI32, 4, "conference", D::kAsk};
inline constexpr Field kFlag{13, K::kByte, 1, "flag", D::kAsk};
inline constexpr Field kCount{14, K::kI32, 4, "count", D::kAsk};
inline constexpr Field kValues{18, K::kI32Array, 4, "channels", D::kAsk, 14};
}  // namespace user_conference

}  // namespace roundup::host::ms
