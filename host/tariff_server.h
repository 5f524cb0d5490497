// The tariff server's arithmetic over the tariff model: what a leg costs for a
// talk of some seconds, what its services cost, and the one pricing rule that
// every query answers from: the legs of an account that run at the same time
// share its money, each priced against what the others keep spending. The
// tariff queries answer from here; the arithmetic has its own tests. Host
// emulator only.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/tariff_model.h"

namespace roundup::host {

// Durations at or above this are unlimited for the module.
inline constexpr std::int32_t kUnlimitedSeconds = 2147483645;
// The most talk the server ever promises a paying account: a week.
inline constexpr std::int32_t kHorizonSeconds = 7 * 86400;

struct Leg {
  std::string number;
  std::string services;  // comma list of short names
  std::int32_t flag = 0;           // kCallingPartyLeg for the calling party
  std::int32_t tariff_group = -1;  // of the key the leg is priced for
  std::int32_t seconds = 0;        // talk so far
  // The leg's service; services open in turn, so a lower id is an older leg.
  // 0: a leg not yet opened, younger than every other.
  std::int32_t id = 0;
};

struct Priced {
  std::int32_t error = 0;  // 0, or a tariff error code
  std::int64_t amount = 0;
};

struct Duration {
  std::int32_t error = 0;
  // Total talk seconds of the leg (its seconds so far included) the money
  // pays for; -1 when the account cannot pay even what the legs have already
  // cost; kUnlimitedSeconds when nobody's money bounds the talk.
  std::int32_t seconds = 0;
};

class TariffServer {
 public:
  explicit TariffServer(TariffModel& model) : model_(model) {}

  // The services of a comma list, priced once each by name, whatever the
  // service kind the query carries.
  Priced ServicesPrice(const std::string& services) const;
  // Talk on the leg for `seconds` (rounded up to the rate's billing
  // increment, connection fee once a talk has begun) plus its services.
  Priced LegCost(const Leg& leg, std::int32_t seconds) const;

  // What the account holds for talk: its balance, plus the credit limit of a
  // credit account.
  static std::int64_t Money(const Account& account);
  // The account's running legs as the server prices them, the services in
  // `excluding` aside.
  std::vector<Leg> RunningLegs(const Account& account, const std::set<std::int32_t>& excluding) const;
  // What the running legs have cost so far and not yet been charged.
  std::int64_t Spent(const Account& account, const std::set<std::int32_t>& excluding) const;

  // The pricing rule of every query. The money left for the `asking` legs is
  // the account's money less what its other running legs need: those in
  // `excluding` aside (so that a service never counts twice) and `others`
  // added (running legs the caller has brought up to date itself). Legs older
  // than the asking ones talk on with them, and so does the calling party's
  // own leg, which lasts as long as any called leg; every younger called leg
  // counts only with what it has committed, the cost of its talk so far with
  // the billing increment it is in. When the calling party's leg asks, every
  // running leg talks on with it. The answer is the longest further time
  // whose total cost the money covers, added to the first asking leg's
  // seconds so far. So legs checked as they enter each increment never
  // overspend the account together, and the youngest leg reaches its limit
  // first while the older ones talk on. No account (cash at the counter) or
  // an unlimited one: unlimited. A leg that cannot be priced gives its error;
  // an account that cannot pay even a first second gives kNoMoney (seconds
  // 0), and one already beyond its money -1.
  Duration Allowance(const Account* account, const std::vector<Leg>& asking,
                     const std::set<std::int32_t>& excluding,
                     const std::vector<Leg>& others = {}) const;

  // The account a tariff key was bound to by authorisation or the calling party.
  Account* BoundAccount(std::int32_t key_low, std::int32_t key_high);
  void Bind(std::int32_t key_low, std::int32_t key_high, std::int32_t account);

 private:
  TariffModel& model_;
};

std::vector<std::string> SplitCommaList(const std::string& text);

}  // namespace roundup::host
