#include "host/tariff_server.h"

#include <algorithm>
#include <limits>

#include "base/win1251.h"

namespace roundup::host {

std::vector<std::string> SplitCommaList(const std::string& text) {
  std::vector<std::string> out;
  std::size_t pos = 0;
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

Priced TariffServer::ServicesPrice(std::int32_t kind, const std::string& services) const {
  Priced out;
  for (const std::string& name : SplitCommaList(services)) {
    const OfferedItem* item = nullptr;
    for (const auto& o : model_.offered)
      if ((o.service_kind == -1 || o.service_kind == kind) &&
          SameTextIgnoringCase(Utf8ToCp1251(o.name), Utf8ToCp1251(name)))
        item = &o;
    if (!item) {
      out.error = tariff_error::kUnknownService;
      return out;
    }
    out.amount += item->price;
  }
  return out;
}

Priced TariffServer::LegCost(std::int32_t tariff_group, const Leg& leg,
                             std::int32_t seconds) const {
  Priced out = ServicesPrice(leg.kind, leg.services);
  if (out.error) return out;
  if (seconds <= 0) return out;
  const Rate* rate = model_.FindRate(leg.number, tariff_group);
  if (!rate) {
    if (leg.number.empty()) return out;  // no bridge rate: the services alone
    out.error = tariff_error::kNoTariff;
    return out;
  }
  std::int64_t increment = std::max(rate->increment, 1);
  std::int64_t billed = (static_cast<std::int64_t>(seconds) + increment - 1) / increment * increment;
  out.amount += rate->connection_fee + rate->per_minute * billed / 60;
  return out;
}

std::int64_t TariffServer::Available(const Account& account, std::int32_t excluding) const {
  if (account.type == PaymentType::kUnlimited) return std::numeric_limits<std::int64_t>::max();
  std::int64_t money = account.balance;
  if (account.type == PaymentType::kCredit) money += account.credit_limit;
  for (const auto& [id, s] : model_.services)
    if (id != excluding && s.account == account.number && (s.state == 2 || s.state == 3))
      money -= s.amount;
  return money;
}

Duration TariffServer::LongestTalk(const Account* account, std::int32_t tariff_group,
                                   const std::vector<Leg>& legs, std::int32_t excluding) const {
  Duration out;
  auto cost = [&](std::int32_t s, std::int32_t* error) {
    std::int64_t sum = 0;
    for (const Leg& leg : legs) {
      Priced p = LegCost(tariff_group, leg, s);
      if (p.error) *error = p.error;
      sum += p.amount;
    }
    return sum;
  };
  std::int32_t error = 0;
  cost(1, &error);
  if (error) {
    out.error = error;
    return out;
  }
  if (account && account->locked) {
    out.error = tariff_error::kAccountLocked;
    return out;
  }
  if (!account || account->type == PaymentType::kUnlimited) {
    out.seconds = kUnlimitedSeconds;
    return out;
  }
  std::int64_t money = Available(*account, excluding);
  // A week of talk is the most the server ever promises a paying account.
  constexpr std::int32_t kHorizon = 7 * 86400;
  if (cost(kHorizon, &error) <= money) {
    out.seconds = kHorizon;
    return out;
  }
  std::int32_t lo = 0, hi = kHorizon;  // cost(lo) fits, cost(hi) does not
  if (cost(1, &error) > money) {
    out.error = tariff_error::kNoMoney;
    return out;
  }
  lo = 1;
  while (hi - lo > 1) {
    std::int32_t mid = lo + (hi - lo) / 2;
    if (cost(mid, &error) <= money) lo = mid;
    else hi = mid;
  }
  out.seconds = lo;
  return out;
}

Account* TariffServer::BoundAccount(std::int32_t key_low, std::int32_t key_high) {
  auto it = model_.bound_accounts.find({key_low, key_high});
  return it == model_.bound_accounts.end() ? nullptr : model_.FindAccount(it->second);
}

void TariffServer::Bind(std::int32_t key_low, std::int32_t key_high, std::int32_t account) {
  model_.bound_accounts[{key_low, key_high}] = account;
}

}  // namespace roundup::host
