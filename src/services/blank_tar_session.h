// tBlankTarSession: a blank's conversation with the tariff server. It tells the
// server who is calling, reads the paying account, lists the services and notes
// on offer, and answers questions of cost and of the longest affordable talk,
// keeping the last question and answer of the two asked on every window refresh.
// One per blank, owned by it; host's user-interface thread only.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "base/record_view.h"
#include "blank/rmt_blank.h"
#include "services/offered_items.h"
#include "services/tariff_query.h"

namespace roundup {

// The account record of query 21 (offsets from its first byte).
namespace account_record {
inline constexpr std::uint32_t kSize = 109;
inline constexpr std::size_t kBalance = 52;        // int64 x10000
inline constexpr std::size_t kCurrency = 60;       // int32
inline constexpr std::size_t kPaymentType = 64;    // int32: 0 debit, 1 credit, 2 unlimited
inline constexpr std::size_t kLastKnown = 68;      // byte: a last service is known
inline constexpr std::size_t kLastType = 73;       // int32: 11 automatic, 12 order
inline constexpr std::size_t kLastTime = 77;       // date-time
inline constexpr std::size_t kLastAmount = 85;     // int64 x10000
inline constexpr std::size_t kLastCurrency = 93;   // int32
inline constexpr std::size_t kGroupId = 97;        // int32
}  // namespace account_record

namespace account_state {
inline constexpr std::uint8_t kNone = 0;
inline constexpr std::uint8_t kViewing = 1;
inline constexpr std::uint8_t kActive = 2;
}  // namespace account_state

// The cost of a leg when none is known (no tariff key, a refused question).
inline constexpr Money kNoCost = -10000;

class tBlankTarSession {
 public:
  explicit tBlankTarSession(tRMTBlank& blank);
  virtual ~tBlankTarSession() = default;
  tBlankTarSession(const tBlankTarSession&) = delete;
  tBlankTarSession& operator=(const tBlankTarSession&) = delete;

  // ---- Virtual operations, in slot order -----------------------------------
  // Query 5. Empties both caches, even when it fails. A time that is not positive
  // means now.
  virtual bool TellCaller(std::int32_t channel, const std::string& number, DateTime time,
                          const std::string& call_text, std::int32_t value_a,
                          std::int32_t value_b, std::int32_t value_c, std::int32_t value_d);
  // Query 21 into AccountRecord; on success its first min(destination's size
  // field, 109) bytes go to `destination` when one is given.
  virtual bool ReadAccount(RecordView* destination);
  // Query 70; on success `list` is replaced by the offered items. Without a list,
  // false without a request; on failure the list is left as it was.
  virtual bool FillOfferList(std::int32_t service_kind, OfferedItemList* list);
  // Query 71 (cached). 0 without a request (error untouched) when there is no
  // tariff key or neither number nor services.
  virtual std::int32_t AskLegDuration(std::int32_t service_kind, const std::string& services,
                                      DateTime time, const std::string& number,
                                      std::int32_t channel, std::int32_t leg_flag,
                                      std::int32_t* error);
  // Query 80 for one or two legs; a leg takes part when it has a number or
  // services. 0 on failure or without anything to ask.
  virtual std::int32_t AskTalkDuration(std::int32_t service_kind, std::int32_t channel1,
                                       DateTime time, const std::string& number1,
                                       const std::string& services1, std::int32_t leg_flag1,
                                       std::int32_t channel2, const std::string& number2,
                                       const std::string& services2, std::int32_t leg_flag2,
                                       std::int32_t* error);
  // Query 72 (cached). kNoCost without a tariff key; 0 when there is nothing to
  // price; kNoCost or the server's negative amount when it refuses.
  virtual Money AskCost(std::int32_t service_kind, const std::string& services, DateTime time,
                        const std::string& number, std::int32_t channel, std::int32_t seconds,
                        std::int32_t leg_flag, std::int32_t* error);
  // Query 31; 0 without a request or when it fails. `error`, when given, receives
  // the query's status (untouched when nothing was asked).
  virtual Money AskServicesCost(std::int32_t service_kind, const std::string& services,
                                DateTime time, const std::string& number,
                                std::int32_t leg_flag, std::int32_t channel,
                                std::int32_t* error = nullptr);

  // ---- Non-virtual ---------------------------------------------------------
  TariffKey GetKey();
  std::int32_t GetGroup();
  std::int32_t GetErrorCode();
  // The text of the blank's current tariff error; empty when there is none.
  std::string GetErrorText();
  std::int32_t GetZone();
  std::string GetCallerNumber();
  // A view of AccountRecord while an account is open, else none.
  std::optional<RecordView> GetAccount();

  tRMTBlank& Blank() const { return blank_; }
  std::int32_t Zone() const { return zone_; }
  const std::string& CallerNumber() const { return caller_number_; }
  std::uint8_t AccountState() const { return account_state_; }

 protected:
  void SetAccountState(std::uint8_t state) { account_state_ = state; }
  // AccountRecord zero-filled with its size, then query 21 into it.
  bool ReadAccountRecord(std::int32_t* status);
  void ClearAccountRecord();

 private:
  static constexpr std::int32_t kEmptyCache = -1;

  struct LegQuestion {
    std::int32_t kind = kEmptyCache;
    DateTime time = 0;
    std::string services;
    std::string number;
    std::int32_t channel = 0;
    std::int32_t leg_flag = 0;
    bool operator==(const LegQuestion&) const = default;
  };
  struct LegCacheEntry {
    LegQuestion question;
    std::int32_t seconds = 0;
    std::int32_t error = 0;
  };
  struct CostQuestion {
    std::int32_t kind = kEmptyCache;
    DateTime time = 0;
    std::string services;
    std::string number;
    std::int32_t channel = 0;
    std::int32_t seconds = 0;
    std::int32_t leg_flag = 0;
    bool operator==(const CostQuestion&) const = default;
  };
  struct CostCacheEntry {
    CostQuestion question;
    Money amount = 0;
    std::int32_t error = 0;
  };

  void EmptyCaches();

  tRMTBlank& blank_;
  std::int32_t zone_ = -1;
  std::string caller_number_;
  std::uint8_t account_state_ = account_state::kNone;
  std::array<std::uint8_t, account_record::kSize> account_record_{};
  LegCacheEntry leg_cache_;
  CostCacheEntry cost_cache_;
};

}  // namespace roundup
