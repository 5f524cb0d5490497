// The tariff server's data in the simulated exchange: accounts bound to phones,
// account groups, rates by destination prefix and tariff group, services and
// service notes on offer, error texts, and the per-leg services the module has
// opened. Amounts are fixed point, the value times 10000. Host emulator only.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/date_time.h"

namespace roundup::host {

enum class PaymentType : std::int32_t { kDebit = 0, kCredit = 1, kUnlimited = 2 };

// Error codes of the simulated tariff server (query status and request 0x3001A).
namespace tariff_error {
inline constexpr std::int32_t kNoMoney = 0x101;
inline constexpr std::int32_t kNoTariff = 0x102;
inline constexpr std::int32_t kAccountLocked = 0x103;
inline constexpr std::int32_t kAccountUnknown = 0x104;
inline constexpr std::int32_t kUnknownService = 0x105;
// The class bits the credit session reads: an account refusal asks it to
// read the account again.
inline constexpr std::int32_t kAccountClass = 0x03000000;
}  // namespace tariff_error

struct InstallPlace {
  std::string city;
  std::string street;
  std::string house;
  std::string flat;
  std::string info;
};

struct LastService {
  std::int32_t type = 12;  // 11 automatic, 12 order
  DateTime time = 0;
  std::int64_t amount = 0;
  std::int32_t currency = 0;
};

struct Account {
  std::int32_t number = 0;
  std::string number_text;
  std::string holder;
  std::string info;
  PaymentType type = PaymentType::kDebit;
  std::int64_t balance = 0;       // what the account holds
  std::int64_t credit_limit = 0;  // credit accounts may go this far below zero
  std::int32_t currency = 810;
  std::int32_t group = 0;
  bool locked = false;
  std::vector<std::string> phones;
  InstallPlace place;
  std::optional<LastService> last_service;
};

struct AccountGroup {
  std::int32_t id = 0;
  std::string name;
};

struct Rate {
  std::string prefix;               // destination prefix the number begins with
  std::int32_t tariff_group = -1;   // -1: every group
  // A rate of the calling party's own leg (leg flag 2), matched on the
  // caller's number, where an empty prefix serves every caller. Without such
  // a rate the caller's leg is priced as a dialled number.
  bool calling_party = false;
  std::int64_t per_minute = 0;
  std::int64_t connection_fee = 0;
  std::int32_t increment = 60;      // billing increment in seconds
};

// The input zone of callers whose number begins with a prefix (query 5).
struct CallerZone {
  std::string prefix;
  std::int32_t zone = -1;
};

// A service or service note on offer (query 70) with its price.
struct OfferedItem {
  std::int32_t service_kind = -1;  // -1: every kind
  std::uint16_t code = 0;
  std::string name;         // short name, up to 12 characters
  std::string description;  // may begin with "!NN" or the marks "@", "^", "~"
  std::int64_t price = 0;   // charged once per leg that carries it
};

struct ErrorText {
  std::int32_t group = -1;  // -1: every tariff group
  std::int32_t code = 0;
  std::string text;
};

// The leg flag of the calling party's leg; every other flag is a called leg.
inline constexpr std::int32_t kCallingPartyLeg = 2;

// One per-leg service the module opened with query 30.
struct LegService {
  std::int32_t id = 0;
  std::int32_t account = 0;  // account number, 0 when the payer is unknown
  std::int32_t leg = 0;      // leg flag
  std::int32_t kind = 0;
  std::int32_t tariff_group = -1;  // of the key that opened it
  std::string number;
  std::string services;
  std::int32_t channel = -1;
  std::int32_t state = 1;  // 1 opened, 2 started, 3 finally recalculated, 4 closed
  std::int32_t seconds = 0;
  DateTime reported = 0;  // when the seconds were last reported (start, recalculation)
  std::int64_t amount = 0;
  std::int64_t unpaid = 0;  // what the account could not pay at close
  std::int32_t end_code = 0;
  bool running() const { return state == 2 || state == 3; }
};

struct TariffModel {
  std::vector<Account> accounts;
  std::vector<AccountGroup> groups;
  std::vector<Rate> rates;
  std::vector<OfferedItem> offered;
  std::vector<ErrorText> error_texts;
  std::int32_t recalc_period = 30;  // seconds, answered when a service opens
  std::int32_t caller_zone = 1;     // zone answered for a calling party
  std::vector<CallerZone> caller_zones;  // by prefix, before caller_zone
  std::map<std::int32_t, LegService> services;
  // Tariff key (low, high) -> account number, bound by authorisation (query
  // 20) or by the calling party (query 5).
  std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> bound_accounts;
  // Tariff key (low, high) -> status of the last tariff query it carried
  // that the server answered; request 0x3001A reports it.
  std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> last_status;
  std::int32_t next_service_id = 1;

  Account* FindAccountByPhone(const std::string& phone);
  Account* FindAccount(std::int32_t number);
  // The rate of a number for a tariff group; `calling_party` asks for the
  // calling party's own rate first.
  const Rate* FindRate(const std::string& number, std::int32_t tariff_group,
                       bool calling_party = false) const;
  // The zone of the caller's longest matching prefix, else caller_zone.
  std::int32_t CallerZoneOf(const std::string& number) const;
};

}  // namespace roundup::host
