// The tariff server's answers to the tariff queries of request 0x50001: the
// calling party (5), authorisation (20), the account (21), per-leg services
// opened, started, recalculated and closed (30, 40, 50, 60), services on offer
// (70), longest talk (71, 80), costs (31, 72) and account groups (301).
#include <algorithm>
#include <set>

#include "host/emulator.h"
#include "host/query_layouts.h"
#include "host/tariff_server.h"
#include "host/wire_format.h"

namespace roundup::host {
namespace {

// Refusals of an account carry the class the credit session reads again on.
std::int32_t AccountRefusal(std::int32_t code) { return tariff_error::kAccountClass | code; }

void Caller(QueryContext& c) {
  namespace f = qr::caller;
  c.NeedSize(f::kSize);
  std::string number = WireContext::GetText(c.q, f::kNumber);
  TariffServer server(c.model.tariff);
  // The caller's account pays from now on; an unknown caller unbinds the key.
  // A call without a calling number says nothing about who pays: an account
  // the key was bound to (a payer authorised by phone) stays.
  if (Account* a = c.model.tariff.FindAccountByPhone(number))
    server.Bind(c.key_low, c.key_high, a->number);
  else if (!number.empty())
    c.model.tariff.bound_accounts.erase({c.key_low, c.key_high});
  // The input zone follows the caller, for the key's blanks too (request 0x3001B).
  const std::int32_t zone = c.model.tariff.CallerZoneOf(number);
  for (auto& [handle, blank] : c.model.blanks)
    if (blank.key_low == c.key_low && blank.key_high == c.key_high) blank.zone = zone;
  c.q.PutI32(f::kZone.offset, zone);
  c.PutText(c.q, f::kCallerNumber, number);
}

void Authorise(QueryContext& c) {
  namespace f = qr::authorise;
  c.NeedSize(f::kSize);
  std::string number = WireContext::GetText(c.q, f::kNumber);
  Account* a = c.model.tariff.FindAccountByPhone(number);
  if (!a) {
    c.Fail(AccountRefusal(tariff_error::kAccountUnknown));
    c.note = "no account for " + number;
    return;
  }
  if (a->locked) {
    c.Fail(AccountRefusal(tariff_error::kAccountLocked));
    c.note = "account " + std::to_string(a->number) + " is locked";
    return;
  }
  TariffServer(c.model.tariff).Bind(c.key_low, c.key_high, a->number);
  c.PutText(c.q, f::kHolder, a->holder);
  c.PutText(c.q, f::kInfo, a->info);
  c.PutText(c.q, f::kCity, a->place.city);
  c.PutText(c.q, f::kStreet, a->place.street);
  c.PutText(c.q, f::kHouse, a->place.house);
  c.PutText(c.q, f::kFlat, a->place.flat);
  c.PutText(c.q, f::kPlaceInfo, a->place.info);
  c.q.PutI32(f::kAccountNumber.offset, a->number);
  c.PutText(c.q, f::kAccountText, a->number_text);
  c.note = "account " + std::to_string(a->number) + " of " + a->holder;
}

void AccountData(QueryContext& c) {
  namespace f = qr::account;
  c.NeedSize(f::kSize);
  TariffServer server(c.model.tariff);
  Account* a = server.BoundAccount(c.key_low, c.key_high);
  if (!a) {
    c.Fail(AccountRefusal(tariff_error::kAccountUnknown));
    c.note = "no account bound to the key";
    return;
  }
  // What the account holds less what its running legs have cost so far.
  std::int64_t left = a->balance - server.Spent(*a, {});
  c.q.PutI64(f::kBalance.offset, a->type == PaymentType::kUnlimited ? a->balance : left);
  c.q.PutI32(f::kCurrency.offset, a->currency);
  c.q.PutI32(f::kPaymentType.offset, static_cast<std::int32_t>(a->type));
  c.q.PutU8(f::kLastKnown.offset, a->last_service ? 1 : 0);
  if (a->last_service) {
    c.q.PutI32(f::kLastType.offset, a->last_service->type);
    c.q.PutF64(f::kLastTime.offset, a->last_service->time);
    c.q.PutI64(f::kLastAmount.offset, a->last_service->amount);
    c.q.PutI32(f::kLastCurrency.offset, a->last_service->currency);
  }
  c.q.PutI32(f::kGroup.offset, a->group);
  c.note = "account " + std::to_string(a->number);
}

Account* PayerOf(QueryContext& c) {
  return TariffServer(c.model.tariff).BoundAccount(c.key_low, c.key_high);
}

LegService* FindService(QueryContext& c, std::int32_t id) {
  auto it = c.model.tariff.services.find(id);
  if (it == c.model.tariff.services.end() || it->second.state == 4) {
    c.Fail(tariff_error::kUnknownService);
    c.note = "no open service " + std::to_string(id);
    return nullptr;
  }
  return &it->second;
}

// End codes from this one up mark a close the module forced.
constexpr std::int32_t kForcedEndCode = 501;

Leg LegOf(const LegService& s) {
  return Leg{s.number, s.services, s.leg, s.tariff_group, s.seconds, s.id};
}

// A running leg's seconds now: the blank reports them only when it
// recalculates (its parties one after another), so the time gone by since
// counts as talked, and no leg is promised a second another has spent.
Leg LegNow(const ExchangeModel& model, const LegService& s, DateTime now) {
  Leg leg = LegOf(s);
  // A leg on a channel talks on only while a call on that channel talks: a
  // party released alone (its line freed, its leg stopped but not yet
  // closed) spends nothing more.
  if (s.channel >= 0) {
    bool talking = false;
    for (const auto& [handle, call] : model.calls)
      talking |= call.channel == s.channel && call.state == kCallStateTalk;
    if (!talking) return leg;
  }
  if (s.reported > 0 && now > s.reported)
    leg.seconds += std::max(static_cast<std::int32_t>((now - s.reported) * 86400.0 + 0.5), 0);
  return leg;
}

// The account's other running legs, brought up to now, with their services
// added to `excluding` so that the server does not count them again.
std::vector<Leg> OthersNow(QueryContext& c, std::int32_t account, std::set<std::int32_t>& excluding) {
  std::vector<Leg> others;
  if (account == 0) return others;
  const DateTime now = c.host.clock().now();
  for (const auto& [id, other] : c.model.tariff.services) {
    if (excluding.contains(id) || !other.running() || other.account != account) continue;
    others.push_back(LegNow(c.model, other, now));
    excluding.insert(id);
  }
  return others;
}

// What the account's money allows the service, `leg` being the service as
// the query would leave it; every service query answers this.
Duration AllowanceOf(QueryContext& c, const LegService& s, const Leg& leg) {
  std::set<std::int32_t> excluding = {s.id};
  std::vector<Leg> others = OthersNow(c, s.account, excluding);
  return TariffServer(c.model.tariff)
      .Allowance(c.model.tariff.FindAccount(s.account), {leg}, excluding, others);
}

// A duration query names its legs by number only. A leg of the query that one
// of the account's running legs already talks on (same side, the same number,
// or no number for the calling party) is that leg: it asks with the seconds it
// has talked, so the answer is the whole talk it may have, and the running leg
// is not counted a second time.
std::vector<Leg> OthersForLegs(QueryContext& c, const Account* payer, std::vector<Leg>& legs,
                               std::set<std::int32_t>& excluding) {
  if (!payer) return {};
  const DateTime now = c.host.clock().now();
  for (Leg& leg : legs) {
    const std::vector<std::string> numbers = SplitCommaList(leg.number);
    const std::string first = numbers.empty() ? std::string() : numbers.front();
    for (const auto& [id, s] : c.model.tariff.services) {
      if (excluding.contains(id) || !s.running() || s.account != payer->number) continue;
      const bool caller = leg.flag == kCallingPartyLeg;
      if (caller != (s.leg == kCallingPartyLeg)) continue;
      if (!(first == s.number || (caller && leg.number.empty()))) continue;
      const Leg running = LegNow(c.model, s, now);
      leg.seconds = running.seconds;
      leg.id = running.id;
      excluding.insert(id);
      break;
    }
  }
  return OthersNow(c, payer->number, excluding);
}

// The AllowedSeconds a service query answers: a leg beyond its money hears a
// negative allowance, one whose account is locked none.
std::int32_t AllowedAnswer(const Duration& allowed) {
  return allowed.error == 0 || allowed.error == tariff_error::kNoMoney ? allowed.seconds : 0;
}

// The payer's money as the transcript shows it after a leg's query: what the
// account holds less what its running legs have cost so far.
std::string BalanceNote(QueryContext& c, std::int32_t account) {
  const Account* a = c.model.tariff.FindAccount(account);
  if (!a || a->type == PaymentType::kUnlimited) return "";
  TariffServer server(c.model.tariff);
  return "; account " + std::to_string(a->number) + " " + FormatMoney(a->balance - server.Spent(*a, {})) +
         " left";
}

void OpenService(QueryContext& c) {
  namespace f = qr::open_service;
  c.NeedSize(f::kSize);
  LegService s;
  s.leg = c.q.I32(f::kLeg.offset);
  s.kind = c.q.I32(f::kKind.offset);
  s.tariff_group = c.TariffGroup();
  s.number = WireContext::GetText(c.q, f::kNumber);
  s.services = WireContext::GetText(c.q, f::kServices);
  s.channel = c.q.I32(f::kChannel.offset);
  Account* payer = PayerOf(c);
  s.account = payer ? payer->number : 0;
  TariffServer server(c.model.tariff);
  Priced check = server.LegCost(LegOf(s), 1);
  if (check.error) {
    c.Fail(check.error);
    c.note = "no tariff for the leg";
    return;
  }
  s.id = c.model.tariff.next_service_id++;
  // What the leg would be allowed if it started now.
  Duration allowed = AllowanceOf(c, s, LegOf(s));
  c.model.tariff.services[s.id] = s;
  c.q.PutI32(f::kServiceId.offset, s.id);
  c.q.PutI32(f::kPeriod.offset, c.model.tariff.recalc_period);
  c.q.PutI32(f::kAllowed.offset, AllowedAnswer(allowed));
  c.note = "service " + std::to_string(s.id) + " opened, " +
           std::to_string(AllowedAnswer(allowed)) + " s allowed";
}

void StartService(QueryContext& c) {
  namespace f = qr::start_service;
  c.NeedSize(f::kSize);
  LegService* s = FindService(c, c.q.I32(f::kServiceId.offset));
  if (!s) return;
  if (s->running()) {
    c.Fail(tariff_error::kUnknownService);
    c.note = "service " + std::to_string(s->id) + " is already running";
    return;
  }
  Leg leg = LegOf(*s);
  leg.services = WireContext::GetText(c.q, f::kServices);
  Duration allowed = AllowanceOf(c, *s, leg);
  // A leg whose services alone the money cannot pay does not start, and a
  // service that never started is never charged.
  if ((allowed.error && allowed.error != tariff_error::kNoMoney) || allowed.seconds < 0) {
    c.Fail(allowed.error);
    c.note = "service " + std::to_string(s->id) + " refused to start";
    return;
  }
  s->state = 2;
  s->reported = c.host.clock().now();
  s->channel = c.q.I32(f::kChannel.offset);
  s->services = leg.services;
  c.q.PutI32(f::kAllowed.offset, allowed.seconds);
  c.note = "service " + std::to_string(s->id) + " started, " + std::to_string(allowed.seconds) +
           " s allowed";
}

void RecalcService(QueryContext& c) {
  namespace f = qr::recalc_service;
  c.NeedSize(f::kSize);
  LegService* s = FindService(c, c.q.I32(f::kServiceId.offset));
  if (!s) return;
  if (!s->running()) {
    c.Fail(tariff_error::kUnknownService);
    c.note = "service " + std::to_string(s->id) + " was never started";
    return;
  }
  Leg leg = LegOf(*s);
  leg.seconds = std::max(c.q.I32(f::kSeconds.offset), 0);
  leg.services = WireContext::GetText(c.q, f::kServices);
  Priced cost = TariffServer(c.model.tariff).LegCost(leg, leg.seconds);
  if (cost.error) {
    c.Fail(cost.error);
    c.note = "service " + std::to_string(s->id) + " cannot be priced";
    return;
  }
  Duration allowed = AllowanceOf(c, *s, leg);
  s->seconds = leg.seconds;
  s->reported = c.host.clock().now();
  s->services = leg.services;
  s->amount = cost.amount;
  if (c.q.U8(f::kFinal.offset)) s->state = 3;
  std::int32_t answer = AllowedAnswer(allowed);
  c.q.PutI32(f::kAllowed.offset, answer);
  c.q.PutI64(f::kAmount.offset, s->amount);
  c.note = "service " + std::to_string(s->id) + ": " + std::to_string(s->seconds) + " s, " +
           FormatMoney(s->amount) + ", " + std::to_string(answer) + " s allowed" +
           BalanceNote(c, s->account);
}

void CloseService(QueryContext& c) {
  namespace f = qr::close_service;
  c.NeedSize(f::kSize);
  LegService* s = FindService(c, c.q.I32(f::kServiceId.offset));
  if (!s) return;
  Leg leg = LegOf(*s);
  leg.seconds = std::max(c.q.I32(f::kSeconds.offset), 0);
  leg.services = WireContext::GetText(c.q, f::kServices);
  Priced cost{};
  // A close forced on a leg that is started again (end code 501 and above)
  // voids it: the new leg charges the whole talk.
  const std::int32_t end_code = c.q.I32(f::kEndCode.offset);
  const bool voided = end_code >= kForcedEndCode;
  if (s->running() && !voided) {
    cost = TariffServer(c.model.tariff).LegCost(leg, leg.seconds);
    if (cost.error) {
      c.Fail(cost.error);
      c.note = "service " + std::to_string(s->id) + " cannot be priced";
      return;
    }
  }
  // A service that never started closes free of charge.
  s->seconds = leg.seconds;
  s->services = leg.services;
  s->end_code = end_code;
  s->amount = cost.amount;
  s->state = 4;
  if (Account* a = c.model.tariff.FindAccount(s->account); a && s->amount > 0) {
    if (a->type != PaymentType::kUnlimited) {
      // The account never pays more than it holds; the rest stays unpaid.
      std::int64_t paid = std::clamp(TariffServer::Money(*a), std::int64_t{0}, s->amount);
      s->unpaid = s->amount - paid;
      a->balance -= paid;
    }
    a->last_service = LastService{12, c.host.clock().now(), s->amount, a->currency};
  }
  c.q.PutI64(f::kAmount.offset, s->amount);
  c.note = "service " + std::to_string(s->id) + (voided ? " voided" : " closed, " + FormatMoney(s->amount)) +
           (s->unpaid ? ", " + FormatMoney(s->unpaid) + " unpaid" : "") + BalanceNote(c, s->account);
}

void ServicesCost(QueryContext& c) {
  namespace f = qr::services_cost;
  c.NeedSize(f::kSize);
  Priced p = TariffServer(c.model.tariff).ServicesPrice(WireContext::GetText(c.q, f::kServices));
  if (p.error) {
    c.Fail(p.error);
    return;
  }
  c.q.PutI64(f::kAmount.offset, p.amount);
}

void Offered(QueryContext& c) {
  namespace f = qr::offered;
  c.NeedSize(f::kSize);
  std::int32_t kind = c.q.I32(f::kKind.offset);
  std::int32_t room = c.q.I32(f::kCount.offset);
  std::int32_t first = c.q.I32(f::kFirst.offset);
  if (room < 0 || first < 0) throw ProtocolViolation("negative room or entry offset");
  std::int32_t written = 0;
  for (const auto& item : c.model.tariff.offered) {
    if (item.service_kind != -1 && item.service_kind != kind) continue;
    std::size_t at =
        static_cast<std::size_t>(first) + static_cast<std::size_t>(written) * f::kEntrySize;
    if (written >= room || !c.q.Fits(at, f::kEntrySize)) break;
    RecordBytes e(c.q.data() + at, f::kEntrySize);
    e.PutI32(0, static_cast<std::int32_t>(f::kEntrySize));
    e.PutU16(f::kEntryCode.offset, item.code);
    c.PutText(e, f::kEntryName, item.name);
    c.PutText(e, f::kEntryDescription, item.description);
    ++written;
  }
  c.q.PutI32(f::kCount.offset, c.EntryCount(written, room));
  c.note = std::to_string(written) + " items";
}

void LegDuration(QueryContext& c) {
  namespace f = qr::leg_duration;
  c.NeedSize(f::kSize);
  Leg leg{WireContext::GetText(c.q, f::kNumber), WireContext::GetText(c.q, f::kServices),
          c.q.I32(f::kLeg.offset), c.TariffGroup()};
  std::vector<Leg> legs = {leg};
  std::set<std::int32_t> excluding;
  std::vector<Leg> others = OthersForLegs(c, PayerOf(c), legs, excluding);
  Duration d = TariffServer(c.model.tariff).Allowance(PayerOf(c), legs, excluding, others);
  c.q.PutI32(f::kSeconds.offset, std::max(d.seconds, 0));
  if (d.error) c.Fail(d.error);
  c.note = std::to_string(std::max(d.seconds, 0)) + " s";
}

void TalkDuration(QueryContext& c) {
  namespace f = qr::talk_duration;
  c.NeedSize(f::kSize);
  std::int32_t count = c.q.I32(f::kLegCount.offset);
  std::int32_t first = c.q.I32(f::kFirst.offset);
  if (count < 1 || count > 2 || first < 0)
    throw ProtocolViolation(std::to_string(count) + " legs at offset " + std::to_string(first));
  std::vector<Leg> legs;
  std::size_t at = static_cast<std::size_t>(first);
  for (std::int32_t i = 0; i < count; ++i) {
    if (!c.q.Fits(at, f::kLegSize)) throw ProtocolViolation("a leg lies outside the query");
    RecordBytes leg(c.q.data() + at, f::kLegSize);
    std::uint32_t own = leg.U32(0);
    if (own != f::kLegSize) c.host.AddViolation("query 80: a leg states " + std::to_string(own) + " bytes");
    legs.push_back(Leg{WireContext::GetText(leg, f::kLegNumber),
                       WireContext::GetText(leg, f::kLegServices), leg.I32(f::kLegFlag.offset),
                       c.TariffGroup()});
    at += f::kLegSize;
  }
  std::set<std::int32_t> excluding;
  std::vector<Leg> others = OthersForLegs(c, PayerOf(c), legs, excluding);
  Duration d = TariffServer(c.model.tariff).Allowance(PayerOf(c), legs, excluding, others);
  c.q.PutI32(f::kSeconds.offset, std::max(d.seconds, 0));
  if (d.error) c.Fail(d.error);
  c.note = std::to_string(std::max(d.seconds, 0)) + " s on " + std::to_string(count) + " legs";
}

void LegCost(QueryContext& c) {
  namespace f = qr::leg_cost;
  c.NeedSize(f::kSize);
  Leg leg{WireContext::GetText(c.q, f::kNumber), WireContext::GetText(c.q, f::kServices),
          c.q.I32(f::kLeg.offset), c.TariffGroup()};
  // The record says where its time, seconds and amount lie.
  std::int32_t seconds_at = c.q.I32(f::kSecondsOffset.offset);
  std::int32_t amount_at = c.q.I32(f::kAmountOffset.offset);
  if (seconds_at != static_cast<std::int32_t>(f::kSeconds.offset) ||
      amount_at != static_cast<std::int32_t>(f::kAmount.offset))
    c.host.AddViolation("query 72: seconds at " + std::to_string(seconds_at) + ", amount at " +
                        std::to_string(amount_at));
  if (seconds_at < 0 || amount_at < 0) throw ProtocolViolation("negative offsets");
  std::int32_t seconds = c.q.I32(static_cast<std::size_t>(seconds_at));
  Priced p = TariffServer(c.model.tariff).LegCost(leg, seconds);
  if (p.error) {
    c.Fail(p.error);
    return;
  }
  c.q.PutI64(static_cast<std::size_t>(amount_at), p.amount);
}

void Groups(QueryContext& c) {
  namespace f = qr::groups;
  c.NeedSize(f::kSize);
  std::int32_t room = c.q.I32(f::kCount.offset);
  std::int32_t first = c.q.I32(f::kFirst.offset);
  if (room < 0 || first < 0) throw ProtocolViolation("negative room or entry offset");
  std::int32_t written = 0;
  for (const auto& g : c.model.tariff.groups) {
    std::size_t at =
        static_cast<std::size_t>(first) + static_cast<std::size_t>(written) * f::kEntrySize;
    if (written >= room || !c.q.Fits(at, f::kEntrySize)) break;
    RecordBytes e(c.q.data() + at, f::kEntrySize);
    e.PutI32(0, static_cast<std::int32_t>(f::kEntrySize));
    e.PutI32(f::kEntryId.offset, g.id);
    c.PutText(e, f::kEntryName, g.name);
    ++written;
  }
  c.q.PutI32(f::kCount.offset, c.EntryCount(written, room));
}

}  // namespace

bool IsTariffQuery(std::int32_t code) {
  static const QueryTable tariff = [] {
    QueryTable t;
    AddTariffQueries(t);
    return t;
  }();
  return tariff.contains(code);
}

void AddTariffQueries(QueryTable& t) {
  t[PT_QUERY_CALLING_PARTY] = Caller;
  t[PT_QUERY_AUTHORISE] = Authorise;
  t[PT_QUERY_ACCOUNT] = AccountData;
  t[PT_QUERY_OPEN_SERVICE] = OpenService;
  t[PT_QUERY_SERVICES_COST] = ServicesCost;
  t[PT_QUERY_START_SERVICE] = StartService;
  t[PT_QUERY_RECALC_SERVICE] = RecalcService;
  t[PT_QUERY_CLOSE_SERVICE] = CloseService;
  t[PT_QUERY_OFFERED] = Offered;
  t[PT_QUERY_LONGEST_ONE_LEG] = LegDuration;
  t[PT_QUERY_LEG_COST] = LegCost;
  t[PT_QUERY_LONGEST_TWO_LEGS] = TalkDuration;
  t[PT_QUERY_ACCOUNT_GROUPS] = Groups;
}

}  // namespace roundup::host
