/*
 * Describes the records that pass between host and module: for each message, request and query
 * number it holds a name, a size, a minimum size and the list of fields. Field constants from the
 * layout headers are grouped into arrays, E and None wrap these into entries, and one table for
 * each kind is built on first use. The Find functions look a number up and return a pointer into
 * those tables, or null for an unknown number. Request 5 and query 300 each have two layouts, and
 * there the record's size decides which one is returned. The label functions build on the same
 * lookups to make readable text for any number.
 */
#include "host/catalog.h"

#include <cstdio>
#include <map>

#include "host/message_layouts.h"
#include "host/query_layouts.h"
#include "host/request_layouts.h"

namespace roundup::host {
namespace {

using K = FieldKind;
using D = Dir;

// Taking the fields by reference to an array lets the compiler count them, so a field added to an
// array needs no count changed elsewhere. A size of -1 is given where the record has only a
// minimum; otherwise the entries state the same number for both.
template <std::size_t N>
CatalogEntry E(const char* name, std::int32_t size, std::uint32_t minimum,
               const Field (&fields)[N]) {
  return CatalogEntry{name, Layout{name, size, minimum, fields}};
}
// For numbers that come without record fields. They still get an entry, so a lookup can tell a
// known number with nothing to carry from an unknown one, which gives null.
CatalogEntry None(const char* name) { return CatalogEntry{name, Layout{name, 0, 0, {}}}; }

// ---- messages ---------------------------------------------------------------
namespace m = ms;
const Field kCreate[] = {m::create_blank::kHostHandle, m::create_blank::kSession,
                         m::create_blank::kKeyLow,     m::create_blank::kKeyHigh,
                         m::create_blank::kData,       m::create_blank::kBlank};
const Field kMacroValue[] = {m::macro_value::kBlank, m::macro_value::kName,
                             m::macro_value::kFormId, m::macro_value::kValue};
const Field kPrintForms[] = {m::print_forms::kBytes, m::print_forms::kIds};
const Field kMacroList[] = {m::macro_list::kFormId, m::macro_list::kCapacity, m::macro_list::kText};
// Shared by many messages, from "class value" to "conference state", so a change here alters the
// layout of them all. A message that needs one more field should get its own array.
const Field kValueOut[] = {m::kValueOut};
const Field kValueIn[] = {m::kValueIn};
// Shared by the messages whose only field is a call, such as "call attached" and "call released".
// "call state changed" starts with the same field and adds a value, which raises its minimum from
// 13 to 17.
const Field kCallIn[] = {m::kCallIn};
const Field kByteIn[] = {m::kByteIn};
// Showing and describing a stored blank take their data field from the same namespace but through
// different constants, so the two are not interchangeable.
const Field kShowStored[] = {m::stored_blank::kShowData, m::stored_blank::kWindow};
const Field kAnchor[] = {m::anchor::kX, m::anchor::kY};
const Field kDescribe[] = {m::stored_blank::kDescribeData, m::stored_blank::kDescription};
const Field kFieldText[] = {m::field_text::kLength, m::field_text::kText};
// Getting and setting a property share the id and room fields and differ only in the data field; a
// change to the shared part touches both messages.
const Field kGetProperty[] = {m::property::kId, m::property::kRoom, m::property::kGetData};
const Field kSetProperty[] = {m::property::kId, m::property::kRoom, m::property::kSetData};
const Field kTranslate[] = {m::translate::kNumber, m::translate::kSecondOut,
                            m::translate::kFirstOut};
const Field kCallState[] = {m::kCallIn, m::call_state::kValue};
const Field kDialList[] = {m::dial_list::kLetter, m::dial_list::kCount, m::dial_list::kEntries};
const Field kTalkEnded[] = {m::talk_ended::kKind, m::talk_ended::kValue};
const Field kShowInWindow[] = {m::show_in_window::kMode, m::show_in_window::kWindow};
const Field kKindText[] = {m::kind_text::kKind, m::kind_text::kText};
const Field kPartyText[] = {m::party_text::kKind, m::party_text::kLetter, m::party_text::kText};
const Field kUserConference[] = {m::user_conference::kValue, m::user_conference::kFlag,
                                 m::user_conference::kCount, m::user_conference::kValues};

// Built on the first call and kept until the program ends, so pointers to its entries stay good.
// Messages and requests need separate tables because their numbers overlap: 0x30001 is "field
// text" here and "order number" among the requests. Every entry with fields has size -1 and a
// minimum, since the length may vary. kLetterBool and kCallBool come ready-made as arrays from the
// layout header.
const std::map<std::uint32_t, CatalogEntry>& Messages() {
  static const std::map<std::uint32_t, CatalogEntry> table = {
      {0x1, None("release object")},
      {0x2, E("create blank", -1, 37, kCreate)},
      {0x3, E("macro value", -1, 66, kMacroValue)},
      {0x4, E("print forms", -1, 14, kPrintForms)},
      {0x5, E("macro list", -1, 21, kMacroList)},
      {0x6, E("class value", -1, 13, kValueOut)},
      {0x30001, E("field text", -1, 14, kFieldText)},
      {0x30002, E("get property", -1, 21, kGetProperty)},
      {0x30003, E("set property", -1, 21, kSetProperty)},
      {0x3000F, E("ready to connect", -1, 13, kValueOut)},
      {0x30010, E("can connect party", -1, 13, m::kLetterBool)},
      {0x30011, E("has call", -1, 13, m::kLetterBool)},
      {0x30012, E("translate number", -1, 204, kTranslate)},
      {0x30014, None("refresh window state")},
      {0x30015, None("refresh window")},
      {0x30016, None("timer")},
      {0x30017, E("host notice", -1, 13, kValueIn)},
      {0x30018, E("call attached", -1, 13, kCallIn)},
      {0x30019, E("call detached", -1, 13, kCallIn)},
      {0x3001A, E("call state changed", -1, 17, kCallState)},
      {0x3001B, E("call tariff changed", -1, 13, kCallIn)},
      {0x3001C, E("call released", -1, 13, kCallIn)},
      {0x3001D, E("call code", -1, 13, kCallIn)},
      {0x3001E, E("call answered", -1, 13, m::kCallBool)},
      {0x3001F, E("dial address list", -1, 4425, kDialList)},
      {0x30020, E("before talk", -1, 13, kValueOut)},
      {0x30021, None("prepare dial")},
      {0x30022, E("check time limit", -1, 13, kValueOut)},
      {0x30023, None("reset dial")},
      {0x30024, E("can continue talk", -1, 13, kValueOut)},
      {0x30025, None("retariff talk")},
      {0x30026, E("talk checkpoint", -1, 13, kByteIn)},
      {0x30027, E("talk ended", -1, 14, kTalkEnded)},
      {0x30028, E("show in window", -1, 13, kShowInWindow)},
      {0x30029, None("hide window")},
      {0x3002A, E("kind text", -1, 114, kKindText)},
      {0x3002B, E("party text", -1, 119, kPartyText)},
      {0x3002C, None("resync tariff")},
      {0x3002D, E("call info changed", -1, 13, kCallIn)},
      {0x3002E, E("host flags", -1, 13, kValueOut)},
      {0x30033, E("can archive", -1, 13, kValueOut)},
      {0x30034, E("can annul", -1, 13, kValueOut)},
      {0x30035, E("can postpone", -1, 13, kValueOut)},
      {0x3003D, E("archive", -1, 13, kValueOut)},
      {0x3003E, E("annul", -1, 13, kValueOut)},
      {0x3003F, E("postpone", -1, 13, kValueOut)},
      {0x30040, E("user conference info", -1, 22, kUserConference)},
      {0x30041, E("conference state", -1, 13, kValueOut)},
      {0x30042, E("call joined", -1, 13, m::kCallBool)},
      {0x50001, E("show stored blank", -1, 21, kShowStored)},
      {0x50002, None("hide order window")},
      {0x50003, E("anchor point", -1, 17, kAnchor)},
      {0x50004, E("describe stored blank", -1, 1046, kDescribe)},
  };
  return table;
}

// ---- requests -----------------------------------------------------------------
namespace r = rq;
// An answer field is written by the host and an ask field is read by it: the call getters put
// their result in kValueAnswer, while the commands read kValueAsk. Choose the array by that
// direction, even where the record size is 13 for both.
const Field kRValueAnswer[] = {r::kValueAnswer};
const Field kRValueAsk[] = {r::kValueAsk};
// The same split for handles: "current session" and "connection" answer with one, "report call"
// hands one to the host.
const Field kRHandleAnswer[] = {r::kHandleAnswer};
const Field kRHandleAsk[] = {r::kHandleAsk};
const Field kRByteAnswer[] = {r::kByteAnswer};
const Field kRLetterAnswer[] = {r::kLetterAnswer};
const Field kRDateTime[] = {r::kDateTimeAnswer};
const Field kSendKey[] = {r::send_key::kKey, r::send_key::kShift, r::send_key::kHandled};
const Field kChannelAttr[] = {r::channel_attribute::kChannel, r::channel_attribute::kAttribute,
                              r::channel_attribute::kCapacity, r::channel_attribute::kText};
// Request 5 has two forms that share the id. This one, with an integer answer, is in the table;
// the text form below is reached through TextParameter.
const Field kParamInt[] = {r::parameter::kId, r::parameter::kAnswerSize, r::parameter::kInteger};
const Field kParamText[] = {r::parameter::kId, r::parameter::kCapacity, r::parameter::kText};
const Field kPrint[] = {r::print::kBlank, r::print::kFormId};
// The second field is spelled out here instead of coming from the layout header: it starts at byte
// 13 and takes 4 bytes, so it ends at 17, the size given for "print form" in the table.
const Field kPrintForm[] = {r::print::kBlank, {13, K::kI32, 4, "value", D::kAsk}};
const Field kCheckNumber[] = {r::check_number::kText, r::check_number::kValue};
const Field kAttach[] = {r::attach_call::kLetter, r::attach_call::kCall};
// One layout for three requests: the call's number, its text and the calling-line number. Their
// handlers come from one helper too, which demands the same 146 bytes.
const Field kCallText[] = {r::call_text::kCapacity, r::call_text::kText};
// Used for reading and for setting the dial address. In both directions a flag other than 0 means
// there is no address, and the entry then carries nothing of use.
const Field kDialAddress[] = {r::dial_address::kFlag, r::dial_address::kEntry};
const Field kCounters[] = {r::tariff_counters::kUnused, r::tariff_counters::kCallValue,
                           r::tariff_counters::kCallEnd, r::tariff_counters::kCallStart};
const Field kInfoText[] = {r::info_text::kLength, r::info_text::kText};
const Field kShowMessage[] = {r::show_message::kLength, r::show_message::kText};
const Field kBlankCall[] = {r::blank_call::kLetter, r::blank_call::kCall};
const Field kNumberA[] = {r::number_a::kRoom, r::number_a::kText};
const Field kTariffKey[] = {r::tariff_key::kSize, r::tariff_key::kLow, r::tariff_key::kHigh};
const Field kCreateConf[] = {r::create_conference::kConference, r::create_conference::kBaseChannel};
// The list of channels follows its count, so the record grows with it; the table therefore gives
// -1 and only a minimum.
const Field kAddChannels[] = {r::add_channels::kConference, r::add_channels::kFlag,
                              r::add_channels::kCount, r::add_channels::kChannels};
// Shows just where the query lies inside the request. The fields of the query itself are described
// in Queries(), found by the query's code.
const Field kEnvelope[] = {r::query_envelope::kQuerySize, r::query_envelope::kQuery};
const Field kErrorText[] = {r::error_text::kGroup, r::error_text::kCode, r::error_text::kText};

// The sizes repeat the numbers that the request handlers demand, for example 411 for the dial
// address and 33 for the tariff counters, so a changed layout must be changed in both places. The
// map holds one entry for a number: 5 stands here with its integer form, and FindRequest picks the
// text form. "query" has a computed minimum: 13 bytes, the query header and one byte more.
const std::map<std::uint32_t, CatalogEntry>& Requests() {
  static const std::map<std::uint32_t, CatalogEntry> table = {
      {1, E("send key", 16, 16, kSendKey)},
      {2, E("activation veto", 13, 13, kRValueAnswer)},
      {3, E("current session", 13, 13, kRHandleAnswer)},
      {4, E("channel attribute", 32794, 32794, kChannelAttr)},
      {5, E("host parameter", 21, 21, kParamInt)},
      {6, None("order window shown")},
      {7, None("order window hidden")},
      {8, E("print", 17, 17, kPrint)},
      {11, E("print form", 17, 17, kPrintForm)},
      {12, E("check number", 78, 78, kCheckNumber)},
      {0x10001, None("forget session")},
      {0x10005, E("session call", 13, 13, kRHandleAnswer)},
      {0x10006, E("report call", 13, 13, kRHandleAsk)},
      {0x10007, None("lock session")},
      {0x10008, None("unlock session")},
      {0x1000B, None("return to open queue")},
      {0x1000C, E("attach call", 14, 14, kAttach)},
      {0x1000F, None("duplicated with connection")},
      {0x1001F, E("selected call", 13, 13, kRHandleAnswer)},
      {0x20003, E("call state", 13, 13, kRValueAnswer)},
      {0x20004, E("call phase", 13, 13, kRByteAnswer)},
      {0x20005, E("report indicator", 13, 13, kRByteAnswer)},
      {0x20006, E("party letter", 13, 13, kRLetterAnswer)},
      {0x2000B, E("call value C", 13, 13, kRValueAnswer)},
      {0x2000C, E("call time", 17, 17, kRDateTime)},
      {0x2000D, E("call channel", 13, 13, kRValueAnswer)},
      {0x2000E, E("call number", 146, 146, kCallText)},
      {0x2000F, E("call value 0F", 13, 13, kRValueAnswer)},
      {0x20010, E("call value 10", 13, 13, kRValueAnswer)},
      {0x20013, E("autodial value", 13, 13, kRValueAnswer)},
      {0x20014, E("set autodial value", 13, 13, kRValueAsk)},
      {0x20015, E("dial address", 411, 411, kDialAddress)},
      {0x20016, E("set dial address", 411, 411, kDialAddress)},
      {0x20018, E("call command", 13, 13, kRValueAsk)},
      {0x20019, E("incoming call", 13, 13, kRValueAnswer)},
      {0x2001C, E("set call state", 13, 13, kRValueAsk)},
      {0x2001D, E("dial", 13, 13, kRValueAsk)},
      {0x2001E, None("hang up")},
      {0x2001F, None("release line")},
      {0x20022, E("call text", 146, 146, kCallText)},
      {0x20023, E("call value A", 13, 13, kRValueAnswer)},
      {0x20024, E("calling-line number", 146, 146, kCallText)},
      {0x20025, E("tariff counters", 33, 33, kCounters)},
      {0x20026, E("information text", 14, 14, kInfoText)},
      {0x30001, E("order number", 13, 13, kRValueAnswer)},
      {0x30002, E("order time", 17, 17, kRDateTime)},
      {0x3000A, E("show message", 274, 274, kShowMessage)},
      {0x3000E, E("party call", 14, 14, kBlankCall)},
      {0x3000F, E("connection", 13, 13, kRHandleAnswer)},
      {0x30015, None("archive")},
      {0x30016, None("annul")},
      {0x30017, None("postpone")},
      {0x30018, E("duplicate", 13, 13, kRHandleAnswer)},
      {0x30019, None("execute")},
      {0x3001A, E("tariff error", 13, 13, kRValueAnswer)},
      {0x3001B, E("zone", 13, 13, kRValueAnswer)},
      {0x3001C, E("calling number", 82, 82, kNumberA)},
      {0x3001D, E("host time", 17, 17, kRDateTime)},
      {0x3001E, E("tariff key", 25, 25, kTariffKey)},
      {0x40002, E("connection state", 13, 13, kRValueAnswer)},
      {0x40008, E("time-limit warning", 13, 13, kRValueAsk)},
      {0x4000E, None("end connection")},
      {0x40010, E("create user conference", 17, 17, kCreateConf)},
      {0x40011, E("delete user conference", 13, 13, kRValueAsk)},
      {0x40012, E("add conference channels", -1, 22, kAddChannels)},
      {0x50001, E("query", -1, 13 + qr::kHeaderSize + 1, kEnvelope)},
      {0x50002, E("tariff error text", 1046, 1046, kErrorText)},
  };
  return table;
}

// Kept outside the table because number 5 is already taken there by the integer form. The static
// entry lets FindRequest return its address.
const CatalogEntry& TextParameter() {
  static const CatalogEntry entry = E("host parameter (text)", 32790, 32790, kParamText);
  return entry;
}

// ---- queries -------------------------------------------------------------------
namespace q = qr;
const Field kQCaller[] = {q::caller::kTime,     q::caller::kValueA, q::caller::kChannel,
                          q::caller::kNumber,   q::caller::kValueB, q::caller::kValueC,
                          q::caller::kCallText, q::caller::kValueD, q::caller::kZone,
                          q::caller::kCallerNumber};
const Field kQAuthorise[] = {q::authorise::kTime,      q::authorise::kMode,
                             q::authorise::kKind,      q::authorise::kNumber,
                             q::authorise::kHolder,    q::authorise::kInfo,
                             q::authorise::kCity,      q::authorise::kStreet,
                             q::authorise::kHouse,     q::authorise::kFlat,
                             q::authorise::kPlaceInfo, q::authorise::kAccountNumber,
                             q::authorise::kAccountText};
const Field kQAccount[] = {q::account::kBalance,  q::account::kCurrency,   q::account::kPaymentType,
                           q::account::kLastKnown, q::account::kLastType,  q::account::kLastTime,
                           q::account::kLastAmount, q::account::kLastCurrency, q::account::kGroup};
const Field kQForms[] = {q::number_forms::kZone,   q::number_forms::kNumber, q::number_forms::kPrefix,
                         q::number_forms::kFirst, q::number_forms::kSecond, q::number_forms::kThird};
// Opening, starting, recalculating and closing a service each list a kServiceId, a kTime and a
// kServices, but from their own namespaces. A field taken from a neighbour would compile and could
// still point at the wrong bytes.
const Field kQOpen[] = {q::open_service::kLeg,       q::open_service::kKind,
                        q::open_service::kTime,      q::open_service::kNumber,
                        q::open_service::kServices,  q::open_service::kChannel,
                        q::open_service::kCallNumber, q::open_service::kServiceId,
                        q::open_service::kPeriod,    q::open_service::kAllowed};
const Field kQServicesCost[] = {q::services_cost::kKeyLow,   q::services_cost::kKind,
                                q::services_cost::kTime,     q::services_cost::kNumber,
                                q::services_cost::kServices, q::services_cost::kLeg,
                                q::services_cost::kChannel,  q::services_cost::kAmount};
const Field kQStart[] = {q::start_service::kServiceId, q::start_service::kStartTime,
                         q::start_service::kChannel,   q::start_service::kTime,
                         q::start_service::kOption,    q::start_service::kNumber,
                         q::start_service::kServices,  q::start_service::kAllowed};
const Field kQRecalc[] = {q::recalc_service::kServiceId, q::recalc_service::kSeconds,
                          q::recalc_service::kTime,      q::recalc_service::kFinal,
                          q::recalc_service::kTarTime,   q::recalc_service::kServices,
                          q::recalc_service::kOption,    q::recalc_service::kAllowed,
                          q::recalc_service::kAmount};
// Carries the call's start, end and value as well, the same three figures the host gives out in
// the tariff counters request.
const Field kQClose[] = {q::close_service::kServiceId, q::close_service::kSeconds,
                         q::close_service::kTime,      q::close_service::kEndCode,
                         q::close_service::kOption,    q::close_service::kServices,
                         q::close_service::kCallStart, q::close_service::kCallEnd,
                         q::close_service::kCallValue, q::close_service::kAmount};
// A count followed by entries, as in the groups, currencies, zones and subscribers queries below.
// The record size is nevertheless fixed by the header's constant and does not follow the count.
const Field kQOffered[] = {q::offered::kKind, q::offered::kCount, q::offered::kEntries};
const Field kQLeg[] = {q::leg_duration::kKind,   q::leg_duration::kTime,
                       q::leg_duration::kServices, q::leg_duration::kNumber,
                       q::leg_duration::kLeg,    q::leg_duration::kChannel,
                       q::leg_duration::kSeconds};
// Has the same seven fields by name as the leg duration query plus an amount, yet each comes from
// its own namespace, so the two arrays cannot stand in for each other.
const Field kQCost[] = {q::leg_cost::kKind,    q::leg_cost::kLeg,     q::leg_cost::kNumber,
                        q::leg_cost::kServices, q::leg_cost::kChannel, q::leg_cost::kTime,
                        q::leg_cost::kSeconds, q::leg_cost::kAmount};
const Field kQTalk[] = {q::talk_duration::kKeyLow, q::talk_duration::kKind,
                        q::talk_duration::kTime,   q::talk_duration::kLegCount,
                        q::talk_duration::kLegs,   q::talk_duration::kSeconds};
// Query 300 has two forms with the same text and count fields; only the entries differ. This one
// is the form held in the table.
const Field kQCode[] = {q::codes::kText, q::codes::kCount, q::codes::kCodeEntries};
// The other form of query 300, used by PlacesQuery.
const Field kQPlaces[] = {q::codes::kText, q::codes::kCount, q::codes::kPlaceEntries};
const Field kQGroups[] = {q::groups::kCount, q::groups::kEntries};
// Currencies and zones share the count field, but each has its own entries field and its own size
// constant.
const Field kQCurrencies[] = {q::named_list::kCount, q::named_list::kCurrencies};
const Field kQZones[] = {q::named_list::kCount, q::named_list::kZones};
const Field kQPhone[] = {q::phone_info::kPhone, q::phone_info::kValue, q::phone_info::kText};
const Field kQSubscribers[] = {q::subscribers::kName, q::subscribers::kCount,
                               q::subscribers::kEntries};

// Keyed by the signed query code. Size and minimum are the same header constant in every entry, so
// a layout changed in the header is followed here without an edit. Code 300 stands with its
// dialling-code form only; FindQuery returns the other form when the size calls for it.
const std::map<std::int32_t, CatalogEntry>& Queries() {
  static const std::map<std::int32_t, CatalogEntry> table = {
      {5, E("calling party", q::caller::kSize, q::caller::kSize, kQCaller)},
      {20, E("authorise account", q::authorise::kSize, q::authorise::kSize, kQAuthorise)},
      {21, E("account", q::account::kSize, q::account::kSize, kQAccount)},
      {25, E("number forms", q::number_forms::kSize, q::number_forms::kSize, kQForms)},
      {30, E("open service", q::open_service::kSize, q::open_service::kSize, kQOpen)},
      {31, E("services cost", q::services_cost::kSize, q::services_cost::kSize, kQServicesCost)},
      {40, E("start service", q::start_service::kSize, q::start_service::kSize, kQStart)},
      {50, E("recalculate service", q::recalc_service::kSize, q::recalc_service::kSize, kQRecalc)},
      {60, E("close service", q::close_service::kSize, q::close_service::kSize, kQClose)},
      {70, E("offered services", q::offered::kSize, q::offered::kSize, kQOffered)},
      {71, E("longest talk, one leg", q::leg_duration::kSize, q::leg_duration::kSize, kQLeg)},
      {72, E("leg cost", q::leg_cost::kSize, q::leg_cost::kSize, kQCost)},
      {80, E("longest talk, legs", q::talk_duration::kSize, q::talk_duration::kSize, kQTalk)},
      {300, E("dialling code", q::codes::kCodeQuerySize, q::codes::kCodeQuerySize, kQCode)},
      {301, E("account groups", q::groups::kSize, q::groups::kSize, kQGroups)},
      {302, E("currencies", q::named_list::kCurrencySize, q::named_list::kCurrencySize, kQCurrencies)},
      {303, E("phone information", q::phone_info::kSize, q::phone_info::kSize, kQPhone)},
      {304, E("input zones", q::named_list::kZoneSize, q::named_list::kZoneSize, kQZones)},
      {305, E("subscribers", q::subscribers::kSize, q::subscribers::kSize, kQSubscribers)},
  };
  return table;
}

// Separate from the table for the same reason as TextParameter: the map can hold only one entry
// for code 300.
const CatalogEntry& PlacesQuery() {
  static const CatalogEntry entry =
      E("places by name", q::codes::kPlacesQuerySize, q::codes::kPlacesQuerySize, kQPlaces);
  return entry;
}

// Numbers up to 255 are written in decimal and larger ones in hexadecimal: 12 gives "12", 256
// gives "0x100". The longest result, "0xFFFFFFFF", is 10 characters and a terminator, so 16 bytes
// are enough.
std::string Hex(std::uint32_t n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, n > 0xFF ? "0x%X" : "%u", n);
  return buf;
}

}  // namespace

