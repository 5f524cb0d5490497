// The query records that travel inside request 0x50001, field by field, read
// from the host's side: the 48-byte query header and the payload of every
// query code (tariff session and services, credit session, directory).
// Offsets count from the start of the query record. Host emulator only.
#pragma once

#include "host/layout.h"

namespace roundup::host::qr {

using K = FieldKind;
using D = Dir;

// A Field gives offset, kind, width, label and direction. kAsk marks what comes with the query,
// kAnswer what the host writes back, and kBoth a field used both ways. The offsets are those of a
// packed record and not of a C++ struct: some, such as 65 or 101, are unaligned, and gaps are not
// padding that a compiler would put there.
inline constexpr Field kSize{0, K::kI32, 4, "size", D::kAsk};
inline constexpr Field kCode{4, K::kI32, 4, "query code", D::kAsk};
// Bytes 8 to 11 have no field, so the limit does not follow directly on the code.
inline constexpr Field kLimit{12, K::kI32, 4, "limit", D::kAsk};
inline constexpr Field kKeyLow{16, K::kI32, 4, "key low", D::kAsk};
inline constexpr Field kKeyHigh{20, K::kI32, 4, "key high", D::kAsk};
inline constexpr Field kStatus{24, K::kI32, 4, "status", D::kBoth};
inline constexpr Field kResult{28, K::kI32, 4, "result", D::kBoth};
// The named header fields end at 32; bytes 32 to 47 have none. The payload offsets below are
// written out as numbers and do not follow this constant, so a longer header would mean moving
// each of them by hand.
inline constexpr std::uint32_t kHeaderSize = 48;

// 5: the calling party.
namespace caller {
// Hides the header's kSize: inside this namespace the name is the byte count of the whole record,
// while qr::kSize is the field at 0. The other query namespaces with a kSize do the same.
inline constexpr std::uint32_t kSize = 263;
inline constexpr Field kTime{48, K::kDateTime, 8, "time", D::kAsk};
inline constexpr Field kValueA{56, K::kI32, 4, "value A", D::kAsk};
inline constexpr Field kChannel{60, K::kI32, 4, "channel", D::kAsk};
// A text takes more room than its width. The next field follows at width + 5, here 64 + 32 + 5 =
// 101, and likewise 109 + 64 + 5 = 178 after kCallText. Many texts below keep this step, but not
// all, so check the neighbour before changing a width.
inline constexpr Field kNumber{64, K::kText, 32, "number", D::kAsk};
inline constexpr Field kValueB{101, K::kI32, 4, "value B", D::kAsk};
inline constexpr Field kValueC{105, K::kI32, 4, "value C", D::kAsk};
inline constexpr Field kCallText{109, K::kText, 64, "call text", D::kAsk};
inline constexpr Field kValueD{178, K::kI32, 4, "value D", D::kAsk};
inline constexpr Field kZone{182, K::kI32, 4, "zone", D::kAnswer};
// Ends at 190 + 64 + 5 = 259; kSize counts four more bytes that have no field.
inline constexpr Field kCallerNumber{190, K::kText, 64, "caller number", D::kAnswer};
}  // namespace caller

// 20: authorise the account of a phone.
namespace authorise {
inline constexpr std::uint32_t kSize = 927;
inline constexpr Field kTime{48, K::kDateTime, 8, "time", D::kAsk};
inline constexpr Field kMode{56, K::kI32, 4, "mode", D::kAsk};
inline constexpr Field kKind{60, K::kI32, 4, "kind code", D::kAsk};
inline constexpr Field kAreaSize{113, K::kI32, 4, "account area size", D::kAsk};
inline constexpr Field kAreaOffset{117, K::kI32, 4, "account area offset", D::kAsk};
inline constexpr Field kNumber{133, K::kText, 64, "number", D::kAsk};  // over the area's start
// From the number on, the texts follow each other without a gap, each at the last offset plus
// width + 5: 133 + 69 = 202, 202 + 69 = 271, 271 + 105 = 376, and so on up to kAccountNumber at
// 672 + 105 = 777. Widening one of them moves all that follow, and kSize too.
inline constexpr Field kHolder{202, K::kText, 64, "holder", D::kAnswer};
inline constexpr Field kInfo{271, K::kText, 100, "account information", D::kAnswer};
inline constexpr Field kCity{376, K::kText, 128, "city", D::kAnswer};
inline constexpr Field kStreet{509, K::kText, 128, "street", D::kAnswer};
inline constexpr Field kHouse{642, K::kText, 10, "house", D::kAnswer};
inline constexpr Field kFlat{657, K::kText, 10, "flat", D::kAnswer};
inline constexpr Field kPlaceInfo{672, K::kText, 100, "place information", D::kAnswer};
inline constexpr Field kAccountNumber{777, K::kI32, 4, "account number", D::kAnswer};
// Bytes 781 to 889 have no field. This text closes the record: 890 + 32 + 5 = 927, which is kSize.
inline constexpr Field kAccountText{890, K::kText, 32, "account number text", D::kAnswer};
}  // namespace authorise

// 21: the paying account.
namespace account {
inline constexpr std::uint32_t kSize = 109;
inline constexpr Field kBalance{52, K::kMoney, 8, "balance", D::kAnswer};
inline constexpr Field kCurrency{60, K::kI32, 4, "currency", D::kAnswer};
inline constexpr Field kPaymentType{64, K::kI32, 4, "payment type", D::kAnswer};
// The flag is one byte wide, yet the next field starts at 73; bytes 69 to 72 have no field. From
// there on the fields touch: 73 + 4 = 77, 77 + 8 = 85, 85 + 8 = 93, 93 + 4 = 97.
inline constexpr Field kLastKnown{68, K::kByte, 1, "last service known", D::kAnswer};
inline constexpr Field kLastType{73, K::kI32, 4, "last service type", D::kAnswer};
inline constexpr Field kLastTime{77, K::kDateTime, 8, "last service time", D::kAnswer};
inline constexpr Field kLastAmount{85, K::kMoney, 8, "last service amount", D::kAnswer};
inline constexpr Field kLastCurrency{93, K::kI32, 4, "last service currency", D::kAnswer};
inline constexpr Field kGroup{97, K::kI32, 4, "account group", D::kAnswer};
}  // namespace account

// 25: number forms.
namespace number_forms {
inline constexpr std::uint32_t kSize = 401;
inline constexpr Field kZone{48, K::kI32, 4, "zone", D::kAsk};
inline constexpr Field kNumber{56, K::kText, 64, "number", D::kAsk};
inline constexpr Field kPrefix{125, K::kText, 64, "prefix", D::kAnswer};
// The second form stands before the first in the record, so the names do not give the order. The
// answer texts lie 69 bytes apart, and the last one ends at 332 + 69 = 401, the kSize.
inline constexpr Field kSecond{194, K::kText, 64, "second form", D::kAnswer};
inline constexpr Field kFirst{263, K::kText, 64, "first form", D::kAnswer};
inline constexpr Field kThird{332, K::kText, 64, "third form", D::kAnswer};
}  // namespace number_forms

// 30: open a tariff service.
namespace open_service {
inline constexpr std::uint32_t kSize = 1328;
inline constexpr Field kLeg{48, K::kI32, 4, "leg flag", D::kAsk};
inline constexpr Field kKind{52, K::kI32, 4, "service kind", D::kAsk};
inline constexpr Field kTime{56, K::kDateTime, 8, "time", D::kAsk};
inline constexpr Field kNumber{64, K::kText, 64, "dial number", D::kAsk};
inline constexpr Field kServices{133, K::kText, 1024, "services", D::kAsk};
// The channel follows the services at 133 + 1024 + 1 = 1158, not at width + 5. In services_cost
// the same text also starts at 133, but the next field is at 1162, so offsets cannot be carried
// over from one query to the other.
inline constexpr Field kChannel{1158, K::kI32, 4, "channel", D::kAsk};
inline constexpr Field kServiceId{1166, K::kI32, 4, "service id", D::kAnswer};
inline constexpr Field kPeriod{1170, K::kI32, 4, "recalculation period", D::kAnswer};
inline constexpr Field kSpare1{1174, K::kI32, 4, "value", D::kAnswer};
inline constexpr Field kSpare2{1178, K::kI32, 4, "value", D::kAnswer};
inline constexpr Field kAllowed{1182, K::kI32, 4, "allowed seconds", D::kAnswer};
// Comes with the query although it stands behind the answer fields; the place in the record says
// nothing about the direction. It ends at 1190 + 69 = 1259, and the last 69 bytes of the record
// have no field.
inline constexpr Field kCallNumber{1190, K::kText, 64, "call number", D::kAsk};
}  // namespace open_service

// 31: cost of services.
namespace services_cost {
inline constexpr std::uint32_t kSize = 1190;
// A second key low beside the one in the header at 16. Inside this namespace the plain name means
// this field; the header's needs qr::kKeyLow.
inline constexpr Field kKeyLow{48, K::kI32, 4, "key low", D::kAsk};
inline constexpr Field kKind{52, K::kI32, 4, "service kind", D::kAsk};
inline constexpr Field kTime{56, K::kDateTime, 8, "time", D::kAsk};
inline constexpr Field kNumber{64, K::kText, 64, "number", D::kAsk};
inline constexpr Field kServices{133, K::kText, 1024, "services", D::kAsk};
inline constexpr Field kLeg{1162, K::kI32, 4, "leg flag", D::kAsk};
inline constexpr Field kChannel{1166, K::kI32, 4, "channel", D::kAsk};
// Bytes 1170 to 1177 have no field. The amount ends at 1186, four bytes before kSize.
inline constexpr Field kAmount{1178, K::kMoney, 8, "amount", D::kAnswer};
}  // namespace services_cost

// 40: start a tariff service.
namespace start_service {
inline constexpr std::uint32_t kSize = 1194;
inline constexpr Field kServiceId{48, K::kI32, 4, "service id", D::kAsk};
inline constexpr Field kStartTime{52, K::kDateTime, 8, "start time", D::kAsk};
inline constexpr Field kChannel{60, K::kI32, 4, "channel", D::kAsk};
// A second time beside kStartTime, with the channel and four unnamed bytes between them; the two
// are separate fields and must not be mixed up.
inline constexpr Field kTime{68, K::kDateTime, 8, "time", D::kAsk};
inline constexpr Field kOption{76, K::kI32, 4, "option", D::kAsk};
inline constexpr Field kNumber{80, K::kText, 64, "dial number", D::kAsk};
inline constexpr Field kServices{149, K::kText, 1024, "services", D::kAsk};
// Both texts before this keep the usual step: 80 + 69 = 149 for the services, and 149 + 1029 =
// 1178 here.
inline constexpr Field kSpare1{1178, K::kI32, 4, "value", D::kAnswer};
inline constexpr Field kSpare2{1182, K::kI32, 4, "value", D::kAnswer};
inline constexpr Field kAllowed{1186, K::kI32, 4, "allowed seconds", D::kAnswer};
}  // namespace start_service

// 50: recalculate a running tariff service.
namespace recalc_service {
inline constexpr std::uint32_t kSize = 1146;
inline constexpr Field kServiceId{48, K::kI32, 4, "service id", D::kAsk};
inline constexpr Field kSeconds{52, K::kI32, 4, "seconds", D::kAsk};
inline constexpr Field kTime{56, K::kDateTime, 8, "time", D::kAsk};
// One byte with nothing after it, so kTarTime starts at the odd offset 65. Eight-byte values there
// have to be copied bytewise; a cast pointer into an aligned record would be misaligned.
inline constexpr Field kFinal{64, K::kByte, 1, "final", D::kAsk};
inline constexpr Field kTarTime{65, K::kDateTime, 8, "tariff time", D::kAsk};
inline constexpr Field kServices{73, K::kText, 1024, "services", D::kAsk};
inline constexpr Field kOption{1102, K::kI32, 4, "option", D::kAsk};
inline constexpr Field kSpare1{1110, K::kI32, 4, "value", D::kAnswer};
inline constexpr Field kSpare2{1114, K::kI32, 4, "value", D::kAnswer};
inline constexpr Field kAllowed{1118, K::kI32, 4, "allowed seconds", D::kAnswer};
inline constexpr Field kAmount{1126, K::kMoney, 8, "amount", D::kAnswer};
inline constexpr Field kSpare3{1134, K::kI32, 4, "value", D::kAnswer};
}  // namespace recalc_service

// 60: close a tariff service.
namespace close_service {
inline constexpr std::uint32_t kSize = 1270;
inline constexpr Field kServiceId{48, K::kI32, 4, "service id", D::kAsk};
inline constexpr Field kSeconds{52, K::kI32, 4, "seconds", D::kAsk};
inline constexpr Field kTime{56, K::kDateTime, 8, "time", D::kAsk};
inline constexpr Field kEndCode{64, K::kI32, 4, "end code", D::kAsk};
inline constexpr Field kOption{68, K::kI32, 4, "option", D::kAsk};
inline constexpr Field kServices{72, K::kText, 1024, "services", D::kAsk};
// The services end at 72 + 1029 = 1101, and four bytes without a field follow before the amount.
inline constexpr Field kAmount{1105, K::kMoney, 8, "amount", D::kAnswer};
inline constexpr Field kSpare{1113, K::kI32, 4, "value", D::kAnswer};
inline constexpr Field kCallStart{1129, K::kDateTime, 8, "call start", D::kAsk};
inline constexpr Field kCallEnd{1137, K::kDateTime, 8, "call end", D::kAsk};
// Ends at 1149; the remaining 121 bytes up to kSize have no field but still belong to the record.
inline constexpr Field kCallValue{1145, K::kI32, 4, "call value", D::kAsk};
}  // namespace close_service

// 70: services and notes on offer.
namespace offered {
// The fixed part and the room for all entries: 60 + 100 * 76 = 7660. The number is written out, so
// a change of kRoom or kEntrySize has to be carried into it by hand.
inline constexpr std::uint32_t kSize = 7660;
inline constexpr std::uint32_t kEntrySize = 76;
inline constexpr std::uint32_t kRoom = 100;
// Offsets of entry fields count from the start of their entry, whose first four bytes have no
// field. With the entries beginning at 60, the code of the second one stands at 60 + 76 + 4 = 140
// in the record.
inline constexpr Field kEntryCode{4, K::kU16, 2, "code", D::kAnswer};
inline constexpr Field kEntryName{8, K::kText, 12, "short name", D::kAnswer};
inline constexpr Field kEntryDescription{24, K::kText, 48, "description", D::kAnswer};
inline constexpr Field kEntryFields[] = {kEntryCode, kEntryName, kEntryDescription};
// Has to stand after kEntryFields, which it uses, and before kEntries, which takes its address.
inline constexpr Layout kEntry{"offered item", static_cast<std::int32_t>(kEntrySize), kEntrySize,
                               kEntryFields};
inline constexpr Field kKind{48, K::kI32, 4, "service kind", D::kAsk};
inline constexpr Field kCount{52, K::kI32, 4, "room / entries", D::kBoth};
inline constexpr Field kFirst{56, K::kI32, 4, "first entry offset", D::kAsk};
// For a kEntries field the third value counts entries, not bytes. 52 and 56 repeat the offsets of
// kCount and kFirst, and &kEntry describes one entry; if either field moves, these numbers have to
// follow.
inline constexpr Field kEntries{60, K::kEntries, kRoom, "items", D::kAnswer, 52, 56, &kEntry};
}  // namespace offered

// 71: longest talk on one leg.
namespace leg_duration {
inline constexpr std::uint32_t kSize = 1174;
inline constexpr Field kKind{48, K::kI32, 4, "service kind", D::kAsk};
inline constexpr Field kTime{52, K::kDateTime, 8, "time", D::kAsk};
inline constexpr Field kServices{60, K::kText, 1024, "services", D::kAsk};
// The services come before the number here, while leg_cost has them the other way round. The
// offsets are 60 + 1029 = 1089 for this text and 1089 + 69 = 1158 for the leg flag.
inline constexpr Field kNumber{1089, K::kText, 64, "number", D::kAsk};
inline constexpr Field kLeg{1158, K::kI32, 4, "leg flag", D::kAsk};
inline constexpr Field kSeconds{1162, K::kI32, 4, "seconds", D::kAnswer};
inline constexpr Field kChannel{1170, K::kI32, 4, "channel", D::kAsk};
}  // namespace leg_duration

// 72: cost of one leg.
namespace leg_cost {
inline constexpr std::uint32_t kSize = 1206;
inline constexpr Field kKind{48, K::kI32, 4, "service kind", D::kAsk};
inline constexpr Field kLeg{52, K::kI32, 4, "leg flag", D::kAsk};
inline constexpr Field kNumber{56, K::kText, 64, "number", D::kAsk};
inline constexpr Field kServices{125, K::kText, 1024, "services", D::kAsk};
// The services end at 125 + 1029 = 1154, so eight bytes without a field stand before this one.
inline constexpr Field kOne1{1162, K::kI32, 4, "one", D::kAsk};
inline constexpr Field kOne2{1166, K::kI32, 4, "one", D::kAsk};
inline constexpr Field kChannel{1170, K::kI32, 4, "channel", D::kAsk};
inline constexpr Field kTimeOffset{1174, K::kI32, 4, "time offset", D::kAsk};
inline constexpr Field kSecondsOffset{1178, K::kI32, 4, "seconds offset", D::kAsk};
inline constexpr Field kAmountOffset{1182, K::kI32, 4, "amount offset", D::kAsk};
inline constexpr Field kTime{1186, K::kDateTime, 8, "time", D::kAsk};
inline constexpr Field kSeconds{1194, K::kI32, 4, "seconds", D::kAsk};
// Closes the record: 1198 + 8 = 1206, the kSize. It is used both ways, unlike the amount of
// services_cost, which is an answer alone.
inline constexpr Field kAmount{1198, K::kMoney, 8, "amount", D::kBoth};
}  // namespace leg_cost

// 80: longest talk on one or two legs.
namespace talk_duration {
// Room for two legs behind the fixed part: 80 + 2 * 1110 = 2300.
inline constexpr std::uint32_t kSize = 2300;
inline constexpr std::uint32_t kLegSize = 1110;
inline constexpr Field kLegNumber{4, K::kText, 64, "number", D::kAsk};
inline constexpr Field kLegServices{73, K::kText, 1024, "services", D::kAsk};
inline constexpr Field kLegFlag{1102, K::kI32, 4, "leg flag", D::kAsk};
inline constexpr Field kLegChannel{1106, K::kI32, 4, "channel", D::kAsk};
inline constexpr Field kLegFields[] = {kLegNumber, kLegServices, kLegFlag, kLegChannel};
inline constexpr Layout kLeg{"leg", static_cast<std::int32_t>(kLegSize), kLegSize, kLegFields};
inline constexpr Field kKeyLow{48, K::kI32, 4, "key low", D::kAsk};
inline constexpr Field kKind{52, K::kI32, 4, "service kind", D::kAsk};
inline constexpr Field kTime{56, K::kDateTime, 8, "time", D::kAsk};
inline constexpr Field kSeconds{64, K::kI32, 4, "seconds", D::kAnswer};
inline constexpr Field kLegCount{72, K::kI32, 4, "legs", D::kAsk};
inline constexpr Field kFirst{76, K::kI32, 4, "first leg offset", D::kAsk};
// The only entry list here that comes with the query instead of being answered, which is why
// kLegCount is kAsk and not kBoth. With the first leg at 80 the second starts at 1190, and its
// channel at 1190 + 1106 = 2296 fills the last four bytes.
inline constexpr Field kLegs{80, K::kEntries, 2, "legs", D::kAsk, 72, 76, &kLeg};
}  // namespace talk_duration

// 300: a dialling code (one entry) or places by name (up to 100 entries).
namespace codes {
inline constexpr std::uint32_t kCodeQuerySize = 699;
// One query code has two record sizes: 193 + 506 = 699 with a single full entry, and 193 + 101 *
// 158 = 16151 with 101 short ones.
inline constexpr std::uint32_t kPlacesQuerySize = 16151;
inline constexpr std::uint32_t kEntrySize = 506;
// The short entry is the full one cut off behind its places, 25 + 128 + 5 = 158. That is why both
// layouts can share kEntryCode and kEntryPlaces; moving either changes both.
inline constexpr std::uint32_t kPlacesEntrySize = 158;
inline constexpr Field kEntryCode{4, K::kText, 16, "code", D::kAnswer};
inline constexpr Field kEntryPlaces{25, K::kText, 128, "places", D::kAnswer};
inline constexpr Field kEntrySpecial1{158, K::kText, 80, "special 1", D::kAnswer};
inline constexpr Field kEntrySpecial2{243, K::kText, 80, "special 2", D::kAnswer};
inline constexpr Field kEntrySpecial3{328, K::kText, 80, "special 3", D::kAnswer};
inline constexpr Field kEntrySpecial4{413, K::kText, 80, "special 4", D::kAnswer};
inline constexpr Field kEntryValue{498, K::kI32, 4, "value", D::kAnswer};
inline constexpr Field kEntryAttribute{502, K::kI32, 4, "attribute", D::kAnswer};
inline constexpr Field kCodeEntryFields[] = {kEntryCode,     kEntryPlaces,   kEntrySpecial1,
                                             kEntrySpecial2, kEntrySpecial3, kEntrySpecial4,
                                             kEntryValue,    kEntryAttribute};
inline constexpr Field kPlacesEntryFields[] = {kEntryCode, kEntryPlaces};
inline constexpr Layout kCodeEntry{"code", static_cast<std::int32_t>(kEntrySize), kEntrySize,
                                   kCodeEntryFields};
inline constexpr Layout kPlacesEntry{"place", static_cast<std::int32_t>(kPlacesEntrySize),
                                     kPlacesEntrySize, kPlacesEntryFields};
inline constexpr Field kText{48, K::kText, 128, "code or name", D::kAsk};
// The text before this takes width + 1, 48 + 128 + 1 = 177, and not the width + 5 of the texts
// inside the entries.
inline constexpr Field kZero{177, K::kI32, 4, "zero", D::kAsk};
inline constexpr Field kMode{181, K::kI32, 4, "by name", D::kAsk};
inline constexpr Field kCount{185, K::kI32, 4, "room / entries", D::kBoth};
inline constexpr Field kFirst{189, K::kI32, 4, "first entry offset", D::kAsk};
// This list and kPlaceEntries are two readings of the same bytes: both start at 193 and share the
// count at 185 and the first offset at 189. Only the one that fits the size of the query may be
// applied, since the entries are 506 and 158 bytes long.
inline constexpr Field kCodeEntries{193, K::kEntries, 1, "entries", D::kAnswer, 185, 189, &kCodeEntry};
inline constexpr Field kPlaceEntries{193, K::kEntries, 101, "entries", D::kAnswer, 185, 189,
                                     &kPlacesEntry};
}  // namespace codes

// 301: account groups.
namespace groups {
// 60 + 201 * 145 = 29205.
inline constexpr std::uint32_t kSize = 29205;
// The name ends at 8 + 128 + 5 = 141, and four more bytes belong to the entry. Stepping by the end
// of the last field would miss every entry after the first.
inline constexpr std::uint32_t kEntrySize = 145;
inline constexpr Field kEntryId{4, K::kI32, 4, "group", D::kAnswer};
inline constexpr Field kEntryName{8, K::kText, 128, "name", D::kAnswer};
inline constexpr Field kEntryFields[] = {kEntryId, kEntryName};
inline constexpr Layout kEntry{"group", static_cast<std::int32_t>(kEntrySize), kEntrySize,
                               kEntryFields};
inline constexpr Field kOne{48, K::kI32, 4, "one", D::kAsk};
inline constexpr Field kCount{52, K::kI32, 4, "room / entries", D::kBoth};
inline constexpr Field kFirst{56, K::kI32, 4, "first entry offset", D::kAsk};
inline constexpr Field kEntries{60, K::kEntries, 201, "groups", D::kAnswer, 52, 56, &kEntry};
}  // namespace groups

// 302 and 304: currencies and input zones.
namespace named_list {
// Two records with the same head and 101 entries each: 56 + 101 * 45 = 4601 for currencies and 56
// + 101 * 269 = 27225 for zones. The entries differ in the width of the name alone, 8 + 32 + 5 =
// 45 against 8 + 256 + 5 = 269.
inline constexpr std::uint32_t kCurrencySize = 4601;
inline constexpr std::uint32_t kZoneSize = 27225;
inline constexpr std::uint32_t kCurrencyEntrySize = 45;
inline constexpr std::uint32_t kZoneEntrySize = 269;
inline constexpr Field kEntryCode{4, K::kI32, 4, "code", D::kAnswer};
inline constexpr Field kCurrencyName{8, K::kText, 32, "name", D::kAnswer};
inline constexpr Field kZoneName{8, K::kText, 256, "name", D::kAnswer};
inline constexpr Field kCurrencyFields[] = {kEntryCode, kCurrencyName};
inline constexpr Field kZoneFields[] = {kEntryCode, kZoneName};
inline constexpr Layout kCurrencyEntry{"currency", static_cast<std::int32_t>(kCurrencyEntrySize),
                                       kCurrencyEntrySize, kCurrencyFields};
inline constexpr Layout kZoneEntry{"zone", static_cast<std::int32_t>(kZoneEntrySize),
                                   kZoneEntrySize, kZoneFields};
inline constexpr Field kCount{48, K::kI32, 4, "room / entries", D::kBoth};
inline constexpr Field kFirst{52, K::kI32, 4, "first entry offset", D::kAsk};
inline constexpr Field kCurrencies{56, K::kEntries, 101, "currencies", D::kAnswer, 48, 52,
                                   &kCurrencyEntry};
inline constexpr Field kZones{56, K::kEntries, 101, "zones", D::kAnswer, 48, 52, &kZoneEntry};
}  // namespace named_list

// 303: what the host knows of a phone.
namespace phone_info {
inline constexpr std::uint32_t kSize = 226;
inline constexpr Field kPhone{48, K::kText, 64, "phone", D::kAsk};
// Follows the phone at 48 + 69 = 117; the text after it closes the record at 121 + 105 = 226.
inline constexpr Field kValue{117, K::kI32, 4, "value", D::kAnswer};
inline constexpr Field kText{121, K::kText, 100, "text", D::kAnswer};
}  // namespace phone_info

// 305: subscribers by name.
namespace subscribers {
// 474 + 101 * 523 = 53297.
inline constexpr std::uint32_t kSize = 53297;
inline constexpr std::uint32_t kEntrySize = 523;
inline constexpr Field kEntryName{4, K::kText, 100, "name", D::kAnswer};
inline constexpr Field kEntryPhones{109, K::kText, 64, "phones", D::kAnswer};
// The phones end at 109 + 69 = 178, so 105 bytes without a field lie before the street. Another
// 105 follow the flat, which ends at 418 in an entry of 523.
inline constexpr Field kEntryStreet{283, K::kText, 100, "street", D::kAnswer};
inline constexpr Field kEntryHouse{388, K::kText, 10, "house", D::kAnswer};
inline constexpr Field kEntryFlat{403, K::kText, 10, "flat", D::kAnswer};
inline constexpr Field kEntryFields[] = {kEntryName, kEntryPhones, kEntryStreet, kEntryHouse,
                                         kEntryFlat};
inline constexpr Layout kEntry{"subscriber", static_cast<std::int32_t>(kEntrySize), kEntrySize,
                               kEntryFields};
inline constexpr Field kOne{48, K::kI32, 4, "one", D::kAsk};
inline constexpr Field kName{52, K::kText, 100, "name", D::kAsk};
// The name ends at 52 + 105 = 157; bytes 157 to 465 have no field, so the count does not follow on
// it as it does on the text in `codes`.
inline constexpr Field kCount{466, K::kI32, 4, "room / entries", D::kBoth};
inline constexpr Field kFirst{470, K::kI32, 4, "first entry offset", D::kAsk};
inline constexpr Field kEntries{474, K::kEntries, 101, "subscribers", D::kAnswer, 466, 470, &kEntry};
}  // namespace subscribers

}  // namespace roundup::host::qr
