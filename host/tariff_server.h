// The tariff server's arithmetic over the tariff model: what a leg costs for a
// talk of some seconds, what its services cost, how much money an account has
// left after its running services, and the longest talk that money pays for
// across one or more concurrent legs. The tariff queries answer from here;
// the arithmetic has its own tests. Host emulator only.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "host/tariff_model.h"

namespace roundup::host {

// Durations at or above this are unlimited for the module.
inline constexpr std::int32_t kUnlimitedSeconds = 2147483645;

struct Leg {
  std::string number;
  std::string services;  // comma list of short names
  std::int32_t kind = 0;
};

struct Priced {
  std::int32_t error = 0;  // 0, or a tariff error code
  std::int64_t amount = 0;
};

struct Duration {
  std::int32_t error = 0;
  std::int32_t seconds = 0;
};

class TariffServer {
 public:
  explicit TariffServer(TariffModel& model) : model_(model) {}

  // The services of a comma list offered for the kind, priced once each.
  Priced ServicesPrice(std::int32_t kind, const std::string& services) const;
  // Talk on the leg's number for `seconds` (rounded up to the rate's billing
  // increment, connection fee once a talk has begun) plus its services.
  Priced LegCost(std::int32_t tariff_group, const Leg& leg, std::int32_t seconds) const;
  // What the account may still spend: balance (plus the credit limit for a
  // credit account) less what its running services have used, the service
  // `excluding` aside. Unlimited accounts have no bound.
  std::int64_t Available(const Account& account, std::int32_t excluding) const;
  // The longest talk the account pays for on all the legs at once; unlimited
  // for an unlimited account or when no account pays (cash at the counter).
  Duration LongestTalk(const Account* account, std::int32_t tariff_group,
                       const std::vector<Leg>& legs, std::int32_t excluding) const;

  // The account a tariff key was bound to by authorisation or the calling party.
  Account* BoundAccount(std::int32_t key_low, std::int32_t key_high);
  void Bind(std::int32_t key_low, std::int32_t key_high, std::int32_t account);

 private:
  TariffModel& model_;
};

std::vector<std::string> SplitCommaList(const std::string& text);

}  // namespace roundup::host