// The pointer leads into the static table: the caller must not free it, but may keep it, because
// the table is never changed after it is built.
const CatalogEntry* FindMessage(std::uint32_t number) {
  auto it = Messages().find(number);
  return it == Messages().end() ? nullptr : &it->second;
}

// The numbers come out in ascending order, since the map is sorted by key.
std::vector<std::uint32_t> MessageNumbers() {
  std::vector<std::uint32_t> out;
  for (const auto& [number, entry] : Messages()) out.push_back(number);
  return out;
}

// The size matters for request 5 alone: above kIntegerSize it is the text form, and at exactly
// that size still the integer form. For other numbers it is ignored, so finding an entry does not
// mean the stated size fits; that has to be compared with the layout separately.
const CatalogEntry* FindRequest(std::uint32_t number, std::uint32_t stated_size) {
  if (number == 5 && stated_size > r::parameter::kIntegerSize) return &TextParameter();
  auto it = Requests().find(number);
  return it == Requests().end() ? nullptr : &it->second;
}

// Only code 300 looks at the size. Here the bound is included, unlike in FindRequest: a query of
// exactly kPlacesQuerySize bytes is already the places form, and anything shorter is the
// dialling-code form.
const CatalogEntry* FindQuery(std::int32_t code, std::uint32_t size) {
  if (code == 300 && size >= q::codes::kPlacesQuerySize) return &PlacesQuery();
  auto it = Queries().find(code);
  return it == Queries().end() ? nullptr : &it->second;
}

// Gives text for an unknown number too, so it can be used in reports without a lookup first.
// Message 2 becomes "2 create blank" and 0x30016 becomes "0x30016 timer".
std::string MessageLabel(std::uint32_t number) {
  const CatalogEntry* e = FindMessage(number);
  return Hex(number) + " " + (e ? e->name : "(not a message of the interface)");
}

// No record is at hand here, so size 0 is passed and request 5 is labelled "5 host parameter" even
// when its text form was sent.
std::string RequestLabel(std::uint32_t number) {
  const CatalogEntry* e = FindRequest(number, 0);
  return Hex(number) + " " + (e ? e->name : "(not a request of the interface)");
}

// The code is written in decimal whatever its size, unlike the other labels. With size 0 passed
// on, code 300 always reads "query 300 dialling code", also for a places query.
std::string QueryLabel(std::int32_t code) {
  const CatalogEntry* e = FindQuery(code, 0);
  return "query " + std::to_string(code) + " " + (e ? e->name : "(unknown query code)");
}

}  // namespace roundup::host
