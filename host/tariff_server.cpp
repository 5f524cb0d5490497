/*
 * Prices call legs against the tariff model and turns an account's money into seconds of talk. A
 * leg's cost is its services plus the rate's charge for the talk; Spent and Allowance both sum
 * that cost over the account's running legs. Allowance then searches for the longest further talk
 * whose total still fits the money. Bind is the one method here that changes the model itself.
 */
#include "host/tariff_server.h"

#include <algorithm>
#include <limits>

#include "base/win1251.h"

namespace roundup::host {

std::vector<std::string> SplitCommaList(const std::string& text) {
  std::vector<std::string> out;
  std::size_t pos = 0;
  // The bound is inclusive, so empty text or a trailing comma yields one last empty item, dropped
  // below like other blank ones: " a, ,b" gives "a" and "b".
  while (pos <= text.size()) {
    std::size_t end = text.find(',', pos);
    if (end == std::string::npos) end = text.size();
    std::string item = text.substr(pos, end - pos);
    auto first = item.find_first_not_of(" \t");
    auto last = item.find_last_not_of(" \t");
    if (first != std::string::npos) out.push_back(item.substr(first, last - first + 1));
    pos = end + 1;
  }
  return out;
}

Priced TariffServer::ServicesPrice(const std::string& services) const {
  Priced out;
  for (const std::string& name : SplitCommaList(services)) {
    const OfferedItem* item = nullptr;
    for (const auto& o : model_.offered)
      if (SameTextIgnoringCase(Utf8ToCp1251(o.name), Utf8ToCp1251(name))) {
        item = &o;
        break;
      }
    if (!item) {
      out.error = tariff_error::kUnknownService;
      return out;
    }
    out.amount += item->price;
  }
  return out;
}

Priced TariffServer::LegCost(const Leg& leg, std::int32_t seconds) const {
  Priced out = ServicesPrice(leg.services);
  if (out.error) return out;
  // Without talk there is no connection fee and no rate lookup, so a missing tariff shows only
  // from the first second on.
  if (seconds <= 0) return out;
  const Rate* rate =
      model_.FindRate(leg.number, leg.tariff_group, leg.flag == kCallingPartyLeg);
  if (!rate) {
    if (leg.number.empty()) return out;  // no bridge rate: the services alone
    out.error = tariff_error::kNoTariff;
    return out;
  }
  // At least 1, since it divides below. With an increment of 60, 61 seconds bill as (61 + 59) / 60
  // * 60 = 120; at 600 a minute that is 1200 plus the fee.
  std::int64_t increment = std::max(rate->increment, 1);
  std::int64_t billed = (static_cast<std::int64_t>(seconds) + increment - 1) / increment * increment;
  out.amount += rate->connection_fee + rate->per_minute * billed / 60;
  return out;
}

std::int64_t TariffServer::Money(const Account& account) {
  if (account.type == PaymentType::kUnlimited) return std::numeric_limits<std::int64_t>::max();
  std::int64_t money = account.balance;
  if (account.type == PaymentType::kCredit) money += account.credit_limit;
  return money;
}

std::vector<Leg> TariffServer::RunningLegs(const Account& account,
                                           const std::set<std::int32_t>& excluding) const {
  std::vector<Leg> out;
  for (const auto& [id, s] : model_.services)
    if (s.account == account.number && s.running() && !excluding.contains(id))
      out.push_back(Leg{s.number, s.services, s.leg, s.tariff_group, s.seconds, id});
  return out;
}

std::int64_t TariffServer::Spent(const Account& account,
                                 const std::set<std::int32_t>& excluding) const {
  std::int64_t sum = 0;
  // Errors are passed over: a leg without a tariff still adds the price of its services.
  for (const Leg& leg : RunningLegs(account, excluding)) sum += LegCost(leg, leg.seconds).amount;
  return sum;
}

Duration TariffServer::Allowance(const Account* account, const std::vector<Leg>& asking,
                                 const std::set<std::int32_t>& excluding,
                                 const std::vector<Leg>& others) const {
  Duration out;
  for (const Leg& leg : asking) {
    // One second beyond the talk so far makes even a new leg look up its rate. This comes before
    // the account is examined, so an unpriceable leg is refused with no account too.
    Priced p = LegCost(leg, leg.seconds + 1);
    if (p.error) {
      out.error = p.error;
      return out;
    }
  }
  if (account && account->locked) {
    out.error = tariff_error::kAccountLocked;
    return out;
  }
  if (!account || account->type == PaymentType::kUnlimited) {
    out.seconds = kUnlimitedSeconds;
    return out;
  }
  const bool caller_asks = std::any_of(asking.begin(), asking.end(),
                                       [](const Leg& l) { return l.flag == kCallingPartyLeg; });
  std::vector<Leg> talking = asking;
  std::vector<Leg> committed;
  std::vector<Leg> running = RunningLegs(*account, excluding);
  running.insert(running.end(), others.begin(), others.end());
  // Id 0 would compare as the oldest leg; the maximum makes an unopened leg the youngest.
  auto age = [](const Leg& leg) {
    return leg.id > 0 ? leg.id : std::numeric_limits<std::int32_t>::max();
  };
  std::int32_t youngest = 0;
  for (const Leg& leg : asking) youngest = std::max(youngest, age(leg));
  for (const Leg& leg : running) {
    // With leg 5 asking, called leg 3 talks on and called leg 8 is only committed.
    if (caller_asks || leg.flag == kCallingPartyLeg || age(leg) < youngest) talking.push_back(leg);
    else committed.push_back(leg);
  }
  std::int64_t fixed = 0;
  for (const Leg& leg : committed) fixed += LegCost(leg, leg.seconds).amount;
  // What all the legs cost when the talking ones talk `further` seconds more.
  auto cost = [&](std::int32_t further) {
    std::int64_t sum = fixed;
    for (const Leg& leg : talking) sum += LegCost(leg, leg.seconds + further).amount;
    return sum;
  };
  const std::int64_t money = Money(*account);
  const std::int32_t so_far = asking.empty() ? 0 : asking.front().seconds;
  if (cost(0) > money) {
    out.error = tariff_error::kNoMoney;
    out.seconds = -1;
    return out;
  }
  if (cost(kHorizonSeconds) <= money) {
    out.seconds = so_far + kHorizonSeconds;
    return out;
  }
  // Halving relies on a total that never falls as time grows, so rates must not be negative. For a
  // new leg at 600 a minute, increment 60, no fee or services and money of 1500, cost(120) is 1200
  // and cost(121) is 1800, so lo ends at 120.
  std::int32_t lo = 0, hi = kHorizonSeconds;  // cost(lo) fits, cost(hi) does not
  while (hi - lo > 1) {
    std::int32_t mid = lo + (hi - lo) / 2;
    if (cost(mid) <= money) lo = mid;
    else hi = mid;
  }
  if (lo == 0) out.error = tariff_error::kNoMoney;
  out.seconds = so_far + lo;
  return out;
}

Account* TariffServer::BoundAccount(std::int32_t key_low, std::int32_t key_high) {
  auto it = model_.bound_accounts.find({key_low, key_high});
  return it == model_.bound_accounts.end() ? nullptr : model_.FindAccount(it->second);
}

void TariffServer::Bind(std::int32_t key_low, std::int32_t key_high, std::int32_t account) {
  // A later binding of the same key replaces the earlier one.
  model_.bound_accounts[{key_low, key_high}] = account;
}

}  // namespace roundup::host
