// The records of the module's requests to the host, field by field, read from
// the host's side. Request handlers take their offsets from here; the
// transcript decodes requests with the same fields. Host emulator only.
#pragma once

#include "host/layout.h"

namespace roundup::host::rq {

using K = FieldKind;
using D = Dir;

// One 32-bit value at 9: the shape of most getters and commands.
inline constexpr Field kValueAnswer{9, K::kI32, 4, "value", D::kAnswer};
inline constexpr Field kValueAsk{9, K::kI32, 4, "value", D::kAsk};
inline constexpr Field kHandleAnswer{9, K::kHandle, 4, "handle", D::kAnswer};
inline constexpr Field kHandleAsk{9, K::kHandle, 4, "handle", D::kAsk};
inline constexpr Field kByteAnswer{9, K::kByte, 1, "value", D::kAnswer};
inline constexpr Field kLetterAnswer{9, K::kLetter, 1, "party letter", D::kAnswer};
inline constexpr Field kDateTimeAnswer{9, K::kDateTime, 8, "date-time", D::kAnswer};

// 1: a key pressed in the order window.
namespace send_key {
inline constexpr Field kKey{9, K::kU16, 2, "key code", D::kBoth};
inline constexpr Field kShift{11, K::kI32, 4, "shift state", D::kAsk};
inline constexpr Field kHandled{15, K::kByte, 1, "handled", D::kAnswer};
}  // namespace send_key

// 4: a text attribute of a channel.
namespace channel_attribute {
inline constexpr Field kChannel{9, K::kI32, 4, "channel", D::kAsk};
inline constexpr Field kAttribute{13, K::kI32, 4, "attribute", D::kAsk};
inline constexpr Field kCapacity{17, K::kI32, 4, "capacity", D::kAsk};
inline constexpr Field kText{21, K::kText, 32768, "text", D::kAnswer};
}  // namespace channel_attribute

// 5: a host parameter, integer (21 bytes) or text (32790 bytes).
namespace parameter {
inline constexpr Field kId{9, K::kI32, 4, "parameter", D::kAsk};
inline constexpr Field kAnswerSize{13, K::kI32, 4, "answer size", D::kAsk};
inline constexpr Field kInteger{17, K::kI32, 4, "integer", D::kAnswer};
inline constexpr Field kCapacity{13, K::kI32, 4, "capacity", D::kAsk};
inline constexpr Field kText{17, K::kText, 32768, "text", D::kAnswer};
inline constexpr std::uint32_t kIntegerSize = 21;
}  // namespace parameter

// 8 and 11: printing a blank.
namespace print {
inline constexpr Field kBlank{9, K::kHandle, 4, "blank", D::kAsk};
inline constexpr Field kFormId{13, K::kI32, 4, "print form", D::kAsk};
}  // namespace print

// 12: checking a number.
namespace check_number {
inline constexpr Field kText{9, K::kText, 64, "number", D::kAsk};
inline constexpr Field kValue{74, K::kI32, 4, "answer", D::kAnswer};
}  // namespace check_number

// 0x1000C: attach a call to the blank as a party.
namespace attach_call {
inline constexpr Field kLetter{9, K::kLetter, 1, "party letter", D::kAsk};
inline constexpr Field kCall{10, K::kHandle, 4, "call", D::kAsk};
}  // namespace attach_call

// 0x2000E, 0x20022, 0x20024: a text of the call.
namespace call_text {
inline constexpr Field kCapacity{9, K::kI32, 4, "capacity", D::kAsk};
inline constexpr Field kText{13, K::kText, 128, "text", D::kAnswer};
inline constexpr Field kGuard{142, K::kI32, 4, "guard", D::kAsk};
}  // namespace call_text

// 0x20015 and 0x20016: the call's dial address.
namespace dial_address {
inline constexpr Field kFlag{9, K::kByte, 1, "no entry", D::kBoth};
inline constexpr Field kEntry{10, K::kBytes, 401, "entry", D::kBoth};
inline constexpr std::uint32_t kEntrySize = 401;
}  // namespace dial_address

// 0x20025: tariff counters. The end of the call comes before its start.
namespace tariff_counters {
inline constexpr Field kUnused{9, K::kI32, 4, "unused", D::kAnswer};
inline constexpr Field kCallValue{13, K::kI32, 4, "call value", D::kAnswer};
inline constexpr Field kCallEnd{17, K::kDateTime, 8, "call end", D::kAnswer};
inline constexpr Field kCallStart{25, K::kDateTime, 8, "call start", D::kAnswer};
}  // namespace tariff_counters

// 0x20026: the information text; the module's buffer is larger than the size
// its header states, and the capacity field is what bounds the answer.
namespace info_text {
inline constexpr Field kLength{9, K::kI32, 4, "capacity / length", D::kBoth};
inline constexpr Field kText{13, K::kLengthText, 0, "information text", D::kAnswer, 9};
inline constexpr std::uint32_t kTextOffset = 13;
}  // namespace info_text

// 0x3000A: a message to show.
namespace show_message {
inline constexpr Field kLength{9, K::kI32, 4, "bytes with terminator", D::kAsk};
inline constexpr Field kText{13, K::kText, 256, "text", D::kAsk};
inline constexpr Field kGuard{270, K::kI32, 4, "guard", D::kAsk};
}  // namespace show_message

// 0x3000E: the call attached as a party.
namespace blank_call {
inline constexpr Field kLetter{9, K::kLetter, 1, "party letter", D::kAsk};
inline constexpr Field kCall{10, K::kHandle, 4, "call", D::kBoth};
}  // namespace blank_call

// 0x3001C: the calling number of the blank.
namespace number_a {
inline constexpr Field kRoom{9, K::kI32, 4, "room", D::kAsk};
inline constexpr Field kText{13, K::kText, 64, "number", D::kAnswer};
}  // namespace number_a

// 0x3001E: the tariff key.
namespace tariff_key {
inline constexpr Field kSize{9, K::kI32, 4, "key size", D::kAsk};
inline constexpr Field kLow{13, K::kI32, 4, "key low", D::kBoth};
inline constexpr Field kHigh{17, K::kI32, 4, "key high", D::kBoth};
}  // namespace tariff_key

// 0x40010: create a user conference.
namespace create_conference {
inline constexpr Field kConference{9, K::kI32, 4, "conference", D::kBoth};
inline constexpr Field kBaseChannel{13, K::kI32, 4, "base channel", D::kAsk};
}  // namespace create_conference

// 0x40012: add channels to a user conference.
namespace add_channels {
inline constexpr Field kConference{9, K::kI32, 4, "conference", D::kAsk};
inline constexpr Field kFlag{13, K::kByte, 1, "flag", D::kAsk};
inline constexpr Field kCount{14, K::kI32, 4, "count", D::kAsk};
inline constexpr Field kChannels{18, K::kI32Array, 4, "channels", D::kAsk, 14};
}  // namespace add_channels

// 0x50001: the envelope of a query record.
namespace query_envelope {
inline constexpr Field kQuerySize{9, K::kI32, 4, "query size / bytes back", D::kBoth};
inline constexpr Field kQuery{13, K::kQuery, 0, "query", D::kBoth, 9};
inline constexpr std::uint32_t kQueryOffset = 13;
inline constexpr std::uint32_t kOverhead = 14;  // header, size field, spare byte
}  // namespace query_envelope

// 0x50002: the text of a tariff error.
namespace error_text {
inline constexpr Field kGroup{9, K::kI32, 4, "tariff group", D::kAsk};
inline constexpr Field kCode{13, K::kI32, 4, "error code", D::kAsk};
inline constexpr Field kText{17, K::kText, 1024, "text", D::kAnswer};
inline constexpr Field kGuard{1042, K::kI32, 4, "guard", D::kAsk};
}  // namespace error_text

}  // namespace roundup::host::rq
