/*
 * Asks the tariff server the questions of a blank that need no opened service: who is calling, the
 * account, the services on offer, the longest talk and the cost. Every request goes out under the
 * key that GetKey takes from the blank at that moment. The answers about one leg's duration and
 * cost are each cached for the last good question, and TellCaller empties both caches. What
 * TellCaller learns, the zone and the caller's number, is preferred by the getters over the values
 * of the blank. The account is read into one record that is kept for the life of the session.
 */
#include "services/blank_tar_session.h"

#include <algorithm>

#include "frame/host_channel.h"
#include "platform/clock.h"
#include "roundup/plugin_abi.h"
#include "services/tariff_errors.h"
#include "services/tariff_time.h"

namespace roundup {
namespace {

// Text limits in characters. A field takes more room in a record: in leg_duration_layout the
// services run from 60 to 1089 and the number from there to 1158, which is 1029 and 69 bytes.
constexpr std::size_t kNumberChars = 64;
constexpr std::size_t kServicesChars = 1024;

// Query 5: the calling party.
namespace caller_layout {
constexpr std::uint32_t kSize = 263;
constexpr std::size_t kTime = 48;
constexpr std::size_t kValueA = 56;
constexpr std::size_t kChannel = 60;
constexpr std::size_t kNumber = 64;
// Hides the outer kNumberChars inside this layout: the number of this query has 32 characters, not
// 64.
constexpr std::size_t kNumberChars = 32;
constexpr std::size_t kValueB = 101;
constexpr std::size_t kValueC = 105;
constexpr std::size_t kCallText = 109;
constexpr std::size_t kCallTextChars = 64;
constexpr std::size_t kValueD = 178;
// The zone and the caller's number are the answer; the fields before them are the question.
constexpr std::size_t kZone = 182;
constexpr std::size_t kCallerNumber = 190;
constexpr std::size_t kCallerNumberBytes = 65;
}  // namespace caller_layout

// Query 70: services and notes on offer.
namespace offer_layout {
// Header and entries fill the record exactly: 60 + 100 * 76 = 7660. A change to kRoom or
// kEntrySize has to change this size too.
constexpr std::uint32_t kSize = 7660;
constexpr std::size_t kKind = 48;
constexpr std::size_t kCount = 52;  // in: room; out: entries answered
constexpr std::size_t kFirstOffset = 56;
constexpr std::size_t kFirst = 60;
constexpr std::int32_t kRoom = 100;
constexpr std::size_t kEntrySize = 76;
constexpr std::size_t kEntryCode = 4;  // 16-bit
constexpr std::size_t kEntryName = 8;
constexpr std::size_t kEntryNameChars = 12;
constexpr std::size_t kEntryDescription = 24;
constexpr std::size_t kEntryDescriptionChars = 48;
}  // namespace offer_layout

// Query 71: the longest talk on one leg.
namespace leg_duration_layout {
constexpr std::uint32_t kSize = 1174;
constexpr std::size_t kKind = 48;
constexpr std::size_t kTime = 52;
constexpr std::size_t kServices = 60;
constexpr std::size_t kNumber = 1089;
constexpr std::size_t kLeg = 1158;
// The answer of the server; the other fields are filled in before sending.
constexpr std::size_t kSeconds = 1162;
constexpr std::size_t kChannel = 1170;
}  // namespace leg_duration_layout

// Query 80: the longest talk on one or two legs.
namespace talk_duration_layout {
// Room for the header and two legs: 80 + 2 * 1110 = 2300.
constexpr std::uint32_t kSize = 2300;
constexpr std::size_t kKeyLow = 48;
constexpr std::size_t kKind = 52;
constexpr std::size_t kTime = 56;
constexpr std::size_t kSeconds = 64;
constexpr std::size_t kLegCount = 72;
constexpr std::size_t kFirstOffset = 76;
constexpr std::size_t kFirst = 80;
constexpr std::size_t kLegSize = 1110;
// Offsets from the start of a leg, not of the record: the number of the second leg is at 80 + 1110
// + 4 = 1194.
constexpr std::size_t kLegNumber = 4;
constexpr std::size_t kLegServices = 73;
constexpr std::size_t kLegFlag = 1102;
constexpr std::size_t kLegChannel = 1106;
}  // namespace talk_duration_layout

// Query 72: the cost of one leg.
namespace cost_layout {
constexpr std::uint32_t kSize = 1206;
constexpr std::size_t kKind = 48;
constexpr std::size_t kLeg = 52;
constexpr std::size_t kNumber = 56;
constexpr std::size_t kServices = 125;
constexpr std::size_t kOne1 = 1162;
constexpr std::size_t kOne2 = 1166;
constexpr std::size_t kChannel = 1170;
// These three fields hold the offsets at which the time, the seconds and the amount stand further
// on in the same record.
constexpr std::size_t kTimeOffset = 1174;
constexpr std::size_t kSecondsOffset = 1178;
constexpr std::size_t kAmountOffset = 1182;
constexpr std::size_t kTime = 1186;
constexpr std::size_t kSeconds = 1194;
constexpr std::size_t kAmount = 1198;
// The blank kind whose legs are priced by the seconds alone, without a number.
constexpr std::int32_t kKindWithoutNumber = 14;
}  // namespace cost_layout

// Query 31: the cost of services.
namespace services_cost_layout {
constexpr std::uint32_t kSize = 1190;
constexpr std::size_t kKeyLow = 48;
constexpr std::size_t kKind = 52;
constexpr std::size_t kTime = 56;
constexpr std::size_t kNumber = 64;
constexpr std::size_t kServices = 133;
constexpr std::size_t kLeg = 1162;
constexpr std::size_t kChannel = 1166;
constexpr std::size_t kAmount = 1178;
}  // namespace services_cost_layout

// The same offsets as host authors read them in the public header.
static_assert(caller_layout::kSize == PT_CALLER_SIZE && caller_layout::kTime == PT_CALLER_TIME &&
              caller_layout::kValueA == PT_CALLER_VALUE_A &&
              caller_layout::kChannel == PT_CALLER_CHANNEL &&
              caller_layout::kNumber == PT_CALLER_NUMBER &&
              caller_layout::kValueB == PT_CALLER_VALUE_B &&
              caller_layout::kValueC == PT_CALLER_VALUE_C &&
              caller_layout::kCallText == PT_CALLER_CALL_TEXT &&
              caller_layout::kValueD == PT_CALLER_VALUE_D && caller_layout::kZone == PT_CALLER_ZONE &&
              caller_layout::kCallerNumber == PT_CALLER_CALLER_NUMBER);
// Only sizes and offsets are compared. kRoom and the text widths have no counterpart here, so a
// change to them is not noticed by the build.
static_assert(offer_layout::kSize == PT_OFFERED_SIZE && offer_layout::kKind == PT_OFFERED_KIND &&
              offer_layout::kCount == PT_OFFERED_COUNT &&
              offer_layout::kFirstOffset == PT_OFFERED_FIRST &&
              offer_layout::kFirst == PT_OFFERED_ITEMS &&
              offer_layout::kEntrySize == PT_OFFERED_ITEM_SIZE &&
              offer_layout::kEntryCode == PT_OFFERED_ITEM_CODE &&
              offer_layout::kEntryName == PT_OFFERED_ITEM_NAME &&
              offer_layout::kEntryDescription == PT_OFFERED_ITEM_DESCRIPTION);
static_assert(leg_duration_layout::kSize == PT_LEG_DURATION_SIZE &&
              leg_duration_layout::kKind == PT_LEG_DURATION_KIND &&
              leg_duration_layout::kTime == PT_LEG_DURATION_TIME &&
              leg_duration_layout::kServices == PT_LEG_DURATION_SERVICES &&
              leg_duration_layout::kNumber == PT_LEG_DURATION_NUMBER &&
              leg_duration_layout::kLeg == PT_LEG_DURATION_LEG &&
              leg_duration_layout::kSeconds == PT_LEG_DURATION_SECONDS &&
              leg_duration_layout::kChannel == PT_LEG_DURATION_CHANNEL);
static_assert(talk_duration_layout::kSize == PT_TALK_DURATION_SIZE &&
              talk_duration_layout::kKeyLow == PT_TALK_DURATION_KEY_LOW &&
              talk_duration_layout::kKind == PT_TALK_DURATION_KIND &&
              talk_duration_layout::kTime == PT_TALK_DURATION_TIME &&
              talk_duration_layout::kSeconds == PT_TALK_DURATION_SECONDS &&
              talk_duration_layout::kLegCount == PT_TALK_DURATION_LEG_COUNT &&
              talk_duration_layout::kFirstOffset == PT_TALK_DURATION_FIRST &&
              talk_duration_layout::kFirst == PT_TALK_DURATION_LEGS &&
              talk_duration_layout::kLegSize == PT_TALK_LEG_SIZE &&
              talk_duration_layout::kLegNumber == PT_TALK_LEG_NUMBER &&
              talk_duration_layout::kLegServices == PT_TALK_LEG_SERVICES &&
              talk_duration_layout::kLegFlag == PT_TALK_LEG_LEG &&
              talk_duration_layout::kLegChannel == PT_TALK_LEG_CHANNEL);
static_assert(cost_layout::kSize == PT_LEG_COST_SIZE && cost_layout::kKind == PT_LEG_COST_KIND &&
              cost_layout::kLeg == PT_LEG_COST_LEG && cost_layout::kNumber == PT_LEG_COST_NUMBER &&
              cost_layout::kServices == PT_LEG_COST_SERVICES &&
              cost_layout::kOne1 == PT_LEG_COST_ONE1 && cost_layout::kOne2 == PT_LEG_COST_ONE2 &&
              cost_layout::kChannel == PT_LEG_COST_CHANNEL &&
              cost_layout::kTimeOffset == PT_LEG_COST_TIME_OFFSET &&
              cost_layout::kSecondsOffset == PT_LEG_COST_SECONDS_OFFSET &&
              cost_layout::kAmountOffset == PT_LEG_COST_AMOUNT_OFFSET &&
              cost_layout::kTime == PT_LEG_COST_TIME && cost_layout::kSeconds == PT_LEG_COST_SECONDS &&
              cost_layout::kAmount == PT_LEG_COST_AMOUNT);
static_assert(services_cost_layout::kSize == PT_SERVICES_COST_SIZE &&
              services_cost_layout::kKeyLow == PT_SERVICES_COST_KEY_LOW &&
              services_cost_layout::kKind == PT_SERVICES_COST_KIND &&
              services_cost_layout::kTime == PT_SERVICES_COST_TIME &&
              services_cost_layout::kNumber == PT_SERVICES_COST_NUMBER &&
              services_cost_layout::kServices == PT_SERVICES_COST_SERVICES &&
              services_cost_layout::kLeg == PT_SERVICES_COST_LEG &&
              services_cost_layout::kChannel == PT_SERVICES_COST_CHANNEL &&
              services_cost_layout::kAmount == PT_SERVICES_COST_AMOUNT);

// Callers that do not care about the status pass null.
void SetError(std::int32_t* error, std::int32_t value) {
  if (error) *error = value;
}

}  // namespace

// The record has to be prepared before the first read, because ReadAccount does not clear it
// itself.
tBlankTarSession::tBlankTarSession(tRMTBlank& blank) : blank_(blank) {
  ClearAccountRecord();
  EmptyCaches();
}

// The cached questions do not contain the tariff key, so the caches must be emptied whenever the
// caller changes. An emptied question has the kind kEmptyCache, which the lookups test first.
void tBlankTarSession::EmptyCaches() {
  leg_cache_ = {};
  cost_cache_ = {};
}

void tBlankTarSession::ClearAccountRecord() {
  ClearQuery(account_record_.data(), account_record::kSize);
}

bool tBlankTarSession::TellCaller(std::int32_t channel, const std::string& number, DateTime time,
                                  const std::string& call_text, std::int32_t value_a,
                                  std::int32_t value_b, std::int32_t value_c,
                                  std::int32_t value_d) {
  // Another caller makes every cached answer doubtful, whatever the server says.
  EmptyCaches();
  namespace L = caller_layout;
  TariffQuery q(L::kSize);
  RecordView& r = q.View();
  // A time of zero or less means now.
  r.SetF64(L::kTime, time > 0 ? time : platform::Now());
  r.SetI32(L::kValueA, value_a);
  r.SetI32(L::kChannel, channel);
  q.SetText(L::kNumber, L::kNumberChars, number);
  r.SetI32(L::kValueB, value_b);
  r.SetI32(L::kValueC, value_c);
  q.SetText(L::kCallText, L::kCallTextChars, call_text);
  r.SetI32(L::kValueD, value_d);
  if (!q.Send(PT_QUERY_CALLING_PARTY, GetKey())) return false;
  // Taken over only after success; a refused request leaves the zone and number of the earlier
  // answer in place.
  zone_ = r.I32(L::kZone);
  caller_number_ = q.Text(L::kCallerNumber, L::kCallerNumberBytes);
  return true;
}

// Clears the record before asking, so a failed read leaves no data of an earlier account behind.
// `status` is passed on to the host's query.
bool tBlankTarSession::ReadAccountRecord(std::int32_t* status) {
  const TariffKey key = GetKey();
  ClearAccountRecord();
  // HostQuery reports success as 0.
  return HostQuery(PT_QUERY_ACCOUNT, account_record_.data(), query::kNoLimit, key.low, key.high,
                   status) == 0;
}

// Reads the account into the session's record and, if asked, copies it to the caller's record as
// well.
bool tBlankTarSession::ReadAccount(RecordView* destination) {
  const TariffKey key = GetKey();
  if (HostQuery(PT_QUERY_ACCOUNT, account_record_.data(), query::kNoLimit, key.low, key.high,
                nullptr) != 0)
    return false;
  if (destination) {
    try {
      std::size_t stated = destination->U32(query::kSize);
      // The copy stops at the smallest of three sizes: the one the destination states, its real
      // one and that of the account record. A destination that states 100 bytes but has 60 gets
      // 60.
      std::size_t n = std::min({stated, destination->size(), std::size_t{account_record::kSize}});
      RecordView source(account_record_.data(), account_record_.size());
      destination->SetBytes(0, source.Bytes(0, n));
    } catch (const RecordError&) {
      // A destination too small to state its size gets nothing; the read stands.
    }
  }
  return true;
}

bool tBlankTarSession::FillOfferList(std::int32_t service_kind, OfferedItemList* list) {
  if (!list) return false;
  namespace L = offer_layout;
  TariffQuery q(L::kSize);
  RecordView& r = q.View();
  r.SetI32(L::kKind, service_kind);
  // Tells the server how many entries fit; it puts the number it filled into the same field.
  r.SetI32(L::kCount, L::kRoom);
  r.SetI32(L::kFirstOffset, static_cast<std::int32_t>(L::kFirst));
  // Each entry starts with its own size, which has to be set for all 100 before sending.
  for (std::int32_t i = 0; i < L::kRoom; ++i)
    r.SetI32(L::kFirst + i * L::kEntrySize, static_cast<std::int32_t>(L::kEntrySize));
  // The caller's list is untouched up to here, so a failure keeps its old contents.
  if (!q.Send(PT_QUERY_OFFERED, GetKey())) return false;

  // The record holds kRoom entries, whatever count the server states.
  const std::int32_t count = std::clamp(r.I32(L::kCount), 0, L::kRoom);
  list->clear();
  for (std::int32_t i = 0; i < count; ++i) {
    // Entry 2 starts at 60 + 2 * 76 = 212, with its code at 216 and its name at 220.
    const std::size_t entry = L::kFirst + i * L::kEntrySize;
    OfferedItem item;
    item.name = q.Text(entry + L::kEntryName, L::kEntryNameChars);
    // The 16-bit code and the description travel together in the one value of the list item.
    item.value = PackOfferedValue(r.U16(entry + L::kEntryCode),
                                  q.Text(entry + L::kEntryDescription, L::kEntryDescriptionChars));
    list->push_back(std::move(item));
  }
  return true;
}

// Gives the seconds the server allows for one leg, or 0 when there is nothing to ask or the
// request fails. One good answer is kept, because the same question tends to come again.
std::int32_t tBlankTarSession::AskLegDuration(std::int32_t service_kind,
                                              const std::string& services, DateTime time,
                                              const std::string& number, std::int32_t channel,
                                              std::int32_t leg_flag, std::int32_t* error) {
  const TariffKey key = GetKey();
  // Without a key, or with neither number nor services, no request is made and *error stays as the
  // caller left it.
  if (key.IsNone() || (number.empty() && services.empty())) return 0;
  // The time is reduced before comparing, so questions within the same tariff minute count as
  // equal. The same reduced time is sent.
  LegQuestion question{service_kind, ReduceToTariffMinute(time), services, number, channel,
                       leg_flag};
  // The kind is tested first so that an empty cache can never match.
  if (leg_cache_.question.kind != kEmptyCache && leg_cache_.question == question) {
    // The stored status is reported again, so a cached answer looks the same to the caller as a
    // fresh one.
    SetError(error, leg_cache_.error);
    return leg_cache_.seconds;
  }

  namespace L = leg_duration_layout;
  TariffQuery q(L::kSize);
  RecordView& r = q.View();
  r.SetI32(L::kKind, service_kind);
  r.SetF64(L::kTime, question.time);
  q.SetText(L::kServices, kServicesChars, services);
  q.SetText(L::kNumber, kNumberChars, number);
  r.SetI32(L::kLeg, leg_flag);
  r.SetI32(L::kChannel, channel);
  std::int32_t status = 0;
  const bool ok = q.Send(PT_QUERY_LONGEST_ONE_LEG, key, &status);
  const std::int32_t seconds = ok ? r.I32(L::kSeconds) : 0;

  leg_cache_.error = status;
  // Only a positive length is kept. After 0 or a failure the next identical question goes to the
  // server again.
  if (seconds > 0) {
    leg_cache_.question = std::move(question);
    leg_cache_.seconds = seconds;
  } else {
    // Drops the older question too; its seconds must not be found once a newer question has
    // replaced its status.
    leg_cache_.question = {};
  }
  SetError(error, leg_cache_.error);
  return seconds;
}

// Asks for the longest talk over both legs together. Nothing is cached here, so each call with a
// key and at least one leg sends a request.
std::int32_t tBlankTarSession::AskTalkDuration(
    std::int32_t service_kind, std::int32_t channel1, DateTime time, const std::string& number1,
    const std::string& services1, std::int32_t leg_flag1, std::int32_t channel2,
    const std::string& number2, const std::string& services2, std::int32_t leg_flag2,
    std::int32_t* error) {
  // Holds references to the arguments, so it must not outlive this call.
  struct Leg {
    const std::string& number;
    const std::string& services;
    std::int32_t leg_flag;
    std::int32_t channel;
    // A number or services alone are enough; a leg with neither is left out of the record.
    bool TakesPart() const { return !number.empty() || !services.empty(); }
  };
  const Leg legs[] = {{number1, services1, leg_flag1, channel1},
                      {number2, services2, leg_flag2, channel2}};
  const TariffKey key = GetKey();
  if (key.IsNone() || (!legs[0].TakesPart() && !legs[1].TakesPart())) return 0;

  namespace L = talk_duration_layout;
  TariffQuery q(L::kSize);
  RecordView& r = q.View();
  // The low half of the key stands in the record as well as being given to Send.
  r.SetI32(L::kKeyLow, key.low);
  r.SetI32(L::kKind, service_kind);
  r.SetF64(L::kTime, ReduceToTariffMinute(time));
  r.SetI32(L::kFirstOffset, static_cast<std::int32_t>(L::kFirst));
  std::int32_t count = 0;
  for (const Leg& leg : legs) {
    if (!leg.TakesPart()) continue;
    // Placed by the number of legs written so far, so there is never a gap. If only the second leg
    // takes part, it stands at 80 like a first one; with both, it stands at 80 + 1110 = 1190.
    const std::size_t at = L::kFirst + count * L::kLegSize;
    r.SetI32(at, static_cast<std::int32_t>(L::kLegSize));
    q.SetText(at + L::kLegNumber, kNumberChars, leg.number);
    q.SetText(at + L::kLegServices, kServicesChars, leg.services);
    r.SetI32(at + L::kLegFlag, leg.leg_flag);
    r.SetI32(at + L::kLegChannel, leg.channel);
    ++count;
  }
  // Known only after the loop, since legs may have been skipped: 1 or 2 at this point.
  r.SetI32(L::kLegCount, count);
  std::int32_t status = 0;
  const bool ok = q.Send(PT_QUERY_LONGEST_TWO_LEGS, key, &status);
  SetError(error, status);
  // A failure gives 0 seconds; *error then holds the status of the request.
  return ok ? r.I32(L::kSeconds) : 0;
}

// Prices one leg. kNoCost means that no price could be had, 0 that there is nothing to charge, so
// callers have to keep the two apart.
Money tBlankTarSession::AskCost(std::int32_t service_kind, const std::string& services,
                                DateTime time, const std::string& number, std::int32_t channel,
                                std::int32_t seconds, std::int32_t leg_flag,
                                std::int32_t* error) {
  namespace L = cost_layout;
  const TariffKey key = GetKey();
  if (key.IsNone()) return kNoCost;
  // Services are always worth asking about. Without them a talk needs a length and a number: 0
  // seconds to a number costs 0 with no request, while 30 seconds without a number are asked about
  // only for kind 14.
  const bool worth_asking =
      !services.empty() ||
      (seconds > 0 && (!number.empty() || service_kind == L::kKindWithoutNumber));
  if (!worth_asking) return 0;

  // The question as it goes out: negative seconds are sent (and cached) as 0.
  CostQuestion question{service_kind, ReduceToTariffMinute(time), services, number, channel,
                        std::max(seconds, 0), leg_flag};
  if (cost_cache_.question.kind != kEmptyCache && cost_cache_.question == question) {
    SetError(error, cost_cache_.error);
    return cost_cache_.amount;
  }

  TariffQuery q(L::kSize);
  RecordView& r = q.View();
  r.SetI32(L::kKind, service_kind);
  r.SetI32(L::kLeg, leg_flag);
  q.SetText(L::kNumber, kNumberChars, number);
  q.SetText(L::kServices, kServicesChars, services);
  r.SetI32(L::kOne1, 1);
  r.SetI32(L::kOne2, 1);
  r.SetI32(L::kChannel, channel);
  // The record tells the server where the values are: the field at 1174 holds 1186, the one at
  // 1178 holds 1194 and the one at 1182 holds 1198.
  r.SetI32(L::kTimeOffset, static_cast<std::int32_t>(L::kTime));
  r.SetI32(L::kSecondsOffset, static_cast<std::int32_t>(L::kSeconds));
  r.SetI32(L::kAmountOffset, static_cast<std::int32_t>(L::kAmount));
  r.SetF64(L::kTime, question.time);
  r.SetI32(L::kSeconds, question.seconds);
  // Filled in beforehand, so that an amount the server does not write comes back as kNoCost and
  // not as a free talk.
  r.SetI64(L::kAmount, kNoCost);
  std::int32_t status = 0;
  const bool ok = q.Send(PT_QUERY_LEG_COST, key, &status);
  const Money amount = ok ? r.I64(L::kAmount) : kNoCost;

  cost_cache_.error = status;
  // An amount of 0 is a valid price and is kept, unlike 0 seconds in AskLegDuration. A failure or
  // a negative amount empties the question, so the next call asks again.
  if (ok && amount >= 0) {
    cost_cache_.question = std::move(question);
    cost_cache_.amount = amount;
  } else {
    cost_cache_.question = {};
  }
  SetError(error, cost_cache_.error);
  // The local copy is returned because the cached amount is left unchanged when the answer was not
  // kept.
  return amount;
}

// Prices the services without a talk length. Nothing is cached.
Money tBlankTarSession::AskServicesCost(std::int32_t service_kind, const std::string& services,
                                        DateTime time, const std::string& number,
                                        std::int32_t leg_flag, std::int32_t channel,
                                        std::int32_t* error) {
  const TariffKey key = GetKey();
  // Returns 0 even without a key, where AskCost gives kNoCost; *error is not written.
  if (key.IsNone() || (number.empty() && services.empty())) return 0;
  namespace L = services_cost_layout;
  TariffQuery q(L::kSize);
  RecordView& r = q.View();
  r.SetI32(L::kKeyLow, key.low);
  r.SetI32(L::kKind, service_kind);
  r.SetF64(L::kTime, ReduceToTariffMinute(time));
  q.SetText(L::kNumber, kNumberChars, number);
  q.SetText(L::kServices, kServicesChars, services);
  r.SetI32(L::kLeg, leg_flag);
  r.SetI32(L::kChannel, channel);
  std::int32_t status = 0;
  const bool ok = q.Send(PT_QUERY_SERVICES_COST, key, &status);
  SetError(error, status);
  // A failed request gives 0 too, so the status in *error is what tells it from a true price of 0.
  return ok ? r.I64(L::kAmount) : 0;
}

// Taken from the blank each time and not stored, so a change in the blank takes effect with the
// next request.
TariffKey tBlankTarSession::GetKey() { return KeyOf(blank_); }

std::int32_t tBlankTarSession::GetGroup() { return GetKey().Group(); }

// The code is kept by the blank, not by the session.
std::int32_t tBlankTarSession::GetErrorCode() { return blank_.GetTarErrorCode(); }

std::string tBlankTarSession::GetErrorText() {
  const std::int32_t group = GetGroup();
  // The text depends on the group as well as on the code.
  return TariffErrorText(group, GetErrorCode());
}

// Zone 0 is a valid answer of the server; only a negative value falls back to the zone of the
// blank.
std::int32_t tBlankTarSession::GetZone() { return zone_ >= 0 ? zone_ : blank_.GetHostZoneId(); }

// An empty answer of the server counts as none, and the number held by the blank is used.
std::string tBlankTarSession::GetCallerNumber() {
  return caller_number_.empty() ? blank_.GetHostNumberA() : caller_number_;
}

std::optional<RecordView> tBlankTarSession::GetAccount() {
  // Decided by account_state_ alone. ReadAccountRecord and ReadAccount fill the record but do not
  // change this state.
  if (account_state_ == account_state::kNone) return std::nullopt;
  return RecordView(account_record_.data(), account_record_.size());
}

}  // namespace roundup
