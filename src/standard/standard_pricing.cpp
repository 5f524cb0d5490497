// The standard blank's pricing: the numbers and channels it offers the tariff
// server, the cached questions of cost and longest talk, the amounts of the
// order, the account session, and the tariff services of parties A and B.
#include <algorithm>
#include <memory>

#include "base/comma_list.h"
#include "base/win1251.h"
#include "frame/object_hold.h"
#include "frame/rmt_call.h"
#include "platform/clock.h"
#include "services/blank_tar_service.h"
#include "services/blank_tar_session.h"
#include "services/host_parameters.h"
#include "services/host_requests.h"
#include "services/tariff_errors.h"
#include "services/tariff_query.h"
#include "standard/custom_mtf5.h"
#include "ui/trim_text.h"

namespace roundup {
namespace {

// Dial address entry: byte 45 is 1 for a special number of the called code.
constexpr std::size_t kDialEntrySpecial = 45;

// Added to a party's end code when its service is closed by force.
constexpr std::int32_t kForcedEndCode = 501;

// Callers that do not need the error pass null.
void SetError(std::int32_t* error, std::int32_t value) {
  if (error) *error = value;
}

// A missing call counts as not incoming, so a party that has not been called yet is priced like
// one on an outgoing call.
bool IsIncoming(tRMTCall* call) { return call && call->GetIncoming() != 0; }

}  // namespace

// ---- Numbers and channels -------------------------------------------------------

std::int32_t tCustomMTF5::GetTarState() {
  // Any state but kNone therefore means that a session object exists.
  return tar_session_ ? tar_session_->AccountState() : account_state::kNone;
}

// Succeeds only for a live outgoing call whose address entry is not marked special. On false the
// number is left untouched and the caller falls back to the phones of the order.
bool tCustomMTF5::OutgoingCallNumber(char letter, std::string& number) {
  tRMTCall* call = GetCall(letter);
  if (!call) return false;
  // Each request may let the host release the call.
  tObjectHold call_hold(call);
  if (IsIncoming(call) || !call_hold.Alive()) return false;
  const DialAddressEntry* entry = call->GetDialAddress();
  if (!call_hold.Alive()) return false;
  if (!entry || (*entry)[kDialEntrySpecial] != 0) return false;
  number = call->GetNumber();
  return true;
}

std::string tCustomMTF5::TrunkPrefix() {
  return GetHostParamText(host_param::kTrunkPrefix, "8");
}

// This is the number before translation; GetDialNumberA turns it into the form used in tariff
// questions.
std::string tCustomMTF5::GetTarNumberA() {
  std::string number;
  if (OutgoingCallNumber('A', number)) return number;
  return CommaItem(loc_phones_, 0);
}

// -1 stands for no channel: there is no call, it is incoming, or it was released during the
// request.
std::int32_t tCustomMTF5::GetChannelA() {
  tRMTCall* call = GetCall('A');
  if (!call) return -1;
  tObjectHold call_hold(call);
  if (IsIncoming(call) || !call_hold.Alive()) return -1;
  return call->GetChannel();
}

// Tries the outgoing call, then the first ordered phone, then the special numbers. Code "495" and
// phone "1234567" give "84951234567" with prefix "8".
std::string tCustomMTF5::GetTarNumberB() {
  std::string number;
  if (OutgoingCallNumber('B', number)) return number;
  const std::string first = CommaItem(dest_phones_, 0);
  if (!first.empty()) return dest_code_.empty() ? first : TrunkPrefix() + dest_code_ + first;
  // A phone list that holds text but has an empty first item gives no number, and the special
  // numbers are not tried.
  if (!TrimText(dest_phones_).empty()) return {};
  // The first list with a non-empty first item decides. With code "495" the result is "8495";
  // without a code it is the special number itself.
  for (const std::string& list : special_numbers_) {
    const std::string special = CommaItem(list, 0);
    if (special.empty()) continue;
    // The code alone: the special number itself is not priced.
    return dest_code_.empty() ? special : TrunkPrefix() + dest_code_;
  }
  return {};
}

std::int32_t tCustomMTF5::GetChannelB() {
  tRMTCall* call = GetCall('B');
  if (!call) return -1;
  tObjectHold call_hold(call);
  if (IsIncoming(call) || !call_hold.Alive()) return -1;
  return call->GetChannel();
}

std::string tCustomMTF5::GetDialNumberA() {
  const std::string number = GetTarNumberA();
  if (number.empty()) return {};
  std::string first, second, third;
  TranslateNumber(number, first, second, third);
  return first;
}

std::string tCustomMTF5::GetDialNumberB() {
  std::string number;
  if (OutgoingCallNumber('B', number)) {
    // The host answers -1 for a number that is complete already, so nothing is
    // prefixed twice.
    if (CheckNumber(number) >= 0 && !dest_code_.empty())
      number = TrunkPrefix() + dest_code_ + number;
  } else {
    // With a code but no phone this leaves the prefix and code alone, such as "8495". That is not
    // empty, so GetTalkCosts still asks for a cost.
    number = CommaItem(dest_phones_, 0);
    if (!dest_code_.empty()) number = TrunkPrefix() + dest_code_ + number;
  }
  std::string first, second, third;
  TranslateNumber(number, first, second, third);
  return first;
}

void tCustomMTF5::TranslateNumber(const std::string& number, std::string& first,
                                  std::string& second, std::string& third) {
  const std::string trimmed(TrimText(number));
  // All three forms start as the trimmed number, so a caller gets something usable even when there
  // is no cache and the host is not asked.
  first = second = third = trimmed;
  if (trimmed.empty() || !number_cache_) return;
  if (const NumberForms* cached = number_cache_->Find(trimmed)) {
    first = cached->first;
    second = cached->second;
    third = cached->third;
    return;
  }
  // An open session's zone goes before the blank's own. The zone is not part of the cache key,
  // which is why SetTarCaller clears the cache when the zone changes.
  const std::int32_t zone = tar_session_ ? tar_session_->GetZone() : GetZoneId();
  NumberForms forms = QueryNumberForms(zone, trimmed);
  forms.second = std::string(TrimText(forms.second));
  // The cache is tested again because it is not taken for granted that it outlives the host
  // request.
  if (number_cache_) number_cache_->Store(trimmed, forms);
  first = forms.first;
  second = forms.second;
  third = forms.third;
}

std::int32_t tCustomMTF5::FindPhoneInfo(const std::string& phone) {
  const std::string trimmed(TrimText(phone));
  // 0 is returned for an empty phone or without a cache, and it may also be the host's own answer,
  // so a caller cannot tell these apart.
  if (trimmed.empty() || !phone_info_cache_) return 0;
  if (const PhoneInfo* cached = phone_info_cache_->Find(trimmed)) return cached->value;
  std::string text;
  const std::int32_t value = QueryPhoneInfo(trimmed, text);
  if (phone_info_cache_) phone_info_cache_->Store(trimmed, {text.empty() ? " " : text, value});
  return value;
}

void tCustomMTF5::SetTarCaller(const std::string& number) {
  if (!tar_session_ || KeyOf(*this).IsNone()) return;
  // The zone is read before and after, because telling the session the caller can change it. With
  // the same zone both caches are kept.
  const std::int32_t zone = GetZoneId();
  tar_session_->TellCaller(-1, number, platform::Now(), {}, -1,
                           GetHostParam(host_param::kCallingPartyValueB, 0), -1, 0);
  if (GetZoneId() != zone) {
    // Numbers translate and prices differ by input zone.
    if (number_cache_) number_cache_->Clear();
    if (tariff_cache_) tariff_cache_->Clear();
  }
}

// The moment for which prices are asked. Once the talk has started it no longer moves. Before
// dialling, an order for a later time is priced at that time, and an overdue one at the present
// moment.
DateTime tCustomMTF5::GetTarTime() {
  if (talk_start_ > 0) return talk_start_;
  if (dial_time_ > 0) return dial_time_;
  return std::max(GetOrderedTime(), platform::Now());
}

// ---- Cached questions -------------------------------------------------------------

Money tCustomMTF5::QueryCost(std::int32_t seconds, const std::string& number,
                             std::int32_t* error, std::int32_t leg_flag,
                             const std::string& services, std::int32_t /*channel*/,
                             DateTime time) {
  // Without a cache, a session or a key of the blank nothing can be asked, and the answer is
  // kNoCost. This test comes before the next one, so a missing session is not reported as a cost
  // of 0.
  if (!tariff_cache_ || !tar_session_ || KeyOf(*this).IsNone()) return kNoCost;
  // With no seconds and no services there is nothing to price, so the server is not asked. The
  // error is not written on this path.
  if (seconds <= 0 && services.empty()) return 0;
  const std::string trimmed(TrimText(number));
  // The key is built from the trimmed number, so spaces around it do not lead to a second
  // question. The leg enters it only as party A or not.
  const std::string key = TariffCache::CostKey(time, seconds, trimmed, services,
                                               leg_flag == tariff_leg::kPartyA);
  if (auto cached = tariff_cache_->Find(key)) {
    SetError(error, cached->error);
    return cached->value;
  }
  std::int32_t status = 0;
  // The server gets the same KeyTime that belongs to the key, so an answer found later fits every
  // time that shares the key.
  const Money amount = tar_session_->AskCost(tar_service_kind_, services,
                                             TariffCache::KeyTime(time), trimmed, -1, seconds,
                                             leg_flag, &status);
  // The status is stored with the amount, so a failed question is also answered from the cache,
  // with its error, until that entry goes.
  if (tariff_cache_) tariff_cache_->Store(key, {amount, status});
  SetError(error, status);
  return amount;
}

std::int32_t tCustomMTF5::QueryTalkDuration(const std::string& number_b,
                                            std::int32_t /*channel_b*/, std::int32_t* error,
                                            std::int32_t /*channel_a*/,
                                            const std::string& number_a,
                                            const std::string& services, DateTime time) {
  // Here the answer for a question that cannot be asked is 0 seconds, unlike kNoCost in QueryCost,
  // and the error is left as it was.
  if (!tariff_cache_ || !tar_session_ || KeyOf(*this).IsNone()) return 0;
  const std::string b(TrimText(number_b));
  const std::string a(TrimText(number_a));
  // Both numbers are in the key because the server is asked for one limit covering both parties.
  // Either may be empty, which leaves that party out.
  const std::string key = TariffCache::TalkDurationKey(time, b, services, a);
  if (auto cached = tariff_cache_->Find(key)) {
    SetError(error, cached->error);
    // Amounts and seconds share one cache entry type, hence the cast back to seconds.
    return static_cast<std::int32_t>(cached->value);
  }
  std::int32_t status = 0;
  const std::int32_t seconds = tar_session_->AskTalkDuration(
      tar_service_kind_, -1, TariffCache::KeyTime(time), b, services, tariff_leg::kPartyB, -1,
      a, {}, tariff_leg::kPartyA, &status);
  if (tariff_cache_) tariff_cache_->Store(key, {seconds, status});
  SetError(error, status);
  return seconds;
}

std::int32_t tCustomMTF5::QueryLegDuration(const std::string& number, std::int32_t* error,
                                           std::int32_t leg_flag, const std::string& services,
                                           DateTime time) {
  // Asks about one leg alone, where QueryTalkDuration asks about both together. The handling of
  // the cache and of the error is the same.
  if (!tariff_cache_ || !tar_session_ || KeyOf(*this).IsNone()) return 0;
  const std::string trimmed(TrimText(number));
  const std::string key = TariffCache::LegDurationKey(time, trimmed, services,
                                                      leg_flag == tariff_leg::kPartyA);
  if (auto cached = tariff_cache_->Find(key)) {
    SetError(error, cached->error);
    return static_cast<std::int32_t>(cached->value);
  }
  std::int32_t status = 0;
  const std::int32_t seconds =
      tar_session_->AskLegDuration(tar_service_kind_, services, TariffCache::KeyTime(time),
                                   trimmed, -1, leg_flag, &status);
  if (tariff_cache_) tariff_cache_->Store(key, {seconds, status});
  SetError(error, status);
  return seconds;
}

// ---- Amounts ------------------------------------------------------------------------

Money tCustomMTF5::GetOrderAmount() {
  // The sums hold services already closed; running ones are added on top. CloseService moves an
  // amount into its sum and empties the slot, so nothing counts twice: 120 closed on A and 50
  // running on B give 170. A service that is created but not running adds nothing.
  Money amount = sum_a_ + sum_b_;
  if (service_b_ && service_b_->IsRunning()) amount += service_b_->Amount();
  if (service_a_ && service_a_->IsRunning()) amount += service_a_->Amount();
  return amount;
}

// Both costs start as kNoCost. cost_ab keeps that value when B cannot be priced or A has no
// number, so the caller must test each one for a negative value.
void tCustomMTF5::GetTalkCosts(std::int32_t seconds, Money& cost_b, Money& cost_ab) {
  cost_b = cost_ab = kNoCost;
  if (GetTarState() == account_state::kNone) return;
  const std::string dial_b = GetDialNumberB();
  const std::string services = GetAllServices();
  // Services can be priced without a number, so either one is enough to ask.
  if (!dial_b.empty() || !services.empty())
    cost_b = QueryCost(seconds, dial_b, nullptr, tariff_leg::kPartyB, services, GetChannelB(),
                       GetTarTime());
  if (cost_b >= 0 && !GetTarNumberA().empty()) {
    // The services are left out for A because they are already in B's cost and would otherwise
    // count twice.
    const Money cost_a = QueryCost(seconds, GetDialNumberA(), nullptr, tariff_leg::kPartyA, {},
                                   GetChannelA(), GetTarTime());
    // With 300 for B and 200 for A the sum is 500. A failed cost of A is passed on as it is, not
    // added to B's.
    cost_ab = cost_a >= 0 ? cost_b + cost_a : cost_a;
  }
}

Money tCustomMTF5::GetExpectedSum(std::int32_t seconds) {
  // A real amount goes before an estimate. Once B's service has gone past the created state its
  // amount stands, even if it is still 0.
  Money expected = GetOrderAmount();
  if (expected > 0 || (service_b_ && service_b_->ServiceState() != service_state::kCreated))
    return expected;
  Money cost_b, cost_ab;
  GetTalkCosts(seconds, cost_b, cost_ab);
  expected = cost_b;
  // An incoming call of A is not charged to the order, so the estimate is B's cost alone. The
  // final max turns an unknown cost into 0.
  if (!IsIncoming(GetCall('A')) && cost_ab > 0) expected = cost_ab;
  return std::max<Money>(expected, 0);
}

// Prices one minute for A's number as the host gives it, at the present moment and without
// services, whatever the direction of the call.
Money tCustomMTF5::GetMinuteCostA() {
  return QueryCost(60, GetHostNumberA(), nullptr, tariff_leg::kPartyA, {}, GetChannelA(),
                   platform::Now());
}

// ---- Longest talk -------------------------------------------------------------------

std::int32_t tCustomMTF5::GetMaxDuration(std::int32_t* error) {
  // Collects the numbers that still have to be asked about, drops those covered by a running
  // service, and joins the limits. The result is -1 when no service of B runs and there is nothing
  // to ask.
  std::string number_b, number_a;
  std::int32_t channel_b = -1, channel_a = -1, status = 0;
  const std::string letters = GetPartyLetters();
  if (letters.find('B') != std::string::npos) {
    channel_b = GetChannelB();
    number_b = GetDialNumberB();
  }
  if (letters.find('A') != std::string::npos && !IsIncoming(GetCall('A'))) {
    channel_a = GetChannelA();
    number_a = GetDialNumberA();
  }
  std::string services = GetAllServices();
  std::int32_t result = -1;
  // A running service knows its own limit; only the rest is asked.
  if (auto b = service_b_; b && b->IsRunning()) {
    channel_b = -1;
    number_b.clear();
    // B's running service carries the services as well, so asking about them again would count
    // them twice.
    services.clear();
    result = b->AllowedSeconds();
  }
  if (service_a_ && service_a_->IsRunning()) {
    channel_a = -1;
    number_a.clear();
  }
  if (!number_b.empty() || !number_a.empty() || !services.empty()) {
    const std::int32_t asked = QueryTalkDuration(number_b, channel_b, &status, channel_a,
                                                 number_a, services, GetTarTime());
    // The smaller limit wins: 600 from B's service and 420 asked give 420, while 300 and 420 give
    // 300. The starting -1 is simply replaced.
    if (result < 0 || result >= asked) result = asked;
  }
  SetError(error, status);
  return result;
}

// Always asks about the whole talk. Unlike GetMaxDuration it takes no account of running services
// or party letters, and it drops the error.
std::int32_t tCustomMTF5::GetMaxDurationPlain() {
  std::string number_a;
  std::int32_t channel_a = -1;
  if (!IsIncoming(GetCall('A'))) {
    number_a = GetDialNumberA();
    channel_a = GetChannelA();
  }
  return QueryTalkDuration(GetDialNumberB(), GetChannelB(), nullptr, channel_a, number_a,
                           GetAllServices(), GetTarTime());
}

// ---- Account session ----------------------------------------------------------------

bool tCustomMTF5::AccountChanged() { return true; }

// Authorizes nothing and reports no error, so with this version OpenTarSession returns false and
// leaves the last message empty.
bool tCustomMTF5::AuthorizeAccount(bool, std::int32_t* error) {
  SetError(error, 0);
  return false;
}

bool tCustomMTF5::OpenTarSession(bool for_service) {
  const bool changed = AccountChanged();
  // The state is noted before authorizing, so that the change from closed to open, or back, can be
  // seen afterwards.
  const bool was_closed = GetTarState() == account_state::kNone;
  std::int32_t error = 0;
  const bool ok = AuthorizeAccount(!for_service, &error);
  if (ok) {
    if (GetTarState() == account_state::kActive) SetAccountBound(1);
    SetInfoText(BuildInfoText());
  }
  // The lists are refreshed when the account changed or the session opened or closed.
  // AccountChanged above is always true, so with it this happens on each call.
  if (changed || (GetTarState() == account_state::kNone) != was_closed) RefreshServiceLists();
  // Cleared first, so that an old message does not outlive a successful attempt.
  last_message_.clear();
  if (error != 0 && tar_session_) last_message_ = TariffErrorText(tar_session_->GetGroup(), error);
  RefreshWindow();
  return ok;
}

// ---- Tariff services of the parties -------------------------------------------------

std::shared_ptr<tBlankTarService> tCustomMTF5::CreateTarService(const std::string& call_number,
                                                                const std::string& dial_number,
                                                                bool party_a,
                                                                std::int32_t channel,
                                                                const std::string& services) {
  auto service = std::make_shared<tBlankTarService>(
      *this, party_a ? tariff_leg::kPartyA : tariff_leg::kPartyB, tar_service_kind_,
      platform::Now(), dial_number, call_number, services, channel);
  // A refused service is recognised by its state after construction. The caller then gets null,
  // with the session's reason in last_message_.
  if (service->ServiceState() != service_state::kNotCreated) return service;
  last_message_ = tar_session_ ? tar_session_->GetErrorText() : std::string();
  return nullptr;
}

bool tCustomMTF5::StartServiceA() {
  tRMTCall* call = GetCall('A');
  if (!call) return false;
  const std::string call_number = call->GetNumber();
  const std::string dial = GetDialNumberA();
  // No services are passed for A; they are charged on B's side. The slot is overwritten even on
  // failure, so it then holds null.
  service_a_ = CreateTarService(call_number, dial, true, call->GetChannel(), {});
  end_code_a_ = 0;
  if (service_a_) {
    call->SendCommand18(0);
    SetNumberA(call_number);
    // This is a warning only: the service stays in its slot and the method still returns true.
    if (GetMaxDuration() <= 0) last_message_ = std::string("Недостаточно денег для разговора!"_cp);
  }
  ShowLastMessage();
  return service_a_ != nullptr;
}

bool tCustomMTF5::StartServiceB() {
  tRMTCall* call = GetCall('B');
  if (!call) return false;
  const std::string call_number = call->GetNumber();
  const std::string dial = GetDialNumberB();
  const std::int32_t channel = call->GetChannel();
  service_b_ = CreateTarService(call_number, dial, false, channel, GetAllServices());
  end_code_b_ = 0;
  if (service_b_) {
    call->SendCommand18(0);
    // What is kept is the priced number with prefix and code, not the raw one from the call. For a
    // special number with a code it is the prefix and code alone.
    SetNumberB(GetTarNumberB());
  }
  ShowLastMessage();
  return service_b_ != nullptr;
}

void tCustomMTF5::StopService(std::shared_ptr<tBlankTarService>& slot,
                              std::int32_t& end_code_slot, std::int32_t end_code,
                              const std::string& services) {
  // The local pointer keeps the service alive if the slot is emptied while a request is under way.
  const std::shared_ptr<tBlankTarService> service = slot;
  if (!service) return;
  if (service->IsRunning()) {
    // A running service is not closed here. It is brought up to the talk's length and stays in its
    // slot, and CloseService later uses the end code kept now.
    end_code_slot = end_code;
    service->Recalculate(talk_duration_, false, services, 0, false);
  } else if (service->ServiceState() == service_state::kCreated) {
    service->Close(0, end_code, {}, 0);
    // The slot is emptied only if it still holds this service, since another may have been put
    // there during Close. No sum is added for a service that never started.
    if (slot == service) slot.reset();
  } else {
    // In any other state nothing was asked, so the last message is kept.
    return;
  }
  last_message_ = tar_session_ ? tar_session_->GetErrorText() : std::string();
}

void tCustomMTF5::StopServiceA(std::int32_t end_code) {
  StopService(service_a_, end_code_a_, end_code, {});
}

void tCustomMTF5::StopServiceB(std::int32_t end_code) {
  if (!service_b_) return;
  StopService(service_b_, end_code_b_, end_code, GetAllServices());
}

void tCustomMTF5::CloseService(std::shared_ptr<tBlankTarService>& slot, std::int32_t end_code,
                               std::int32_t seconds, std::string services, bool forced,
                               Money& sum) {
  const std::shared_ptr<tBlankTarService> service = slot;
  if (!service) return;
  // A service that never started is closed with no seconds and no services, whatever the caller
  // passed.
  if (service->ServiceState() == service_state::kCreated) {
    seconds = 0;
    services.clear();
  }
  // A forced close shifts the code, so end code 16 goes out as 517. The stored end code itself
  // does not change.
  service->Close(seconds, end_code + (forced ? kForcedEndCode : 0), services, 0);
  // The amount is read after Close and before the slot is emptied. From here on GetOrderAmount
  // finds it in the sum instead of in the service.
  sum += service->Amount();
  if (slot == service) slot.reset();
  last_message_ = tar_session_ ? tar_session_->GetErrorText() : std::string();
}

void tCustomMTF5::CloseServiceA(std::int32_t seconds, const std::string& services,
                                bool forced) {
  CloseService(service_a_, end_code_a_, seconds, services, forced, sum_a_);
}

void tCustomMTF5::CloseServiceB(std::int32_t seconds, const std::string& services,
                                bool forced) {
  CloseService(service_b_, end_code_b_, seconds, services, forced, sum_b_);
}

void tCustomMTF5::UpdateServices() {
  // Local copies keep each service alive during its request. The services go to B only, as when it
  // was started.
  if (auto b = service_b_; b && b->IsRunning())
    b->Recalculate(talk_duration_, false, GetAllServices(), 0, true);
  if (auto a = service_a_; a && a->IsRunning()) a->Recalculate(talk_duration_, false, {}, 0, true);
}

bool tCustomMTF5::ChargeServicesOnB() {
  const std::string services = GetAllServices();
  // If B already runs with the same services there is nothing new to charge, and the server is not
  // asked.
  if (auto b = service_b_; b && b->LastServices() == services && b->IsRunning()) return true;
  bool answer = false;
  // The steps sit in a lambda so that each early return still reaches the message display below,
  // with the answer left false.
  [&] {
    if (GetTarState() != account_state::kActive) {
      OpenTarSession(true);
      // The state decides, not the result of OpenTarSession: the account must be active before a
      // service can be created.
      if (GetTarState() != account_state::kActive) return;
    }
    const std::string dial = GetDialNumberB();
    if (!service_b_) {
      tRMTCall* call = GetCall('B');
      const std::string call_number = call ? call->GetNumber() : std::string();
      auto created = CreateTarService(call_number, dial, false, GetChannelB(), services);
      service_b_ = std::move(created);
      end_code_b_ = 0;
    }
    // Null here means that creation was refused, and CreateTarService has already set the message.
    const std::shared_ptr<tBlankTarService> b = service_b_;
    if (!b) return;
    bool recalculated = false;
    // A service that is only created must be started before it can be recalculated. A failed
    // start, or any state other than created or running, leaves the flag false.
    if (b->ServiceState() == service_state::kCreated) {
      if (b->Start(GetChannelB(), 0, platform::Now(), dial, services, true))
        recalculated = b->Recalculate(talk_duration_, true, services, 0, true);
    } else if (b->IsRunning()) {
      recalculated = b->Recalculate(talk_duration_, true, services, 0, true);
    }
    if (!recalculated) {
      last_message_ = tar_session_ ? tar_session_->GetErrorText() : std::string();
      return;
    }
    last_message_.clear();
    // A negative limit means the money does not cover the services. 0 passes, because they are
    // paid even if no time is left to talk.
    if (b->AllowedSeconds() < 0) {
      last_message_ = std::string("Недостаточно денег для оплаты услуг!"_cp);
      return;
    }
    answer = true;
  }();
  if (IsShownInWindow()) ShowLastMessage();
  return answer;
}

bool tCustomMTF5::ChargeServicesAlone() {
  // This path is for an order without a service on B; when there is one, services are charged
  // through ChargeServicesOnB.
  if (service_b_) return false;
  const std::string services = GetAllServices();
  // With no services there is nothing to pay, which counts as success and needs no session.
  if (services.empty()) return true;
  bool answer = false;
  [&] {
    // Any open session will do here, while ChargeServicesOnB needs an active account.
    if (GetTarState() == account_state::kNone) {
      OpenTarSession(false);
      if (GetTarState() == account_state::kNone || !tar_session_) return;
    }
    std::int32_t status = 0;
    const Money cost = tar_session_->AskServicesCost(tar_service_kind_, services,
                                                     platform::Now(), GetDialNumberB(),
                                                     tariff_leg::kPartyB, -1, &status);
    // A request that failed is a failure, not a cost of 0: the order must not be
    // closed uncharged while the tariff server is away.
    if (status == tariff_status::kOk && cost >= 0) {
      // The cost goes straight into B's sum, since there is no service object to hold it. Each
      // successful call adds it again, so a caller must not repeat the call after true.
      sum_b_ += cost;
      answer = true;
      return;
    }
    // The session's own text is preferred; the text for the status code is used only when that one
    // is empty.
    last_message_ = tar_session_->GetErrorText();
    if (last_message_.empty()) last_message_ = TariffErrorText(tar_session_->GetGroup(), status);
  }();
  if (IsShownInWindow()) ShowLastMessage();
  return answer;
}

}  // namespace roundup
